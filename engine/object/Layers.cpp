/*
 * Maps layer names to bit indices through one static table of 32 names that the whole program
 * shares. Looking up an unknown name claims an index for it, so GetMask can change the table too.
 */
#include "engine/object/Layers.h"

#include "engine/base/Log.h"

#include <array>

namespace engine {

namespace {
std::array<std::string, 32>& Names() {
    static std::array<std::string, 32> names = [] {
        std::array<std::string, 32> n;
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}
} // namespace

int Layers::NameToLayer(std::string_view name) {
    auto& names = Names();
    for (int i = 0; i < 32; ++i)
        if (names[i] == name)
            return i;
    if (name.empty())
        return 0;
    // New names go in from index 8 up, which lets Reset clear 8 to 31 and keep the built-in ones.
    for (int i = 8; i < 32; ++i) {
        if (names[i].empty()) {
            names[i] = std::string(name);
            return i;
        }
    }
    Log::Error("No free layer for \"" + std::string(name) + "\"");
    return -1;
}

std::string Layers::LayerToName(int layer) { return layer >= 0 && layer < 32 ? Names()[layer] : std::string(); }

uint32_t Layers::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    for (auto n : names) {
        int layer = NameToLayer(n);
        // A name that got no index adds no bit. "Default" and "UI" give 1 | 32 = 33.
        if (layer >= 0)
            mask |= 1u << layer;
    }
    return mask;
}

void Layers::Reset() {
    auto& names = Names();
    for (int i = 8; i < 32; ++i)
        names[i].clear();
}

} // namespace engine
