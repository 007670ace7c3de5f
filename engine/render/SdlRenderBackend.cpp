/*
 * Draws textures and filled rectangles through an SDL renderer whose output is either the caller's
 * or an owned surface in memory. Textures go by integer handles, and 0 as a target means the
 * output itself. With a software renderer, DrawTexture first asks for a copy already scaled,
 * flipped or turned; offscreen, untinted alpha draws then go from that copy's runs straight into
 * the surface's memory. Copies are aged by the frame counter, which BeginFrame advances before it
 * trims them. Updating or destroying a texture drops its copies, and making a copy borrows the
 * render target, then puts target and clip back.
 */
#include "engine/render/SdlRenderBackend.h"

#include "engine/base/Log.h"
#include "engine/base/Mathf.h"
#include "engine/render/Image.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace engine {

namespace {

// Textures match the software target's format, so blits need no conversion per pixel.
constexpr Uint32 kTextureFormat = SDL_PIXELFORMAT_ARGB8888;
// Marks a turned copy's key, so it never meets an upright copy's.
constexpr int kTurnedKey = 0x100;

// Clamps to 0..1 and rounds to the nearest byte: 0.5 becomes 127.5 + 0.5 = 128.
Uint8 Byte(float v) {
    return static_cast<Uint8>(Mathf::Clamp01(v) * 255.0f + 0.5f);
}

// Alpha blending with no tint: the draws the offscreen output blends itself from a copy's runs.
bool PlainBlend(const TextureQuad& quad) {
    // Compared after rounding to bytes, so a tint of 0.999 still counts as none (254.7 rounds to
    // 255).
    return quad.blend == BlendMode::Alpha && Byte(quad.tint.r) == 255 && Byte(quad.tint.g) == 255 &&
           Byte(quad.tint.b) == 255 && Byte(quad.tint.a) == 255;
}

SDL_BlendMode ToSdl(BlendMode mode) {
    switch (mode) {
    case BlendMode::Alpha:
        return SDL_BLENDMODE_BLEND;
    case BlendMode::Additive:
        return SDL_BLENDMODE_ADD;
    case BlendMode::Multiply:
        return SDL_BLENDMODE_MOD;
    case BlendMode::None:
        return SDL_BLENDMODE_NONE;
    }
    // Reached only by a value outside the enumerators, which then blends as alpha.
    return SDL_BLENDMODE_BLEND;
}

} // namespace

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::CreateOffscreen(int width, int height) {
    if (width <= 0 || height <= 0) {
        Log::Error("Cannot make an offscreen surface of " + std::to_string(width) + "x" + std::to_string(height));
        return nullptr;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        Log::Error(std::string("Cannot make an offscreen surface: ") + SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        Log::Error(std::string("Cannot make a software renderer: ") + SDL_GetError());
        // No backend exists yet to own the surface, so it is freed here.
        SDL_FreeSurface(surface);
        return nullptr;
    }
    // The two-argument constructor is private, out of reach of make_unique. From here on the
    // backend owns both the renderer and the surface.
    return std::unique_ptr<SdlRenderBackend>(new SdlRenderBackend(renderer, surface));
}

SdlRenderBackend::SdlRenderBackend(SDL_Renderer* renderer) : SdlRenderBackend(renderer, nullptr) {}

SdlRenderBackend::SdlRenderBackend(SDL_Renderer* renderer, SDL_Surface* surface)
    : renderer_(renderer), surface_(surface) {
    SDL_RendererInfo info{};
    // A failed query leaves this false, which merely turns off the scaled and turned copies.
    software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// Folds in each field that equality compares. Multiplying between fields makes their order count,
// so a 32x64 and a 64x32 source do not simply cancel out to the same hash.
size_t SdlRenderBackend::ScaledKeyHash::operator()(const ScaledKey& k) const {
    size_t h = k.texture;
    for (int v : {k.x, k.y, k.w, k.h, k.width, k.height, k.flip, k.angle, k.centerX, k.centerY})
        h = h * 1000003u ^ static_cast<size_t>(v);
    return h;
}

// Textures go before the renderer that made them, and the renderer before the surface it draws
// into. Without a surface the renderer belongs to the caller and is left alive.
SdlRenderBackend::~SdlRenderBackend() {
    if (renderer_)
        SDL_SetRenderTarget(renderer_, nullptr);
    for (auto& [key, scaled] : scaled_)
        SDL_DestroyTexture(scaled.texture);
    for (auto& [handle, entry] : textures_)
        SDL_DestroyTexture(entry.texture);
    if (surface_) {
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }
}

int SdlRenderBackend::outputWidth() const {
    // Stays 0 when SDL cannot tell the size.
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int SdlRenderBackend::outputHeight() const {
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

// Null for an unknown handle, 0 included. The pointer holds until that texture is destroyed;
// adding others does not move map entries.
const SdlRenderBackend::Entry* SdlRenderBackend::Find(TextureHandle texture) const {
    auto it = textures_.find(texture);
    return it == textures_.end() ? nullptr : &it->second;
}

TextureHandle SdlRenderBackend::CreateTexture(int width, int height, bool renderTarget) {
    SDL_Texture* texture = SDL_CreateTexture(
        renderer_, kTextureFormat, renderTarget ? SDL_TEXTUREACCESS_TARGET : SDL_TEXTUREACCESS_STATIC, width, height);
    if (!texture) {
        Log::Error("Cannot make a " + std::to_string(width) + "x" + std::to_string(height) +
                   " texture: " + SDL_GetError());
        return 0;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // Counting up before use keeps 0 free to mean failure here and the output in SetTarget.
    // Handles of destroyed textures are not handed out again.
    TextureHandle handle = ++lastHandle_;
    textures_[handle] = Entry{texture, width, height, renderTarget};
    return handle;
}

// Converts the caller's RGBA rows, pitch bytes apart, into tightly packed rows in staging_, then
// uploads those. A 3x2 area takes 12 bytes a row, 24 in all. The staging buffer is a member so
// that its memory is reused between uploads.
bool SdlRenderBackend::UpdateTexture(TextureHandle texture, RectInt area, const uint8_t* rgba, int pitch) {
    const Entry* entry = Find(texture);
    if (!entry || area.empty())
        return false;
    size_t rowBytes = static_cast<size_t>(area.width) * 4;
    staging_.resize(rowBytes * area.height);
    if (SDL_ConvertPixels(area.width, area.height, SDL_PIXELFORMAT_RGBA32, rgba, pitch, kTextureFormat, staging_.data(),
                          static_cast<int>(rowBytes)) != 0) {
        Log::Error(std::string("Cannot convert texture pixels: ") + SDL_GetError());
        return false;
    }
    // Copies made from the old pixels would otherwise go on being drawn. If the upload then fails,
    // they are simply made again when needed.
    DropScaled(texture);
    SDL_Rect rect{area.x, area.y, area.width, area.height};
    if (SDL_UpdateTexture(entry->texture, &rect, staging_.data(), static_cast<int>(rowBytes)) != 0) {
        Log::Error(std::string("Cannot update a texture: ") + SDL_GetError());
        return false;
    }
    return true;
}

void SdlRenderBackend::DestroyTexture(TextureHandle texture) {
    auto it = textures_.find(texture);
    if (it == textures_.end())
        return;
    // The output becomes the target first, so that target_ does not keep a dead handle; this also
    // removes the clip.
    if (target_ == texture)
        SetTarget(0);
    DropScaled(texture);
    SDL_DestroyTexture(it->second.texture);
    textures_.erase(it);
}

// Forgets both the finished copies and the turns waiting for a second sighting. Each copy's bytes
// must leave scaledBytes_ with it, or the budget would fill up with memory no longer held.
void SdlRenderBackend::DropScaled(TextureHandle texture) {
    std::erase_if(turnsSeen_, [texture](const auto& seen) { return seen.first.texture == texture; });
    for (auto it = scaled_.begin(); it != scaled_.end();) {
        if (it->first.texture == texture) {
            scaledBytes_ -= it->second.bytes;
            SDL_DestroyTexture(it->second.texture);
            it = scaled_.erase(it);
        } else {
            ++it;
        }
    }
}

// Copies not drawn for a while go; over budget, everything not drawn in the last frame goes too.
void SdlRenderBackend::TrimScaled() {
    // A turn first drawn in frame 10 is still remembered in frame 12 and forgotten as frame 13
    // begins, so turns that do not come back do not pile up.
    std::erase_if(turnsSeen_, [this](const auto& seen) { return frame_ - seen.second > 2; });
    bool over = scaledBytes_ > kScaledBudgetBytes;
    for (auto it = scaled_.begin(); it != scaled_.end();) {
        // While the cache is within its budget, a copy last drawn in frame 10 stays through frame
        // 130, idle for 120 frames, and goes as frame 131 begins.
        uint64_t idle = frame_ - it->second.lastFrame;
        if (idle > kScaledKeepFrames || (over && idle > 0)) {
            scaledBytes_ -= it->second.bytes;
            SDL_DestroyTexture(it->second.texture);
            it = scaled_.erase(it);
        } else {
            ++it;
        }
    }
}

// Finds or makes an upright copy of a texture part at its drawn size. Null when over budget or
// when SDL cannot make the texture; DrawTexture then lets SDL scale the original. The result
// points into the cache, so it must not be kept past a trim or a drop.
const SdlRenderBackend::Scaled* SdlRenderBackend::ScaledCopy(TextureHandle handle, const Entry& entry,
                                                             const RectInt& source, int width, int height, int flip) {
    ScaledKey key{handle, source.x, source.y, source.width, source.height, width, height, flip};
    if (auto it = scaled_.find(key); it != scaled_.end()) {
        // Marks the copy as drawn in this frame, which keeps TrimScaled from counting it as idle.
        it->second.lastFrame = frame_;
        return &it->second;
    }
    if (scaledBytes_ > kScaledBudgetBytes)
        return nullptr;
    SDL_Texture* copy = SDL_CreateTexture(renderer_, kTextureFormat, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!copy)
        return nullptr;
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, copy);
    // Without blending, the source's colour and alpha land unchanged, and the copy fills the whole
    // target, so no clear is needed first. The tint is reset because it belongs to the later draw;
    // DrawTexture sets it anew each time, so nothing has to be restored.
    SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(entry.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(entry.texture, 255);
    SDL_Rect src{source.x, source.y, source.width, source.height};
    SDL_RenderCopyEx(renderer_, entry.texture, &src, nullptr, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
    size_t bytes = static_cast<size_t>(width) * height * 4;
    Scaled& made = scaled_[key] = Scaled{copy, frame_, bytes, 0, 0, width, height, {}, {}, {}};
    // Must run while the copy is still the render target, since the read-back takes its pixels
    // from there. It also adds to made.bytes, so the total is raised only afterwards.
    ReadRuns(made);
    SDL_SetRenderTarget(renderer_, previous);
    // The change of target can lose SDL's clip, so it is set again from the backend's own record.
    SetClip(clipped_ ? &clip_ : nullptr);
    scaledBytes_ += made.bytes;
    return &made;
}

void SdlRenderBackend::ReadRuns(Scaled& copy) {
    // Runs hold their start and length in 16 bits, so wider copies get none. The pixels then stay
    // empty, which makes BlendRuns refuse the copy and leaves the draw to SDL.
    if (!surface_ || copy.width > 0xffff || copy.height <= 0)
        return;
    copy.pixels.resize(static_cast<size_t>(copy.width) * copy.height);
    if (SDL_RenderReadPixels(renderer_, nullptr, kTextureFormat, copy.pixels.data(), copy.width * 4) != 0) {
        copy.pixels.clear();
        return;
    }
    copy.rowRuns.reserve(static_cast<size_t>(copy.height) + 1);
    for (int y = 0; y < copy.height; ++y) {
        copy.rowRuns.push_back(static_cast<uint32_t>(copy.runs.size()));
        const uint32_t* row = copy.pixels.data() + static_cast<size_t>(y) * copy.width;
        int x = 0;
        while (x < copy.width) {
            const uint32_t alpha = row[x] >> 24;
            if (alpha == 0) {
                ++x;
                continue;
            }
            const bool opaque = alpha == 255;
            const int start = x;
            // A run goes on while the pixels stay in one class, opaque or partly transparent.
            // Alphas 0, 0, 255, 255, 128 give an opaque run at 2 of length 2 and a blended run at
            // 4 of length 1.
            while (x < copy.width && (row[x] >> 24) != 0 && ((row[x] >> 24) == 255) == opaque)
                ++x;
            copy.runs.push_back({static_cast<uint16_t>(start), static_cast<uint16_t>(x - start), opaque});
        }
    }
    // The closing entry gives the last row an end too. A fully transparent row has equal start and
    // end, and so no runs.
    copy.rowRuns.push_back(static_cast<uint32_t>(copy.runs.size()));
    // The pixels and runs in memory count against the budget along with the texture.
    copy.bytes += copy.pixels.size() * 4 + copy.runs.size() * sizeof(Scaled::Run) + copy.rowRuns.size() * 4;
}

bool SdlRenderBackend::BlendRuns(const Scaled& copy, int x, int y) {
    // Needs the offscreen surface as the current target and the same pixel format on both sides,
    // as the pixels are written without conversion.
    if (!surface_ || target_ != 0 || copy.pixels.empty() || surface_->format->format != kTextureFormat)
        return false;
    // SDL's clip does not reach direct writes, so the clip is applied here, cut to the surface's
    // edges.
    int left = 0, top = 0, right = surface_->w, bottom = surface_->h;
    if (clipped_) {
        left = std::max(left, clip_.x);
        top = std::max(top, clip_.y);
        right = std::min(right, clip_.x + clip_.width);
        bottom = std::min(bottom, clip_.y + clip_.height);
    }
    // What SDL has queued lands first.
    SDL_RenderFlush(renderer_);
    // Rows are counted within the copy: drawn at y = -3 on an unclipped surface, it starts at row
    // 3.
    const int firstRow = std::max(0, top - y), endRow = std::min(copy.height, bottom - y);
    for (int r = firstRow; r < endRow; ++r) {
        auto* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface_->pixels) +
                                                static_cast<ptrdiff_t>(y + r) * surface_->pitch);
        const uint32_t* in = copy.pixels.data() + static_cast<size_t>(r) * copy.width;
        for (uint32_t i = copy.rowRuns[r]; i < copy.rowRuns[r + 1]; ++i) {
            const Scaled::Run& run = copy.runs[i];
            // Columns are counted within the copy too. At x = -5 with the left edge at 0, a run
            // covering 3 to 10 starts at 5, which lands on surface column 0.
            const int from = std::max(left - x, int(run.x));
            const int to = std::min(right - x, int(run.x) + int(run.length));
            if (from >= to)
                continue;
            if (run.opaque) {
                std::memcpy(out + x + from, in + from, static_cast<size_t>(to - from) * 4);
                continue;
            }
            for (int k = from; k < to; ++k) {
                // Where the source is darker than the target the unsigned difference wraps round,
                // and the mask removes the excess bits. Green 255 under a source of 0 at alpha 128
                // comes out as 127.
                const uint32_t s = in[k], d = out[x + k];
                const uint32_t a = s >> 24;
                // Red and blue together, then green; alpha as over: a + d(1 - a).
                uint32_t rb = d & 0xff00ffu;
                rb = (rb + ((((s & 0xff00ffu) - rb) * a) >> 8)) & 0xff00ffu;
                uint32_t g = d & 0xff00u;
                g = (g + ((((s & 0xff00u) - g) * a) >> 8)) & 0xff00u;
                const uint32_t da = d >> 24;
                out[x + k] = rb | g | ((a + ((da * (255u - a)) >> 8)) << 24);
            }
        }
    }
    return true;
}

const SdlRenderBackend::Scaled* SdlRenderBackend::TurnedCopy(TextureHandle handle, const Entry& entry,
                                                             const TextureQuad& quad, int width, int height, int flip) {
    // Near-equal turns share a copy: a hundredth of a degree moves no pixel of a sprite.
    const double turns = std::fmod(double(quad.angle), 360.0);
    // The angle is brought into one positive turn first, so -90 and 270 degrees both give 27000.
    // Centres are rounded to eighths of a pixel, which lets nearly equal draws share a copy.
    ScaledKey key{handle,
                  quad.source.x,
                  quad.source.y,
                  quad.source.width,
                  quad.source.height,
                  width,
                  height,
                  flip | kTurnedKey,
                  static_cast<int>(std::lround((turns < 0.0 ? turns + 360.0 : turns) * 100.0)),
                  static_cast<int>(std::lround(quad.center.x * 8.0f)),
                  static_cast<int>(std::lround(quad.center.y * 8.0f))};
    if (auto it = scaled_.find(key); it != scaled_.end()) {
        it->second.lastFrame = frame_;
        return &it->second;
    }
    auto [seen, first] = turnsSeen_.try_emplace(key, frame_);
    // The first sighting, and repeats within that same frame, draw without a copy. Only a later
    // frame shows that the turn is holding still.
    if (first || seen->second == frame_ || scaledBytes_ > kScaledBudgetBytes)
        return nullptr;
    // If making the texture fails below, the turn must be seen in two frames again before the next
    // try.
    turnsSeen_.erase(seen);

    // The box round the turned quad, either way round, with a pixel to spare on each side.
    const double radians = double(key.angle) / 100.0 * 3.14159265358979323846 / 180.0;
    const double c = std::cos(radians), sn = std::sin(radians);
    const double cx = key.centerX / 8.0, cy = key.centerY / 8.0;
    double minX = 0.0, minY = 0.0, maxX = 0.0, maxY = 0.0;
    bool any = false;
    for (double sign : {1.0, -1.0}) {
        for (auto [x, y] :
             {std::pair{0.0, 0.0}, {double(width), 0.0}, {double(width), double(height)}, {0.0, double(height)}}) {
            const double rx = cx + (x - cx) * c - (y - cy) * sn * sign;
            const double ry = cy + (x - cx) * sn * sign + (y - cy) * c;
            minX = any ? std::min(minX, rx) : rx;
            maxX = any ? std::max(maxX, rx) : rx;
            minY = any ? std::min(minY, ry) : ry;
            maxY = any ? std::max(maxY, ry) : ry;
            any = true;
        }
    }
    // A 10x10 quad turned by 45 degrees round (5, 5) spans about -2.07 to 12.07, so the origin is
    // -3 - 1 = -4 and the size 13 + 1 + 4 = 18.
    const int originX = static_cast<int>(std::floor(minX)) - 1;
    const int originY = static_cast<int>(std::floor(minY)) - 1;
    const int w = static_cast<int>(std::ceil(maxX)) + 1 - originX;
    const int h = static_cast<int>(std::ceil(maxY)) + 1 - originY;
    SDL_Texture* copy = SDL_CreateTexture(renderer_, kTextureFormat, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!copy)
        return nullptr;
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, copy);
    // The box is larger than the turned quad, so what lies round it must start out transparent.
    // Clear and FillRect set their own draw colour, so this one need not be put back.
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(entry.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(entry.texture, 255);
    SDL_Rect src{quad.source.x, quad.source.y, quad.source.width, quad.source.height};
    // Shifted by the origin so that the box's corner falls on the copy's pixel 0, 0. DrawTexture
    // adds the origin back when it places the copy.
    SDL_FRect dst{static_cast<float>(-originX), static_cast<float>(-originY), static_cast<float>(width),
                  static_cast<float>(height)};
    SDL_FPoint center{static_cast<float>(cx), static_cast<float>(cy)};
    SDL_RenderCopyExF(renderer_, entry.texture, &src, &dst, double(key.angle) / 100.0, &center,
                      static_cast<SDL_RendererFlip>(flip));
    const size_t bytes = static_cast<size_t>(w) * h * 4;
    Scaled& made = scaled_[key] = Scaled{copy, frame_, bytes, originX, originY, w, h, {}, {}, {}};
    ReadRuns(made);
    SDL_SetRenderTarget(renderer_, previous);
    SetClip(clipped_ ? &clip_ : nullptr);
    SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_BLEND);
    scaledBytes_ += made.bytes;
    return &made;
}

void SdlRenderBackend::BeginFrame() {
    ++frame_;
    TrimScaled();
    // Also drops a clip left over from the previous frame.
    SetTarget(0);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

// Target 0 is the output. On failure the old target and clip stay recorded; on success the new
// target starts unclipped, so a clip must be set after this call, not before.
bool SdlRenderBackend::SetTarget(TextureHandle target) {
    SDL_Texture* texture = nullptr;
    if (target != 0) {
        const Entry* entry = Find(target);
        if (!entry) {
            Log::Error("Cannot draw into texture " + std::to_string(target) + ": it does not exist");
            return false;
        }
        texture = entry->texture;
    }
    if (SDL_SetRenderTarget(renderer_, texture) != 0) {
        Log::Error(std::string("Cannot change the render target: ") + SDL_GetError());
        return false;
    }
    target_ = target;
    clipped_ = false;
    SDL_RenderSetClipRect(renderer_, nullptr);
    return true;
}

int SdlRenderBackend::targetWidth() const {
    const Entry* entry = target_ ? Find(target_) : nullptr;
    return entry ? entry->width : outputWidth();
}

int SdlRenderBackend::targetHeight() const {
    const Entry* entry = target_ ? Find(target_) : nullptr;
    return entry ? entry->height : outputHeight();
}

// The colour is written as it is, alpha included, rather than blended over the old pixels.
void SdlRenderBackend::Clear(Color color) {
    SDL_SetRenderDrawColor(renderer_, Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a));
    SDL_RenderClear(renderer_);
}

void SdlRenderBackend::SetClip(const RectInt* clip) {
    // Recorded as well as passed to SDL, because BlendRuns clips by it and the copy makers restore
    // from it. They pass the address of clip_ itself, which makes the assignment below a harmless
    // copy onto itself.
    clipped_ = clip != nullptr;
    if (clip)
        clip_ = *clip;
    if (!clip) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    // SDL reads an empty clip rectangle as "no clip"; one pixel outside the target clips everything.
    SDL_Rect rect{clip->x, clip->y, clip->width, clip->height};
    if (clip->empty())
        rect = SDL_Rect{-2, -2, 1, 1};
    SDL_RenderSetClipRect(renderer_, &rect);
}

void SdlRenderBackend::FillRect(Rect rect, Color color, BlendMode blend) {
    SDL_SetRenderDrawBlendMode(renderer_, ToSdl(blend));
    SDL_SetRenderDrawColor(renderer_, Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a));
    SDL_FRect r{rect.x, rect.y, rect.width, rect.height};
    SDL_RenderFillRectF(renderer_, &r);
}

// Tries three ways in turn: blending a cached copy's runs into the surface, drawing the cached
// copy through SDL, and drawing the original through SDL with its scaling, flip and turn.
void SdlRenderBackend::DrawTexture(const TextureQuad& quad) {
    const Entry* entry = Find(quad.texture);
    if (!entry || quad.dest.width <= 0.0f || quad.dest.height <= 0.0f)
        return;
    SDL_Texture* texture = entry->texture;
    SDL_Rect src{quad.source.x, quad.source.y, quad.source.width, quad.source.height};
    SDL_FRect dst{quad.dest.x, quad.dest.y, quad.dest.width, quad.dest.height};
    int flip = (quad.flipX ? SDL_FLIP_HORIZONTAL : 0) | (quad.flipY ? SDL_FLIP_VERTICAL : 0);
    bool turned = std::fabs(quad.angle) >= 1e-3f;
    // The software renderer sizes a copy by truncating the float rectangle; so does the cache.
    int width = static_cast<int>(dst.w);
    int height = static_cast<int>(dst.h);
    // Render targets are left out because drawing into one changes its pixels without dropping its
    // copies. An upright draw at the source's own size needs no copy unless it is flipped.
    if (!turned && software_ && !entry->renderTarget && quad.blend != BlendMode::None &&
        (width != src.w || height != src.h || flip != 0) && width > 0 && height > 0) {
        if (const Scaled* scaled = ScaledCopy(quad.texture, *entry, quad.source, width, height, flip)) {
            if (PlainBlend(quad) && BlendRuns(*scaled, static_cast<int>(dst.x), static_cast<int>(dst.y)))
                return;
            // The copy now stands in for the texture: its whole area is the source and its flip is
            // already done, so the plain draw at the end handles it.
            texture = scaled->texture;
            src = SDL_Rect{0, 0, width, height};
            flip = 0;
        }
    }
    // BlendMode::None is left out: the transparent border round a turned copy would overwrite the
    // target.
    if (turned && software_ && !entry->renderTarget && quad.blend != BlendMode::None && width > 0 && height > 0) {
        if (const Scaled* copy = TurnedCopy(quad.texture, *entry, quad, width, height, flip)) {
            if (PlainBlend(quad) && BlendRuns(*copy, static_cast<int>(dst.x + static_cast<float>(copy->originX)),
                                              static_cast<int>(dst.y + static_cast<float>(copy->originY))))
                return;
            // The copy was made untinted, so one copy serves draws of different tints and blend
            // modes.
            SDL_SetTextureColorMod(copy->texture, Byte(quad.tint.r), Byte(quad.tint.g), Byte(quad.tint.b));
            SDL_SetTextureAlphaMod(copy->texture, Byte(quad.tint.a));
            SDL_SetTextureBlendMode(copy->texture, ToSdl(quad.blend));
            SDL_Rect whole{0, 0, copy->width, copy->height};
            SDL_FRect at{dst.x + static_cast<float>(copy->originX), dst.y + static_cast<float>(copy->originY),
                         static_cast<float>(copy->width), static_cast<float>(copy->height)};
            SDL_RenderCopyF(renderer_, copy->texture, &whole, &at);
            return;
        }
    }
    // Tint and blend mode are state kept on the SDL texture, left there by the previous draw or by
    // the making of a copy, so they are set for each draw.
    SDL_SetTextureColorMod(texture, Byte(quad.tint.r), Byte(quad.tint.g), Byte(quad.tint.b));
    SDL_SetTextureAlphaMod(texture, Byte(quad.tint.a));
    SDL_SetTextureBlendMode(texture, ToSdl(quad.blend));
    // The plain copy is much cheaper in the software renderer; rotation makes a rotated copy per draw.
    if (!turned && flip == 0) {
        SDL_RenderCopyF(renderer_, texture, &src, &dst);
        return;
    }
    SDL_FPoint center{quad.center.x, quad.center.y};
    SDL_RenderCopyExF(renderer_, texture, &src, &dst, quad.angle, &center, static_cast<SDL_RendererFlip>(flip));
}

bool SdlRenderBackend::ReadPixels(RectInt area, Image& out) {
    RectInt bounds{0, 0, targetWidth(), targetHeight()};
    // The image covers only the part inside the current target: on a target 100 wide, 20 columns
    // from x = 90 give an image 10 wide. An area wholly outside gives an empty image and false.
    area = area.Intersect(bounds);
    if (area.empty()) {
        out = Image();
        return false;
    }
    out = Image(area.width, area.height);
    SDL_Rect rect{area.x, area.y, area.width, area.height};
    if (SDL_RenderReadPixels(renderer_, &rect, SDL_PIXELFORMAT_RGBA32, out.data(), out.pitch()) != 0) {
        Log::Error(std::string("Cannot read back the rendered pixels: ") + SDL_GetError());
        return false;
    }
    return true;
}

void SdlRenderBackend::Present() {
    if (surface_) {
        // With no window to show, running SDL's queued draws is enough to bring the surface's
        // memory up to date.
        SDL_RenderFlush(renderer_);
        return;
    }
    SDL_RenderPresent(renderer_);
}

} // namespace engine
