#pragma once

#include "engine/render/Image.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Texture;

// How a piece of text is turned into pixels.
struct TextStyle {
    std::string font; // a name under <content>/fonts; empty is "Default"
    int pixelSize = 14;
    bool bold = false;
    Color32 color{255, 255, 255, 255}; // red, green and blue; the alpha is applied when drawn
    int wrapWidth = 0;                 // pixels; 0 breaks lines at newlines only
    int lineAlign = 0;                 // lines inside the block: 0 left, 1 centre, 2 right
};

// Text drawn into textures with the font library, cached by text and style. Fonts come from
// <content>/fonts/<name>.ttf when it exists, else from the system fonts in order: Andika, made for
// early readers, then DejaVu Sans (scripts/setup installs both). A font that cannot be opened is
// logged once and the next one is tried; text none of them can draw is not drawn. Bold text uses
// the font's own bold face beside it (X-Regular.ttf, X-Bold.ttf) when there is one.
// Everything is dropped at engine shutdown.
class FontLibrary {
public:
    static constexpr const char* kReadingFont = "/usr/share/fonts/truetype/andika/Andika-Regular.ttf";
    static constexpr const char* kDefaultFallback = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr size_t kMaxCachedTextures = 256;

    // nullptr for empty text or when the font or the text cannot be drawn.
    static std::shared_ptr<Texture> Render(std::string_view text, const TextStyle& style);
    // The file a font name reads from: the content's, else the first system font that is there.
    static std::string ResolveFontPath(std::string_view name);
    // Where fonts missing from the content come from, tried in order (tests point it elsewhere).
    static void SetFallbackFontPaths(std::vector<std::string> paths);
    static void SetFallbackFontPath(std::string path) { SetFallbackFontPaths({std::move(path)}); }
    static int cachedTextureCount();
};

} // namespace engine
