/*
 * Keeps a drawing in bufferTex and shows it over a sprite. Setup sizes and clears the buffer and
 * must come before stamping or loading; UpdateSprite then turns the values on the board's paint
 * material into pixels, and the overlay child shows them because its sprite uses the same texture.
 * Saving and loading go through StorageManager under the given name plus a suffix.
 */
#include "game/catalogue/paint/Paintable.h"

#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/render/PaintStamp.h"
#include "game/catalogue/paint/IODrawingBoard.h"
#include "game/core/storage/StorageManager.h"

#include <cmath>

namespace wobo {

void Paintable::Setup(IODrawingBoard* board) {
    spritePaint = board;
    if (!PaintableRenderer)
        PaintableRenderer = GetComponent<engine::SpriteRenderer>();
    engine::SpriteRenderer* renderer = PaintableRenderer.Get();
    if (!renderer) {
        engine::Log::Warning("Paintable: " + gameObject()->name() + " has no sprite to paint on");
        return;
    }
    if (board && !board->spriteMaterial.empty())
        renderer->materialName = board->spriteMaterial;
    PaintableSprite = renderer->sprite();
    // The sprite's own rectangle: an atlased sprite's texture is the whole atlas.
    texWidth = PaintableSprite ? std::max(1, static_cast<int>(std::lround(PaintableSprite->rect.width))) : 1;
    // At least 1 pixel each way, so a missing or tiny sprite still gives an image with pixels.
    texHeight = PaintableSprite ? std::max(1, static_cast<int>(std::lround(PaintableSprite->rect.height))) : 1;
    // Without newWallpaper a buffer given from outside is kept and only cleared, so whoever else
    // holds that texture still sees the drawing.
    if (newWallpaper || !bufferTex)
        bufferTex = engine::Texture::Create(engine::Image(texWidth, texHeight, startColor), gameObject()->name());
    else {
        bufferTex->editableImage().Fill(startColor);
        bufferTex->Apply();
    }
    propertyBlock = engine::MaterialPropertyBlock();
    if (PaintableSprite)
        propertyBlock.SetTexture("_MainTex", PaintableSprite->texture);
    propertyBlock.SetTexture("_OverlayTex", bufferTex);
    propertyBlock.SetFloat("_BaseOpacity", 1.0f);
    propertyBlock.SetFloat("_OverlayOpacity", 1.0f);
    propertyBlock.SetFloat("_BorderOpacity", 0.0f);
    renderer->SetPropertyBlock(propertyBlock);
    ShowDrawing();
}

// The drawing lies over the sprite, as large as the sprite's rectangle, drawn just in front of it.
void Paintable::ShowDrawing() {
    engine::SpriteRenderer* surface = PaintableRenderer.Get();
    if (!surface || !PaintableSprite || !bufferTex)
        return;
    // An existing child is reused, so a second Setup does not stack another overlay.
    engine::Transform* child = transform()->Find(kDrawingChild);
    engine::GameObject* drawing = child ? child->gameObject() : engine::GameObject::CreateChild(kDrawingChild, transform());
    drawing->transform()->SetLocalPosition({0.0f, 0.0f, -0.001f});
    engine::SpriteRenderer* overlay = drawing->GetComponent<engine::SpriteRenderer>();
    if (!overlay)
        overlay = drawing->AddComponent<engine::SpriteRenderer>();
    // The surface sprite's pivot and pixels per unit make the two pictures line up.
    overlay->SetSprite(engine::Sprite::Create(bufferTex, {}, PaintableSprite->pivot, PaintableSprite->pixelsPerUnit));
    overlay->sortingLayerName = surface->sortingLayerName;
    overlay->sortingOrder = surface->sortingOrder + 1;
}

engine::Bounds Paintable::SpriteBounds() const {
    return PaintableSprite ? PaintableSprite->bounds() : engine::Bounds();
}

void Paintable::UpdateSprite() {
    IODrawingBoard* board = spritePaint.Get();
    engine::Material* paint = board ? board->PaintMaterial() : nullptr;
    if (!paint || !bufferTex || !PaintableSprite)
        return;
    paint->SetTexture("_BufferTex", bufferTex);
    const engine::Vector4 bounds = paint->GetVector("_SpriteBounds");
    const float width = bounds.y - bounds.x;
    // Written as a negation so that a NaN width is turned away too; the division below needs a
    // positive one.
    if (!(width > 0.0f))
        return;
    const engine::Vector4 at = paint->GetVector("_BrushPosition");
    // A sprite 200 pixels wide from -1 to 1 has 100 pixels per unit: a brush at x 0.5 lands on
    // pixel 150, and a scale of 0.025 makes a stamp 5 pixels in size. y is counted from the bottom
    // edge at the same rate.
    const float pixelsPerUnit = static_cast<float>(texWidth) / width;
    const float bottom = SpriteBounds().min().y;
    engine::BrushStamp stamp;
    stamp.center = {(at.x - bounds.x) * pixelsPerUnit, (at.y - bottom) * pixelsPerUnit};
    stamp.size = paint->GetFloat("_BrushScale") * static_cast<float>(texWidth);
    stamp.rotation = paint->GetFloat("_BrushRotation");
    stamp.color = paint->GetColor("_BrushColor");
    stamp.opacity = paint->GetFloat("_BrushOpacity");
    stamp.erase = paint->GetInt("_UseEraser") == 1;
    std::shared_ptr<engine::Texture> shape = paint->GetTexture("_BrushTex");
    if (!engine::StampBrush(bufferTex->editableImage(), shape ? &shape->image() : nullptr, stamp).empty())
        bufferTex->Apply();
}

engine::Image Paintable::ConvertRenderTextureToTexture2D() const {
    // With no buffer yet, gives a picture of at least 1 by 1.
    return bufferTex ? bufferTex->image() : engine::Image(std::max(texWidth, 1), std::max(texHeight, 1));
}

bool Paintable::SaveRenderTextureAsPNG(const std::string& fileName) {
    const std::vector<uint8_t> png = ConvertRenderTextureToTexture2D().EncodePng();
    const std::string file = fileName + kPictureSuffix;
    // An empty encoding never reaches the write, so it cannot replace an earlier picture with an
    // empty file.
    if (png.empty() || !StorageManager::Write(file, std::span<const uint8_t>(png)))
        return false;
    engine::Log::Info("PNG saved at: " + StorageManager::ExternalLocation() + file);
    return true;
}

bool Paintable::LoadPNG(const std::string& fileName) {
    const std::string file = fileName + kPictureSuffix;
    std::string error;
    std::optional<engine::Image> picture = StorageManager::ReadPictureNow(file, &error);
    if (!picture) {
        engine::Log::Warning("Paintable: the drawing \"" + file + "\" could not be read (" + error +
                             "); the board starts clean");
        return false;
    }
    // Stamps are scaled by texWidth, so a picture of another size would put them in the wrong
    // place.
    if (!bufferTex || picture->width() != texWidth || picture->height() != texHeight) {
        engine::Log::Warning("Paintable: the drawing \"" + file + "\" is " + std::to_string(picture->width()) + "x" +
                             std::to_string(picture->height()) + ", not " + std::to_string(texWidth) + "x" +
                             std::to_string(texHeight) + "; the board starts clean");
        return false;
    }
    bufferTex->SetImage(std::move(*picture));
    // Lets the board's next ToJSON save the drawing again; otherwise a loaded but untouched
    // picture would drop out of the saved node.
    IsEditing = true;
    return true;
}

} // namespace wobo
