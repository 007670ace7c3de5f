/*
 * Keeps an image in memory and makes its backend copy on demand. Handle() compares revision_ with
 * uploadedRevision_, so an unchanged image is not uploaded again. The copy belongs to one backend,
 * known by its serial, and drawing with another backend replaces it.
 */
#include "engine/render/Texture.h"

namespace engine {

Texture::Texture(Image image, std::string name) : image_(std::move(image)), name_(std::move(name)) {}

Texture::~Texture() {
    Release();
}

std::shared_ptr<Texture> Texture::Create(Image image, std::string name) {
    return std::make_shared<Texture>(std::move(image), std::move(name));
}

std::shared_ptr<Texture> Texture::Solid(int width, int height, Color color, std::string name) {
    return Create(Image(width, height, color), std::move(name));
}

void Texture::SetImage(Image image) {
    bool resized = image.width() != image_.width() || image.height() != image_.height();
    image_ = std::move(image);
    if (resized)
        Release();
    Apply();
}

// Finds the backend by serial rather than through a kept pointer, as it may be gone by now.
// Zeroing uploadedRevision_ makes the next Handle() upload in full, because revision_ starts at 1.
void Texture::Release() {
    if (handle_ != 0)
        if (RenderBackend* backend = RenderBackend::FromSerial(backendSerial_))
            backend->DestroyTexture(handle_);
    handle_ = 0;
    backendSerial_ = 0;
    uploadedRevision_ = 0;
}

TextureHandle Texture::Handle(RenderBackend& backend) {
    if (image_.empty())
        return 0;
    if (backendSerial_ != backend.serial()) {
        Release();
        handle_ = backend.CreateTexture(image_.width(), image_.height(), false);
        if (handle_ == 0)
            return 0;
        backendSerial_ = backend.serial();
    }
    if (uploadedRevision_ != revision_) {
        backend.UpdateTexture(handle_, RectInt{0, 0, image_.width(), image_.height()}, image_.data(), image_.pitch());
        uploadedRevision_ = revision_;
    }
    return handle_;
}

} // namespace engine
