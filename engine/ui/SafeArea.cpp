/*
 * Keeps an object's anchors on the screen's safe area by comparing the screen with the last
 * applied values each LateUpdate.
 */
#include "engine/ui/SafeArea.h"

#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine {

void SafeArea::Awake() {
    Apply();
}

void SafeArea::LateUpdate() {
    if (Screen::safeArea() != applied_ || Screen::width() != screenWidth_ || Screen::height() != screenHeight_)
        Apply();
}

// Call it after changing conformX or conformY, which LateUpdate does not watch. A safe area from x
// 50 to 950 on a screen 1000 wide gives anchors 0.05 and 0.95.
void SafeArea::Apply() {
    RectTransform* rt = RectTransform::Ensure(gameObject());
    Rect safe = Screen::safeArea();
    screenWidth_ = Screen::width();
    screenHeight_ = Screen::height();
    applied_ = safe;
    float w = static_cast<float>(std::max(screenWidth_, 1));
    float h = static_cast<float>(std::max(screenHeight_, 1));
    Vector2 lo{conformX ? safe.xMin() / w : 0.0f, conformY ? safe.yMin() / h : 0.0f};
    Vector2 hi{conformX ? safe.xMax() / w : 1.0f, conformY ? safe.yMax() / h : 1.0f};
    rt->SetAnchors(lo, hi);
    rt->SetSizeDelta(Vector2::zero());
    rt->SetAnchoredPosition(Vector2::zero());
}

} // namespace engine
