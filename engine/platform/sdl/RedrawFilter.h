#pragma once

#include "engine/render/RenderBackend.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

// Stands between the frame renderer and the window's backend and keeps a frame off the display
// when it would show exactly what is there already: a room where nothing moves then costs the
// game's update and the drawing list, not a full redraw at 60 frames a second. A frame's drawing
// is held back as a list until Present; when the list equals the last one shown and no texture
// changed since, nothing is drawn or presented. Anything the list cannot stand for sends the held
// part on at once and draws the rest of the frame straight through: reading pixels back, drawing
// into a texture, making, filling or freeing a texture.
class RedrawFilter : public RenderBackend {
public:
    explicit RedrawFilter(std::unique_ptr<RenderBackend> inner);
    ~RedrawFilter() override;

    RenderBackend& inner() { return *inner_; }
    // The picture on the display can no longer be trusted (uncovered, resized): show the next frame.
    void Invalidate() { shownValid_ = false; }
    uint64_t framesShown() const { return shown_; }
    uint64_t framesSkipped() const { return skipped_; }

    int outputWidth() const override;
    int outputHeight() const override;
    TextureHandle CreateTexture(int width, int height, bool renderTarget) override;
    bool UpdateTexture(TextureHandle texture, RectInt area, const uint8_t* rgba, int pitch) override;
    void DestroyTexture(TextureHandle texture) override;
    void BeginFrame() override;
    bool SetTarget(TextureHandle target) override;
    TextureHandle target() const override;
    int targetWidth() const override;
    int targetHeight() const override;
    void Clear(Color color) override;
    void SetClip(const RectInt* clip) override;
    void FillRect(Rect rect, Color color, BlendMode blend) override;
    void DrawTexture(const TextureQuad& quad) override;
    bool ReadPixels(RectInt area, Image& out) override;
    void Present() override;

    struct Command {
        enum class Kind : uint8_t { BeginFrame, Output, Clear, Clip, NoClip, Fill, Draw };
        Kind kind = Kind::BeginFrame;
        Color color;
        Rect rect;
        RectInt clip;
        BlendMode blend = BlendMode::Alpha;
        TextureQuad quad;
        // Exact: a frame is skipped only when it would draw the very same pixels.
        bool operator==(const Command& other) const;
    };

private:
    void Record(const Command& command);
    void Replay(const Command& command);
    // The held commands go to the backend and the rest of the frame is drawn straight through.
    void PassThrough();

    std::unique_ptr<RenderBackend> inner_;
    std::vector<Command> frame_;
    std::vector<Command> shownFrame_;
    size_t sent_ = 0;         // commands of frame_ the backend has had
    bool inFrame_ = false;    // between BeginFrame and Present
    bool holding_ = false;    // in a frame, and its commands past sent_ are held back
    bool comparable_ = false; // the frame is told whole by frame_ (it drew into no texture)
    bool shownValid_ = false; // shownFrame_ is what the display shows
    bool texturesChanged_ = false;
    uint64_t shown_ = 0;
    uint64_t skipped_ = 0;
};

} // namespace engine
