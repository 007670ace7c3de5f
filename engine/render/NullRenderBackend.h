#pragma once

#include "engine/render/RenderBackend.h"

#include <cstdint>
#include <map>

namespace engine {

// A backend that draws nothing: the renderer's whole frame (cameras, sorting, culling, masks, the
// UI's overlay pass) runs over it without SDL or a single pixel, for tests and runs that need the
// frame drawn but not its picture. It keeps what a caller may ask back: texture sizes, the target,
// counts of what was drawn. Reading pixels fails (logged once).
class NullRenderBackend : public RenderBackend {
public:
    NullRenderBackend(int width, int height);

    int outputWidth() const override { return width_; }
    int outputHeight() const override { return height_; }
    TextureHandle CreateTexture(int width, int height, bool renderTarget) override;
    bool UpdateTexture(TextureHandle texture, RectInt area, const uint8_t* rgba, int pitch) override;
    void DestroyTexture(TextureHandle texture) override;
    void BeginFrame() override { ++frames_; }
    bool SetTarget(TextureHandle target) override;
    TextureHandle target() const override { return target_; }
    int targetWidth() const override;
    int targetHeight() const override;
    void Clear(Color) override {}
    void SetClip(const RectInt*) override {}
    void FillRect(Rect, Color, BlendMode) override { ++rectsFilled_; }
    void DrawTexture(const TextureQuad&) override { ++quadsDrawn_; }
    bool ReadPixels(RectInt area, Image& out) override;
    void Present() override { ++presented_; }

    uint64_t frames() const { return frames_; }
    uint64_t quadsDrawn() const { return quadsDrawn_; }
    uint64_t rectsFilled() const { return rectsFilled_; }
    uint64_t presented() const { return presented_; }
    int textureCount() const { return static_cast<int>(textures_.size()); }

private:
    struct Entry {
        int width = 0;
        int height = 0;
        bool renderTarget = false;
    };

    int width_;
    int height_;
    std::map<TextureHandle, Entry> textures_;
    TextureHandle lastHandle_ = 0;
    TextureHandle target_ = 0;
    uint64_t frames_ = 0;
    uint64_t quadsDrawn_ = 0;
    uint64_t rectsFilled_ = 0;
    uint64_t presented_ = 0;
    bool toldNoPixels_ = false;
};

} // namespace engine
