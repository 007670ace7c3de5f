#pragma once

#include "engine/render/RenderBackend.h"

#include <memory>
#include <unordered_map>
#include <vector>

// Forward declarations only: users of this header never see the SDL headers.
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

// The backend on an SDL renderer: a window's (accelerated or software) or, headless, a software
// renderer drawing into a surface in memory.
class SdlRenderBackend : public RenderBackend {
public:
    // A software renderer over a surface of that size: no display, no video driver needed.
    // nullptr (logged) when SDL cannot make one.
    static std::unique_ptr<SdlRenderBackend> CreateOffscreen(int width, int height);

    // Draws with a renderer the caller keeps alive for as long as this lives.
    explicit SdlRenderBackend(SDL_Renderer* renderer);
    ~SdlRenderBackend() override;

    SDL_Renderer* sdlRenderer() const { return renderer_; }

    int outputWidth() const override;
    int outputHeight() const override;
    TextureHandle CreateTexture(int width, int height, bool renderTarget) override;
    bool UpdateTexture(TextureHandle texture, RectInt area, const uint8_t* rgba, int pitch) override;
    void DestroyTexture(TextureHandle texture) override;
    void BeginFrame() override;
    bool SetTarget(TextureHandle target) override;
    TextureHandle target() const override { return target_; }
    int targetWidth() const override;
    int targetHeight() const override;
    void Clear(Color color) override;
    void SetClip(const RectInt* clip) override;
    void FillRect(Rect rect, Color color, BlendMode blend) override;
    void DrawTexture(const TextureQuad& quad) override;
    bool ReadPixels(RectInt area, Image& out) override;
    void Present() override;

private:
    struct Entry {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        bool renderTarget = false;
    };
    // A texture part scaled (and flipped, and turned) ahead to how it is drawn: the software renderer
    // blends an unscaled copy several times faster than it blends while scaling, and turning a copy
    // afresh costs more than blending it.
    struct ScaledKey {
        TextureHandle texture;
        int x, y, w, h;    // source
        int width, height; // drawn
        int flip;          // SDL flip flags
        int angle = 0;     // hundredths of a degree; 0 for upright copies
        int centerX = 0;   // the turning centre in eighths of a pixel from the drawn corner
        int centerY = 0;
        bool operator==(const ScaledKey&) const = default;
    };
    struct ScaledKeyHash {
        size_t operator()(const ScaledKey& k) const;
    };
    struct Scaled {
        SDL_Texture* texture = nullptr;
        uint64_t lastFrame = 0;
        size_t bytes = 0;
        // Where a turned copy's corner lies from the drawn corner, and its size, in pixels.
        int originX = 0;
        int originY = 0;
        int width = 0;
        int height = 0;
        // Offscreen, the copy's pixels as runs of each row: transparent runs are skipped, opaque runs
        // copied straight and only the rest blended.
        struct Run {
            uint16_t x = 0;
            uint16_t length = 0;
            bool opaque = false;
        };
        std::vector<uint32_t> pixels; // ARGB, width a row
        std::vector<Run> runs;
        std::vector<uint32_t> rowRuns; // row r's runs are [rowRuns[r], rowRuns[r + 1])
    };
    static constexpr size_t kScaledBudgetBytes = 96u << 20;
    static constexpr uint64_t kScaledKeepFrames = 120;

    SdlRenderBackend(SDL_Renderer* renderer, SDL_Surface* surface);
    const Entry* Find(TextureHandle texture) const;
    const Scaled* ScaledCopy(TextureHandle handle, const Entry& entry, const RectInt& source, int width, int height,
                             int flip);
    // A turned copy is made only once the same turn is drawn in a later frame, so a sprite turning
    // every frame does not pay for a copy it draws once.
    const Scaled* TurnedCopy(TextureHandle handle, const Entry& entry, const TextureQuad& quad, int width, int height,
                             int flip);
    void DropScaled(TextureHandle texture);
    // Offscreen only: reads the finished copy back and splits its rows into runs.
    void ReadRuns(Scaled& copy);
    // Blends a copy with runs onto the offscreen output at x, y; false when it cannot (then SDL draws).
    bool BlendRuns(const Scaled& copy, int x, int y);
    void TrimScaled();

    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr; // owned, with the renderer, when offscreen
    std::unordered_map<TextureHandle, Entry> textures_;
    TextureHandle lastHandle_ = 0;
    TextureHandle target_ = 0;
    bool clipped_ = false;
    RectInt clip_;
    bool software_ = false;
    std::vector<uint8_t> staging_;
    std::unordered_map<ScaledKey, Scaled, ScaledKeyHash> scaled_;
    std::unordered_map<ScaledKey, uint64_t, ScaledKeyHash> turnsSeen_; // frame each turn was first drawn
    size_t scaledBytes_ = 0;
    uint64_t frame_ = 0;
};

} // namespace engine
