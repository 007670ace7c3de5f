/*
 * Works out how many screen pixels one canvas unit takes, or 1 when the settings or sizes give no
 * usable scale.
 */
#include "engine/ui/CanvasScaler.h"

#include "engine/base/Mathf.h"

#include <cmath>

namespace engine {

float CanvasScaler::ScaleFor(int screenWidth, int screenHeight) const {
    if (uiScaleMode == CanvasScaleMode::ConstantPixelSize)
        return scaleFactor > 0.0f && std::isfinite(scaleFactor) ? scaleFactor : 1.0f;
    if (!(referenceResolution.x > 0.0f && referenceResolution.y > 0.0f) || screenWidth <= 0 || screenHeight <= 0)
        return 1.0f;
    float logWidth = std::log2(static_cast<float>(screenWidth) / referenceResolution.x);
    float logHeight = std::log2(static_cast<float>(screenHeight) / referenceResolution.y);
    float match = Mathf::Clamp01(std::isfinite(matchWidthOrHeight) ? matchWidthOrHeight : 0.0f);
    // A 1600x600 screen against 800x600 has logs 1 and 0: match 0 gives 2, 0.5 about 1.41.
    return std::exp2(Mathf::LerpUnclamped(logWidth, logHeight, match));
}

} // namespace engine
