#pragma once

#include "engine/render/Image.h"

#include <memory>
#include <string>
#include <string_view>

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
// <content>/fonts/<name>.ttf when it exists, else from the system fallback (DejaVu Sans, which
// scripts/setup installs). A font that cannot be opened is logged once and its text not drawn.
// Everything is dropped at engine shutdown.
class FontLibrary {
public:
    static constexpr const char* kDefaultFallback = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr size_t kMaxCachedTextures = 256;

    // nullptr for empty text or when the font or the text cannot be drawn.
    static std::shared_ptr<Texture> Render(std::string_view text, const TextStyle& style);
    // The file a font name reads from.
    static std::string ResolveFontPath(std::string_view name);
    // Where fonts missing from the content come from (tests point it elsewhere).
    static void SetFallbackFontPath(std::string path);
    static int cachedTextureCount();
};

} // namespace engine
