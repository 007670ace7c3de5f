/*
 * Copies the brush's settings onto its paint material, where Paintable::UpdateSprite reads them
 * back to lay one stamp, so the material must be filled before that call.
 */
#include "game/catalogue/paint/Brush.h"

#include "engine/render/SpriteLibrary.h"

namespace wobo {

void Brush::DescribeFields(DataAssetFields& fields) {
    // paintMaterial is not described here: each board gives its own copy one in Init.
    fields.Field("brushScale", brushScale);
    fields.Field("brushRotation", brushRotation);
    fields.Field("brushTexture", brushTexture);
    fields.Field("brushColor", brushColor);
    fields.Field("brushOpacity", brushOpacity);
    fields.Field("spacing", spacing);
}

void Brush::UpdateBrush(engine::Vector2 spriteBounds, engine::Vector2 brushPosition, const engine::Matrix4x4& trs) {
    engine::Material* material = paintMaterial.get();
    if (!material)
        return;
    material->SetMatrix("_TRSMatrix", trs);
    material->SetColor("_BrushColor", brushColor);
    // With no picture, or one that does not resolve, _BrushTex keeps what it had.
    if (std::shared_ptr<engine::Sprite> stamp = brushTexture.empty() ? nullptr : engine::ResolveSprite(brushTexture))
        material->SetTexture("_BrushTex", stamp->texture);
    // x and y hold the sprite's left and right edges, not a width and height.
    material->SetVector("_SpriteBounds", {spriteBounds.x, spriteBounds.y, 0.0f, 0.0f});
    material->SetVector("_BrushPosition", {brushPosition.x, brushPosition.y, 0.0f, 0.0f});
    material->SetFloat("_BrushScale", brushScale);
    material->SetFloat("_BrushRotation", brushRotation);
    material->SetFloat("_BrushOpacity", brushOpacity);
}

void Brush::ToggleEraser(int value) {
    if (paintMaterial)
        paintMaterial->SetInt("_UseEraser", value);
}

} // namespace wobo
