#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// Collision and camera layers by name. "Default" is 0 and "UI" 5; other names get the
// next free index the first time they are named, up to 32.
class Layers {
public:
    static int NameToLayer(std::string_view name); // -1 when all 32 are taken
    static std::string LayerToName(int layer);
    static uint32_t GetMask(std::initializer_list<std::string_view> names);
    static void Reset();
};

} // namespace engine
