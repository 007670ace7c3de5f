#pragma once

#include "engine/base/Color.h"
#include "engine/base/Rect.h"

namespace engine {

class Material;
class RenderTexture;
class Texture;

// Immediate drawing on the current renderer; each logs once and does nothing without one.
class Graphics {
public:
    // Copies source over the whole of target (null: the screen) through the material's effect;
    // without a material a plain copy.
    static void Blit(Texture* source, RenderTexture* target, const Material* material = nullptr);
    static void Blit(RenderTexture* source, RenderTexture* target, const Material* material = nullptr);
    // Draws into the active render texture (or the screen), rect in its pixels from the bottom left.
    static void DrawTexture(Rect rect, Texture& texture, Color tint = Color::white(),
                            const Material* material = nullptr);
};

} // namespace engine
