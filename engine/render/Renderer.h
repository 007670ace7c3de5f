#pragma once

#include "engine/base/Color.h"
#include "engine/base/Rect.h"
#include "engine/render/Image.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/SpriteSlicing.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Camera;
class Material;
class MaterialPropertyBlock;
class RenderTexture;
class Sprite;
class Texture;

// Draws the frame: every enabled camera's view of the loaded scenes (cameras with a target texture
// first, then the screen's, each in increasing depth), then the overlay passes (the UI). Within a
// camera: sorting layer order, then sorting group or renderer order, then depth from far (larger z)
// to near, then hierarchy order. Only active objects and enabled components are drawn.
// One per engine; the last one made is Current().
class Renderer {
public:
    explicit Renderer(std::unique_ptr<RenderBackend> backend);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws into memory with no display: the virtual screen of a headless run. nullptr (logged)
    // when no software renderer can be had.
    static std::unique_ptr<Renderer> CreateHeadless(int width, int height);
    static Renderer* Current();

    RenderBackend& backend() { return *backend_; }
    int width() const { return backend_->outputWidth(); }
    int height() const { return backend_->outputHeight(); }

    void RenderFrame();
    // One camera's view into target (null: the screen), nothing else.
    void RenderCamera(Camera& camera, RenderTexture* target);
    void Present() { backend_->Present(); }

    // Passes run after the cameras each frame, in increasing order, then in the order added.
    using OverlayPass = std::function<void(Renderer&)>;
    int AddOverlayPass(OverlayPass pass, int order = 0);
    void RemoveOverlayPass(int id);

    // --- drawing for overlay passes and Graphics ---------------------------------------------------
    // In pixels of the current target from its bottom-left corner; source in texture pixels from
    // the texture's bottom-left corner; angle in degrees counter-clockwise round rect's centre.
    void DrawTexture(Texture& texture, Rect source, Rect rect, Color tint = Color::white(), float angle = 0.0f,
                     const Material* material = nullptr, const MaterialPropertyBlock* properties = nullptr);
    // A sprite filling rect; pixelScale sizes sliced borders in target pixels per sprite pixel.
    void DrawSprite(const Sprite& sprite, Rect rect, Color tint = Color::white(),
                    SpriteDrawMode mode = SpriteDrawMode::Simple, float pixelScale = 1.0f,
                    const Material* material = nullptr, const MaterialPropertyBlock* properties = nullptr);
    void FillRect(Rect rect, Color color, BlendMode blend = BlendMode::Alpha);
    // Clips to the intersection with the clips already pushed.
    void PushClip(Rect rect);
    void PopClip();

    // --- reading the screen ----------------------------------------------------------------------
    // The last frame drawn (before Present on a window).
    Image ReadScreen();
    // A pixel of the screen from the bottom-left corner; clear outside it.
    Color32 ReadPixel(int x, int y);
    // The screen as a PNG file; false (logged) on failure.
    bool Screenshot(const std::string& path);

    struct FrameStats {
        int cameras = 0;
        int drawn = 0;  // renderers drawn
        int culled = 0; // renderers outside every view
        int masked = 0; // renderers drawn through a mask
    };
    const FrameStats& stats() const { return stats_; }

private:
    struct Scratch;
    struct Cut;
    class CameraPass;
    friend class CameraPass;

    void ApplyClip();
    // Drops the cut pictures no drawable asked for since the last call.
    void DropUnusedCuts();

    std::unique_ptr<RenderBackend> backend_;
    struct Pass {
        int id;
        int order;
        OverlayPass pass;
    };
    std::vector<Pass> passes_;
    int lastPassId_ = 0;
    std::vector<RectInt> clips_;
    std::unique_ptr<Scratch> scratch_;
    // Pictures drawn through a mask or a reveal, kept while their drawable asks for the very same
    // cut: a still frame then reads nothing back and draws into no texture.
    std::unordered_map<uint64_t, std::unique_ptr<Cut>> cuts_;
    FrameStats stats_;
    Renderer* previous_ = nullptr;
};

} // namespace engine
