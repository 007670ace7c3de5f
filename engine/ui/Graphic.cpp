/*
 * Puts rectangles given in local units on the screen for the components derived from Graphic.
 * DrawLocal sends corners through the transform and the canvas mapping, then rebuilds from them
 * the centre, size, turn and mirroring that the renderer takes; FillLocal goes the same way with a
 * white texel. The rect transform, canvas and material are looked up on each call, not kept.
 */
#include "engine/ui/Graphic.h"

#include "engine/base/Mathf.h"
#include "engine/object/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace engine {

namespace {
// A white texel that plain quads and sprite-less images tint.
Texture& WhiteTexture() {
    static std::shared_ptr<Texture> white = Texture::Solid(1, 1, Color::white(), "UI white");
    return *white;
}
} // namespace

void Graphic::Awake() {
    RectTransform::Ensure(gameObject());
}

RectTransform* Graphic::rectTransform() const {
    // Null when the object's transform is not a rect transform, so callers check it.
    return dynamic_cast<RectTransform*>(transform());
}

Canvas* Graphic::canvas() const {
    Canvas* c = GetComponentInParent<Canvas>();
    return c ? c->rootCanvas() : nullptr;
}

void Graphic::GetPropertyBlock(MaterialPropertyBlock& out) const {
    out = block_ ? *block_ : MaterialPropertyBlock{};
}

std::shared_ptr<Material> Graphic::material() const {
    return materialName.empty() ? Material::Default() : Material::Shared(materialName);
}

bool Graphic::Raycast(Vector2 screenPoint, const Camera* cam) const {
    RectTransform* rt = rectTransform();
    return raycastTarget && rt && rt->ContainsScreenPoint(screenPoint, cam);
}

void Graphic::DrawLocal(const UiDrawContext& context, Texture& texture, Rect source, Rect local, Color tint) const {
    if (!context.renderer || tint.a <= 0.0f || local.width == 0.0f || local.height == 0.0f)
        return;
    const Transform* t = transform();
    // Three corners are enough: the two edges leaving the bottom-left one give the width, the
    // height and the centre.
    Vector2 bl = context.ToScreen(t->TransformPoint({local.xMin(), local.yMin(), 0.0f}));
    Vector2 br = context.ToScreen(t->TransformPoint({local.xMax(), local.yMin(), 0.0f}));
    Vector2 tl = context.ToScreen(t->TransformPoint({local.xMin(), local.yMax(), 0.0f}));
    Vector2 u = br - bl;
    Vector2 v = tl - bl;
    float w = u.magnitude();
    float h = v.magnitude();
    if (w < 1e-4f || h < 1e-4f)
        return;
    // The up edge gives the turn; a mirrored frame draws flipped about its own up axis.
    float angle = std::atan2(v.y, v.x) * Mathf::Rad2Deg - 90.0f;
    // The cross product turns negative when the frame is flipped. Edges (100, 0) and (0, 50) give
    // 5000 and angle 0; with x scaled by -1 the first edge is (-100, 0), the product is -5000, the
    // angle stays 0, and dest starts at the right with width -100.
    bool mirrored = u.x * v.y - u.y * v.x < 0.0f;
    Vector2 centre = bl + (u + v) * 0.5f;
    Rect dest = mirrored ? Rect(centre.x + w * 0.5f, centre.y - h * 0.5f, -w, h)
                         : Rect(centre.x - w * 0.5f, centre.y - h * 0.5f, w, h);
    // Held in a local so the material stays alive while the renderer uses the raw pointer.
    std::shared_ptr<Material> mat = material();
    context.renderer->DrawTexture(texture, source, dest, tint, angle, mat.get(), propertyBlock());
}

void Graphic::FillLocal(const UiDrawContext& context, Rect local, Color tint) const {
    DrawLocal(context, WhiteTexture(), Rect(0, 0, 1, 1), local, tint);
}

float Graphic::PixelsPerUnit(const UiDrawContext& context) const {
    const Transform* t = transform();
    // Subtracting two mapped points cancels the position, and the length ignores rotation, which
    // leaves the scale alone.
    Vector2 a = context.ToScreen(t->TransformPoint({0.0f, 0.0f, 0.0f}));
    Vector2 b = context.ToScreen(t->TransformPoint({1.0f, 0.0f, 0.0f}));
    return (b - a).magnitude();
}

} // namespace engine
