#pragma once

#include "engine/base/Rect.h"

#include <optional>

namespace engine {

// The screen the game draws to: the window's size, or the virtual screen of a headless run. The
// backends set it; game code reads it.
class Screen {
public:
    static constexpr int kDefaultWidth = 1280;
    static constexpr int kDefaultHeight = 720;

    static int width();
    static int height();
    // The part of the screen clear of notches and rounded corners, in pixels from the bottom left;
    // the whole screen unless a device says otherwise.
    static Rect safeArea();
    static float dpi();

    // --- for backends and tests --------------------------------------------------
    static void SetSize(int width, int height);
    static void SetSafeArea(std::optional<Rect> area);
    static void SetDpi(float dpi);
};

} // namespace engine
