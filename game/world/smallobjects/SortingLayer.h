#pragma once

namespace wobo {

// The sorting layers placed objects and characters switch between.
struct SortingLayer {
    static constexpr const char* Lighting = "Default";
    static constexpr const char* NoLighting = "Layer_NoLighting";
};

} // namespace wobo
