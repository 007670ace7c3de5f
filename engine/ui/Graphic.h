#pragma once

#include "engine/base/Color.h"
#include "engine/base/Rect.h"
#include "engine/object/Component.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/ui/UiDrawContext.h"

#include <memory>
#include <optional>
#include <string>

namespace engine {

class Canvas;
class RectTransform;
class Texture;

// Something a canvas draws and a pointer can hit. Adding one to an object gives it a rect transform.
class Graphic : public Component {
public:
    Color color = Color::white(); // alpha included
    // Whether pointers stop here; an invisible graphic with this set still blocks the scene.
    bool raycastTarget = true;
    // A shared material by name (Material::Shared); empty means the default.
    std::string materialName;

    // Set by selectables for their pressed and disabled looks; multiplies color when drawn.
    Color transitionTint = Color::white();

    RectTransform* rectTransform() const;
    // The root canvas above it, or null when there is none.
    Canvas* canvas() const;

    // Values for this graphic alone, over its material's.
    void GetPropertyBlock(MaterialPropertyBlock& out) const;
    void SetPropertyBlock(const MaterialPropertyBlock& block) { block_ = block; }
    void ClearPropertyBlock() { block_.reset(); }
    bool HasPropertyBlock() const { return block_.has_value(); }
    const MaterialPropertyBlock* propertyBlock() const { return block_ ? &*block_ : nullptr; }
    std::shared_ptr<Material> material() const;

    // The colour drawn: color times the transition tint.
    Color drawColor() const { return color * transitionTint; }

    // Whether a screen point hits this, with cam the canvas's camera (null on overlay canvases).
    virtual bool Raycast(Vector2 screenPoint, const Camera* cam) const;
    virtual void Draw(const UiDrawContext& context) = 0;

    void Awake() override;

protected:
    Graphic() : Component(ComponentKind::UiGraphic) {}
    Graphic(const Graphic&) = default;

    // Draws source texels of texture over a rectangle given in this rect transform's local units,
    // rotated, scaled and mirrored as the transform is.
    void DrawLocal(const UiDrawContext& context, Texture& texture, Rect source, Rect local, Color tint) const;
    // A plain quad of one colour over a local rectangle.
    void FillLocal(const UiDrawContext& context, Rect local, Color tint) const;
    // Screen pixels per local unit along x, for sizing text and borders.
    float PixelsPerUnit(const UiDrawContext& context) const;

private:
    std::optional<MaterialPropertyBlock> block_;
};

} // namespace engine
