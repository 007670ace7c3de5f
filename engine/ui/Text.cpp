/*
 * Renders a label to a texture at screen resolution and draws it back in local units. Draw scales
 * the font size and wrap width by the pixels per unit, gets the texture from FontLibrary, divides
 * its size by the same scale and aligns the result in the rect.
 */
#include "engine/ui/Text.h"

#include "engine/render/Texture.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Text::Draw(const UiDrawContext& context) {
    RectTransform* rt = rectTransform();
    if (text.empty() || !rt || fontSize <= 0)
        return;
    float ppu = PixelsPerUnit(context);
    // Written as a negation so that NaN is refused too.
    if (!(ppu > 0.0f) || !std::isfinite(ppu))
        return;
    Rect r = rt->rect();
    TextStyle style;
    style.font = font;
    // Capped so a huge scale cannot ask the font library for absurd glyphs.
    style.pixelSize = std::min(static_cast<int>(std::lround(static_cast<float>(fontSize) * ppu)), 1024);
    if (style.pixelSize < 1)
        return;
    style.bold = bold;
    Color32 c = Color32::From(color);
    // Glyphs are rendered opaque because the colour's alpha goes into the tint below; using it
    // here as well would fade the text twice.
    style.color = {c.r, c.g, c.b, 255};
    style.wrapWidth = wrap ? std::max(1, static_cast<int>(std::floor(r.width * ppu))) : 0;
    style.lineAlign = static_cast<int>(static_cast<int>(alignment) % 3);
    std::shared_ptr<Texture> texture = FontLibrary::Render(text, style);
    if (!texture)
        return;
    float w = static_cast<float>(texture->width());
    float h = static_cast<float>(texture->height());
    // A texture 200 pixels wide at 2 pixels per unit covers 100 local units.
    float lw = w / ppu;
    float lh = h / ppu;
    float x = r.x + (r.width - lw) * HorizontalFraction(alignment);
    float y = r.yMax() - lh - (r.height - lh) * VerticalFractionFromTop(alignment);
    Color tint{transitionTint.r, transitionTint.g, transitionTint.b, color.a * transitionTint.a};
    DrawLocal(context, *texture, Rect(0, 0, w, h), Rect(x, y, lw, lh), tint);
}

} // namespace engine
