/*
 * Turns a string and a style into a texture through SDL_ttf, keeping both the opened fonts and the
 * finished textures for reuse. Render looks in the texture cache first; on a miss it starts the
 * library, walks the candidate font files until one opens, rasterises the text and stores the
 * result. All calls share one state object, made on demand, which the shutdown hook deletes and a
 * later call makes afresh.
 */
#include "engine/ui/FontLibrary.h"

#include "engine/base/Log.h"
#include "engine/base/Statics.h"
#include "engine/data/FileSystem.h"
#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <tuple>
#include <unordered_map>

namespace engine {

namespace {

struct FontState {
    bool ttfTried = false;
    bool ttfReady = false;
    // Keyed by the path asked for, even when its bold face was opened instead, with size and
    // weight, as a handle is opened at one size.
    std::map<std::tuple<std::string, int, bool>, TTF_Font*> fonts;
    std::unordered_map<std::string, std::shared_ptr<Texture>> textures; // null: could not be drawn
    std::set<std::string> failedFonts;
    std::vector<std::string> fallbackPaths{FontLibrary::kReadingFont, FontLibrary::kDefaultFallback};

    ~FontState() {
        // SDL_ttf needs its fonts closed before TTF_Quit.
        for (auto& [key, font] : fonts)
            if (font)
                TTF_CloseFont(font);
        if (ttfReady)
            TTF_Quit();
    }
};

FontState*& StatePointer() {
    static FontState* state = nullptr;
    return state;
}

// Made on first use and freed by the engine's shutdown, fonts and all.
FontState& State() {
    // A reference to the static pointer itself, so the assignment below is what the shutdown hook
    // later sees and resets.
    FontState*& state = StatePointer();
    if (!state) {
        state = new FontState();
        Statics::Register(&StatePointer(), [] {
            delete StatePointer();
            StatePointer() = nullptr;
        });
    }
    return *state;
}

bool ReadyTtf(FontState& s) {
    if (!s.ttfTried) {
        // Set before the attempt, so a library that fails to start is neither retried nor logged
        // again while this state lives.
        s.ttfTried = true;
        s.ttfReady = TTF_Init() == 0;
        if (!s.ttfReady)
            Log::Error(std::string("The font library cannot start (") + TTF_GetError() + "); no text is drawn");
    }
    return s.ttfReady;
}

bool IsFile(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

// A family's own bold face reads better than a thickened regular one.
std::string BoldFace(const std::string& path) {
    const std::string regular = "-Regular.ttf";
    // For example, "Andika-Regular.ttf" gives "Andika-Bold.ttf" if that file exists, while
    // "DejaVuSans.ttf" lacks the suffix and gives an empty string, which leaves OpenFont to
    // thicken the regular face.
    if (path.size() <= regular.size() || path.compare(path.size() - regular.size(), regular.size(), regular) != 0)
        return {};
    std::string bold = path.substr(0, path.size() - regular.size()) + "-Bold.ttf";
    return IsFile(bold) ? bold : std::string();
}

TTF_Font* OpenFont(FontState& s, const std::string& path, int size, bool bold) {
    auto key = std::make_tuple(path, size, bold);
    if (auto it = s.fonts.find(key); it != s.fonts.end())
        return it->second;
    // A path that failed once is skipped for any size or weight not already open.
    if (s.failedFonts.count(path))
        return nullptr;
    std::string boldFace = bold ? BoldFace(path) : std::string();
    TTF_Font* font = TTF_OpenFont((boldFace.empty() ? path : boldFace).c_str(), size);
    if (!font) {
        s.failedFonts.insert(path);
        Log::Error("Font " + path + " cannot be opened (" + TTF_GetError() + "); the next font is tried");
        return nullptr;
    }
    if (bold && boldFace.empty())
        TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    s.fonts[key] = font;
    return font;
}

// The content's own font first, then the system fonts in order.
std::vector<std::string> Candidates(FontState& s, std::string_view name) {
    std::vector<std::string> out;
    std::string file = name.empty() ? std::string("Default") : std::string(name);
    if (FileSystem* fs = FileSystem::Current(); fs && !fs->packagedDataPath().empty()) {
        std::string packaged = fs->packagedDataPath() + "/fonts/" + file + ".ttf";
        if (IsFile(packaged))
            out.push_back(packaged);
    }
    // Added without checking that they exist; the callers find that out.
    out.insert(out.end(), s.fallbackPaths.begin(), s.fallbackPaths.end());
    return out;
}

std::string CacheKey(std::string_view text, const std::string& font, const TextStyle& style) {
    std::string key(text);
    // The separator keeps neighbouring fields from running together. The colour's alpha is left
    // out, so labels that differ only in fade share one texture.
    key += '\x1f' + font + '\x1f' + std::to_string(style.pixelSize) + '\x1f' + (style.bold ? "b" : "r") + '\x1f' +
           std::to_string(style.color.r) + ',' + std::to_string(style.color.g) + ',' + std::to_string(style.color.b) +
           '\x1f' + std::to_string(style.wrapWidth) + '\x1f' + std::to_string(style.lineAlign);
    return key;
}

std::shared_ptr<Texture> ToTexture(SDL_Surface* surface) {
    // RGBA32 means red, green, blue, alpha in byte order on any machine. The converted surface is
    // a new one, freed below; the caller still owns the one passed in.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba)
        return nullptr;
    Image image(rgba->w, rgba->h);
    const auto* src = static_cast<const uint8_t*>(rgba->pixels);
    // Copied row by row because SDL may pad its rows, so the two pitches can differ.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(image.data() + static_cast<size_t>(y) * image.pitch(), src + static_cast<size_t>(y) * rgba->pitch,
                    static_cast<size_t>(image.pitch()));
    SDL_FreeSurface(rgba);
    return Texture::Create(std::move(image), "text");
}

} // namespace

std::string FontLibrary::ResolveFontPath(std::string_view name) {
    FontState& s = State();
    std::vector<std::string> candidates = Candidates(s, name);
    // Passes over fonts that have failed to open, as Render does. If none is left, the last
    // candidate is returned although it may not be readable; the result is empty only when there
    // are no candidates.
    for (const std::string& path : candidates)
        if (!s.failedFonts.count(path) && IsFile(path))
            return path;
    return candidates.empty() ? std::string() : candidates.back();
}

void FontLibrary::SetFallbackFontPaths(std::vector<std::string> paths) {
    FontState& s = State();
    s.fallbackPaths = std::move(paths);
    // The key holds the font's name, not the file used, so old entries would still match. Cached
    // nulls go too, which gives undrawable text a try with the new fonts.
    s.textures.clear(); // drawn with the fonts they replace
}

int FontLibrary::cachedTextureCount() {
    // Looks at the pointer first, so that asking for the count does not create the state.
    return StatePointer() ? static_cast<int>(State().textures.size()) : 0;
}

std::shared_ptr<Texture> FontLibrary::Render(std::string_view text, const TextStyle& style) {
    if (text.empty() || style.pixelSize <= 0)
        return nullptr;
    FontState& s = State();
    const std::string key = CacheKey(text, style.font, style);
    // A hit may be null: text that could not be drawn is not tried or logged again.
    if (auto it = s.textures.find(key); it != s.textures.end())
        return it->second;
    if (!ReadyTtf(s))
        return nullptr;
    TTF_Font* font = nullptr;
    for (const std::string& path : Candidates(s, style.font))
        if ((font = OpenFont(s, path, style.pixelSize, style.bold)))
            break;
    if (!font)
        return nullptr;
    // Alignment is a setting of the font handle, which labels of other alignments share, so it is
    // set before each drawing.
    TTF_SetFontWrappedAlign(font, style.lineAlign == 1   ? TTF_WRAPPED_ALIGN_CENTER
                                  : style.lineAlign == 2 ? TTF_WRAPPED_ALIGN_RIGHT
                                                         : TTF_WRAPPED_ALIGN_LEFT);
    SDL_Color fg{style.color.r, style.color.g, style.color.b, 255};
    // A string_view need not end in a zero byte, which SDL_ttf relies on.
    const std::string owned(text);
    // A negative wrap width would become a huge unsigned one, so it is raised to 0.
    SDL_Surface* surface =
        TTF_RenderUTF8_Blended_Wrapped(font, owned.c_str(), fg, static_cast<Uint32>(std::max(style.wrapWidth, 0)));
    std::shared_ptr<Texture> texture;
    if (surface) {
        texture = ToTexture(surface);
        SDL_FreeSurface(surface);
    } else {
        Log::Warning("Text \"" + owned.substr(0, 40) + "\" cannot be drawn (" + TTF_GetError() + ")");
    }
    // A plain cap: the game's labels are few, and a clear costs one redraw of each.
    if (s.textures.size() >= kMaxCachedTextures)
        s.textures.clear();
    // Stored after the clear, so the 257th text leaves a cache of one. Textures that callers still
    // hold outlive the clear through their shared pointers.
    s.textures[key] = texture;
    return texture;
}

} // namespace engine
