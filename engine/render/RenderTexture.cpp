/*
 * Gives a picture object a target texture in the backend that uses it, made when first needed.
 * Handle makes it and notes the backend's serial; Release looks the backend up by that number
 * instead of keeping a pointer that could outlive it. Clearing and reading go through WithTarget,
 * which borrows the backend's target for one call. The active texture is a single raw pointer
 * shared by the whole program.
 */
#include "engine/render/RenderTexture.h"

#include "engine/base/Log.h"
#include "engine/base/Statics.h"
#include "engine/render/Renderer.h"

#include <algorithm>

namespace engine {

namespace {

RenderTexture* gActive = nullptr;
bool gNoRendererLogged = false;

RenderBackend* BackendOrLog(const char* what) {
    if (Renderer* r = Renderer::Current())
        return &r->backend();
    if (!gNoRendererLogged) {
        gNoRendererLogged = true;
        // Lets the warning appear once more after the statics are reset.
        Statics::Register(&gNoRendererLogged, [] { gNoRendererLogged = false; });
        Log::Warning(std::string("Render texture ") + what + " ignored: there is no renderer");
    }
    return nullptr;
}

// Runs a call with the texture as the backend's target and puts the previous target back.
template <typename F> bool WithTarget(RenderBackend& backend, TextureHandle handle, F&& call) {
    // Must be caught here: a failed texture has handle 0, which SetTarget takes as the output, so
    // a Clear would wipe the screen.
    if (handle == 0)
        return false;
    TextureHandle previous = backend.target();
    if (!backend.SetTarget(handle))
        return false;
    call();
    backend.SetTarget(previous);
    return true;
}

} // namespace

RenderTexture::RenderTexture(int width, int height, std::string name)
    : width_(std::max(width, 1)), height_(std::max(height, 1)), name_(std::move(name)) {}

RenderTexture::~RenderTexture() {
    // Keeps active() from handing out a destroyed texture.
    if (gActive == this)
        gActive = nullptr;
    Release();
}

std::shared_ptr<RenderTexture> RenderTexture::Create(int width, int height, std::string name) {
    return std::make_shared<RenderTexture>(width, height, std::move(name));
}

void RenderTexture::Release() {
    // A null backend means it has already gone, and there is nobody left to ask.
    if (handle_ != 0)
        if (RenderBackend* backend = RenderBackend::FromSerial(backendSerial_))
            backend->DestroyTexture(handle_);
    handle_ = 0;
    backendSerial_ = 0;
}

TextureHandle RenderTexture::Handle(RenderBackend& backend) {
    // Serials start at 1, so 0 never matches and the first call creates the texture. A different
    // backend also lands here: the old copy is released and the new one starts without its pixels.
    if (backendSerial_ != backend.serial()) {
        Release();
        handle_ = backend.CreateTexture(width_, height_, true);
        // The serial is still 0 after a failure, so the next call tries again.
        if (handle_ == 0)
            return 0;
        backendSerial_ = backend.serial();
        // A new target starts clear, as the game expects of a fresh texture.
        WithTarget(backend, handle_, [&] { backend.Clear(Color::clear()); });
    }
    return handle_;
}

void RenderTexture::Clear(Color color) {
    RenderBackend* backend = BackendOrLog("Clear");
    if (!backend)
        return;
    WithTarget(*backend, Handle(*backend), [&] { backend->Clear(color); });
}

Image RenderTexture::ReadPixels() {
    Image out;
    ReadPixels(RectInt{0, 0, width_, height_}, out);
    return out;
}

bool RenderTexture::ReadPixels(RectInt area, Image& out) {
    RenderBackend* backend = BackendOrLog("ReadPixels");
    if (!backend)
        return false;
    // The caller counts from the bottom left, the backend from the top left.
    RectInt flipped{area.x, height_ - area.y - area.height, area.width, area.height};
    // Stays false if the target could not be set and the read never ran.
    bool ok = false;
    WithTarget(*backend, Handle(*backend), [&] { ok = backend->ReadPixels(flipped, out); });
    return ok;
}

std::shared_ptr<Texture> RenderTexture::ToTexture() {
    return Texture::Create(ReadPixels(), name_);
}

RenderTexture* RenderTexture::active() {
    return gActive;
}

void RenderTexture::SetActive(RenderTexture* texture) {
    // Recorded even without a renderer, so active() answers the same either way. A null texture
    // sends drawing back to the output.
    gActive = texture;
    if (Renderer* r = Renderer::Current())
        r->backend().SetTarget(texture ? texture->Handle(r->backend()) : 0);
}

} // namespace engine
