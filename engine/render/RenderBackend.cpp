#include "engine/render/RenderBackend.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {
// Never freed: textures held in statics ask for it while the program exits.
std::vector<RenderBackend*>& LiveBackends() {
    static auto* live = new std::vector<RenderBackend*>();
    return *live;
}
uint64_t gLastSerial = 0;
} // namespace

RenderBackend::RenderBackend() : serial_(++gLastSerial) {
    LiveBackends().push_back(this);
}

RenderBackend::~RenderBackend() {
    std::erase(LiveBackends(), this);
}

RenderBackend* RenderBackend::FromSerial(uint64_t serial) {
    for (RenderBackend* b : LiveBackends())
        if (b->serial_ == serial)
            return b;
    return nullptr;
}

} // namespace engine
