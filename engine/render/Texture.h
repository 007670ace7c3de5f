#pragma once

#include "engine/render/Image.h"
#include "engine/render/RenderBackend.h"

#include <memory>
#include <string>

namespace engine {

// An RGBA8 image with a copy in the backend, made when it is first drawn and refreshed after Apply().
// Shared by sprites through shared_ptr; not copyable, as it owns its backend copy.
class Texture {
public:
    explicit Texture(Image image, std::string name = {});
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    static std::shared_ptr<Texture> Create(Image image, std::string name = {});
    // A width x height texture of one colour.
    static std::shared_ptr<Texture> Solid(int width, int height, Color color, std::string name = {});

    const std::string& name() const { return name_; }
    int width() const { return image_.width(); }
    int height() const { return image_.height(); }
    const Image& image() const { return image_; }

    // Pixel edits reach the screen after Apply(), as the game expects.
    Color GetPixel(int x, int y) const { return image_.GetPixel(x, y); }
    void SetPixel(int x, int y, Color c) { image_.SetPixel(x, y, c); }
    Image& editableImage() { return image_; }
    void Apply() { ++revision_; }
    uint64_t revision() const { return revision_; }
    void SetImage(Image image);

    // The backend's copy, made or refreshed as needed; 0 for an empty image.
    TextureHandle Handle(RenderBackend& backend);

private:
    void Release();

    Image image_;
    std::string name_;
    uint64_t revision_ = 1;
    uint64_t uploadedRevision_ = 0;
    uint64_t backendSerial_ = 0;
    TextureHandle handle_ = 0;
};

} // namespace engine
