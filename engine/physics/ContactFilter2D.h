#pragma once

#include <cstdint>

namespace engine {

// Which colliders a query takes. The default takes every layer and leaves triggers out.
struct ContactFilter2D {
    static constexpr uint32_t kAllLayers = 0xFFFFFFFFu;

    bool useLayerMask = false;
    uint32_t layerMask = kAllLayers;
    bool useTriggers = false; // include trigger colliders

    static ContactFilter2D NoFilter() { return {false, kAllLayers, true}; }
    static ContactFilter2D ForMask(uint32_t mask, bool includeTriggers) { return {true, mask, includeTriggers}; }

    void SetLayerMask(uint32_t mask) {
        useLayerMask = true;
        layerMask = mask;
    }
    void ClearLayerMask() { useLayerMask = false; }

    // Layers outside 0..31 (an unnamed layer gives -1) pass only when no mask is used.
    constexpr bool AcceptsLayer(int layer) const {
        if (!useLayerMask)
            return true;
        return layer >= 0 && layer < 32 && (layerMask & (1u << layer)) != 0;
    }
    constexpr bool Accepts(int layer, bool isTrigger) const {
        return (useTriggers || !isTrigger) && AcceptsLayer(layer);
    }
};

} // namespace engine
