#pragma once

#include "engine/base/Rect.h"
#include "engine/object/Component.h"

namespace engine {

// Fits its rect to the screen's safe area (clear of notches): anchors set to the safe area's share
// of the screen, offsets zero. Meant for a child of an overlay canvas's root, which covers the screen.
// Follows the safe area when it changes.
class SafeArea : public Component {
public:
    bool conformX = true;
    bool conformY = true;

    void Apply();

    void Awake() override;
    void LateUpdate() override;

private:
    Rect applied_{-1.0f, -1.0f, -1.0f, -1.0f};
    int screenWidth_ = 0;
    int screenHeight_ = 0;
};

} // namespace engine
