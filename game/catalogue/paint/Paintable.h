#pragma once

#include "engine/base/Color.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

#include <memory>
#include <string>

namespace wobo {

class IODrawingBoard;

// A sprite that can be painted on: brush stamps gather in an off-screen picture of the sprite's size,
// shown over the sprite, read back and written as a PNG picture.
class Paintable : public engine::Component {
public:
    static constexpr const char* kPictureSuffix = "render.png";
    static constexpr const char* kDrawingChild = "Drawing";

    int texWidth = 0;
    int texHeight = 0;
    // The drawing. Made by the surface with newWallpaper; otherwise given to it.
    std::shared_ptr<engine::Texture> bufferTex;
    engine::Color startColor = engine::Color::clear();
    engine::MaterialPropertyBlock propertyBlock;
    engine::Ref<IODrawingBoard> spritePaint;
    bool newWallpaper = true;
    engine::Ref<engine::SpriteRenderer> PaintableRenderer;
    std::shared_ptr<engine::Sprite> PaintableSprite;
    bool IsEditing = false;

    Paintable() = default;
    Paintable(const Paintable& other)
        : Component(other), startColor(other.startColor), newWallpaper(other.newWallpaper) {}

    void Setup(IODrawingBoard* board);
    // Lays the stamp the brush put on the paint material into the drawing.
    void UpdateSprite();
    engine::Image ConvertRenderTextureToTexture2D() const;
    // Writes the drawing as fileName + "render.png" in the storage folder, replacing what was there.
    bool SaveRenderTextureAsPNG(const std::string& fileName);
    // Reads such a picture back into the drawing; false (logged), the drawing left as it is, when it is
    // missing, unreadable or of another size.
    bool LoadPNG(const std::string& fileName);
    // The surface sprite's local box, the units stamps are placed in.
    engine::Bounds SpriteBounds() const;

private:
    void ShowDrawing();
};

} // namespace wobo
