/*
 * Keeps the bookkeeping of a render backend without storing pixels. Textures are entries of size
 * and kind under a handle, and the current target is one of those handles or 0 for the output.
 */
#include "engine/render/NullRenderBackend.h"

#include "engine/base/Log.h"

#include <algorithm>

namespace engine {

NullRenderBackend::NullRenderBackend(int width, int height)
    : width_(std::max(width, 1)), height_(std::max(height, 1)) {}

TextureHandle NullRenderBackend::CreateTexture(int width, int height, bool renderTarget) {
    if (width <= 0 || height <= 0) {
        Log::Error("Cannot make a texture of " + std::to_string(width) + "x" + std::to_string(height) + " pixels");
        return 0;
    }
    // Incremented before use, so the first handle is 1 and 0 stays free to mean failure or the
    // output. Destroyed handles are not given out again.
    textures_[++lastHandle_] = Entry{width, height, renderTarget};
    return lastHandle_;
}

// Checks only that the handle exists; the area and pixels are ignored.
bool NullRenderBackend::UpdateTexture(TextureHandle texture, RectInt, const uint8_t*, int) {
    return textures_.count(texture) != 0;
}

void NullRenderBackend::DestroyTexture(TextureHandle texture) {
    textures_.erase(texture);
    // Falls back to the output, so the target does not name a texture that is gone.
    if (target_ == texture)
        target_ = 0;
}

bool NullRenderBackend::SetTarget(TextureHandle target) {
    if (target != 0) {
        auto it = textures_.find(target);
        // A refusal leaves the current target as it was.
        if (it == textures_.end() || !it->second.renderTarget)
            return false;
    }
    target_ = target;
    return true;
}

int NullRenderBackend::targetWidth() const {
    auto it = textures_.find(target_);
    // Handle 0 has no entry, so the lookup fails and the output's size is given.
    return it == textures_.end() ? width_ : it->second.width;
}

int NullRenderBackend::targetHeight() const {
    auto it = textures_.find(target_);
    return it == textures_.end() ? height_ : it->second.height;
}

bool NullRenderBackend::ReadPixels(RectInt, Image&) {
    if (!toldNoPixels_)
        Log::Warning("The null render backend draws no pixels; there is nothing to read back");
    toldNoPixels_ = true;
    return false;
}

} // namespace engine
