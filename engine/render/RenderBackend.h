#pragma once

#include "engine/base/Color.h"
#include "engine/base/Rect.h"
#include "engine/base/Vector2.h"
#include "engine/render/RectInt.h"

#include <cstdint>

namespace engine {

class Image;

// A texture as the backend knows it; 0 names none (as a target: the output).
using TextureHandle = uint32_t;

enum class BlendMode {
    Alpha,    // src * a + dst * (1 - a)
    Additive, // src * a + dst
    Multiply, // src * dst
    None,     // src replaces dst
};

// One textured quad in target pixels, origin top left, y down.
struct TextureQuad {
    TextureHandle texture = 0;
    RectInt source;     // texture pixels, origin top left
    Rect dest;          // x, y is the top-left corner
    Vector2 center;     // the rotation centre, relative to dest's corner; may lie outside dest
    float angle = 0.0f; // degrees, clockwise on the target
    bool flipX = false;
    bool flipY = false;
    Color tint = Color::white();
    BlendMode blend = BlendMode::Alpha;
    bool operator==(const TextureQuad&) const = default;
};

// What the frame renderer needs from a graphics library, and nothing more. Coordinates here are
// target pixels with the origin at the top left; the renderer does the flipping.
class RenderBackend {
public:
    RenderBackend();
    virtual ~RenderBackend();
    RenderBackend(const RenderBackend&) = delete;
    RenderBackend& operator=(const RenderBackend&) = delete;

    // Unique for the run, so a texture can tell whether the backend that holds its copy still lives.
    uint64_t serial() const { return serial_; }
    static RenderBackend* FromSerial(uint64_t serial);

    virtual int outputWidth() const = 0;
    virtual int outputHeight() const = 0;

    // A texture of RGBA8 pixels; target textures can be drawn into. 0 (logged) on failure.
    virtual TextureHandle CreateTexture(int width, int height, bool renderTarget) = 0;
    // rgba is top row first, pitch bytes a row; area is in the texture's pixels.
    virtual bool UpdateTexture(TextureHandle texture, RectInt area, const uint8_t* rgba, int pitch) = 0;
    virtual void DestroyTexture(TextureHandle texture) = 0;

    virtual void BeginFrame() = 0;
    // 0 draws to the output. Resets the clip.
    virtual bool SetTarget(TextureHandle target) = 0;
    virtual TextureHandle target() const = 0;
    virtual int targetWidth() const = 0;
    virtual int targetHeight() const = 0;
    // The whole target, whatever the clip.
    virtual void Clear(Color color) = 0;
    // Null clears the clip.
    virtual void SetClip(const RectInt* clip) = 0;
    virtual void FillRect(Rect rect, Color color, BlendMode blend) = 0;
    virtual void DrawTexture(const TextureQuad& quad) = 0;
    // Pixels of the current target into out (resized to the area); false (logged) on failure.
    virtual bool ReadPixels(RectInt area, Image& out) = 0;
    virtual void Present() = 0;

private:
    uint64_t serial_;
};

} // namespace engine
