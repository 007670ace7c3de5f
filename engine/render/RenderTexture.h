#pragma once

#include "engine/base/Color.h"
#include "engine/render/Image.h"
#include "engine/render/RectInt.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Texture.h"

#include <memory>
#include <string>

namespace engine {

// An RGBA8 picture the renderer draws into: a camera's target, or a Graphics call's while it is
// active. Its pixels live in the backend; ReadPixels brings them back. Everything that touches
// the pixels needs a renderer and does nothing (logged once) without one.
class RenderTexture {
public:
    RenderTexture(int width, int height, std::string name = {});
    ~RenderTexture();
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    static std::shared_ptr<RenderTexture> Create(int width, int height, std::string name = {});

    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& name() const { return name_; }

    void Clear(Color color);
    // The whole picture, or an area of it in pixels from its bottom-left corner.
    Image ReadPixels();
    bool ReadPixels(RectInt area, Image& out);
    // A copy of the picture as a texture sprites can show.
    std::shared_ptr<Texture> ToTexture();

    // Where Graphics draws: this texture while it is active, else the screen.
    static RenderTexture* active();
    static void SetActive(RenderTexture* texture);
    // Makes a texture active for a scope and puts back the one before.
    class ActiveScope {
    public:
        explicit ActiveScope(RenderTexture* texture) : previous_(active()) { SetActive(texture); }
        ~ActiveScope() { SetActive(previous_); }
        ActiveScope(const ActiveScope&) = delete;
        ActiveScope& operator=(const ActiveScope&) = delete;

    private:
        RenderTexture* previous_;
    };

    // The backend's target, made on first use; 0 on failure.
    TextureHandle Handle(RenderBackend& backend);

private:
    void Release();

    int width_;
    int height_;
    std::string name_;
    uint64_t backendSerial_ = 0;
    TextureHandle handle_ = 0;
};

} // namespace engine
