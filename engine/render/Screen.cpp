/*
 * Keeps the screen's size, safe area and dpi in one function-local static. Getters read it
 * directly, while the setters write through a helper that first registers the reset to the
 * defaults.
 */
#include "engine/render/Screen.h"

#include "engine/base/Statics.h"

#include <algorithm>

namespace engine {

namespace {

struct ScreenState {
    int width = Screen::kDefaultWidth;
    int height = Screen::kDefaultHeight;
    std::optional<Rect> safeArea;
    float dpi = 160.0f;
};

ScreenState& State() {
    static ScreenState state;
    return state;
}

// Registered again on each change: the engine's shutdown clears the reset list.
ScreenState& Changing() {
    Statics::Register(&State(), [] { State() = ScreenState{}; });
    return State();
}

} // namespace

int Screen::width() {
    return State().width;
}
int Screen::height() {
    return State().height;
}
float Screen::dpi() {
    return State().dpi;
}

Rect Screen::safeArea() {
    const ScreenState& s = State();
    Rect full(0, 0, static_cast<float>(s.width), static_cast<float>(s.height));
    if (!s.safeArea)
        return full;
    // Kept inside the screen, even after the screen shrank.
    float x0 = std::clamp(s.safeArea->xMin(), 0.0f, full.width);
    float y0 = std::clamp(s.safeArea->yMin(), 0.0f, full.height);
    // The far edges are clamped from the near ones up, so a size cannot turn negative: on a screen
    // 100 wide, an area from 120 to 150 gives x0 = 100, x1 = 100 and a width of 0.
    float x1 = std::clamp(s.safeArea->xMax(), x0, full.width);
    float y1 = std::clamp(s.safeArea->yMax(), y0, full.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

void Screen::SetSize(int width, int height) {
    if (width == State().width && height == State().height)
        return;
    ScreenState& s = Changing();
    // A size of 0x0 is stored as 1x1.
    s.width = std::max(width, 1);
    s.height = std::max(height, 1);
}

void Screen::SetSafeArea(std::optional<Rect> area) {
    Changing().safeArea = area;
}

void Screen::SetDpi(float dpi) {
    // Zero or a negative dpi puts the default back.
    Changing().dpi = dpi > 0.0f ? dpi : 160.0f;
}

} // namespace engine
