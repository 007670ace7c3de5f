#pragma once

#include "engine/base/Vector2.h"
#include "engine/object/Component.h"

namespace engine {

enum class CanvasScaleMode {
    ConstantPixelSize,   // scaleFactor as set
    ScaleWithScreenSize, // the reference resolution stretched to the screen
};

// Sizes an overlay canvas for the screen: the canvas's units times scaleFactor() are screen pixels.
class CanvasScaler : public Component {
public:
    CanvasScaleMode uiScaleMode = CanvasScaleMode::ScaleWithScreenSize;
    float scaleFactor = 1.0f; // for ConstantPixelSize
    Vector2 referenceResolution{800.0f, 600.0f};
    // 0 matches the width, 1 the height, in between a blend of the two (in log space, so halving one
    // and doubling the other cancel out).
    float matchWidthOrHeight = 0.0f;

    float ScaleFor(int screenWidth, int screenHeight) const;
};

} // namespace engine
