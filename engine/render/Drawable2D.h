#pragma once

#include "engine/base/Bounds.h"
#include "engine/object/Component.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteQuad.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

enum class SpriteMaskInteraction { None, VisibleInsideMask, VisibleOutsideMask };

// Base of what the frame renderer draws (sprites, particles): where it sorts, how masks treat it,
// its material and its own property block.
class Drawable2D : public Component {
public:
    std::string sortingLayerName = SortingLayers::kDefault;
    int sortingOrder = 0;
    SpriteMaskInteraction maskInteraction = SpriteMaskInteraction::None;
    // A shared material by name (Material::Shared); empty means the default.
    std::string materialName;

    // The shared material this draws with, unless it has its own copy.
    std::shared_ptr<Material> sharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own copy of its shared material, made on first use; changing it changes
    // nothing else.
    Material* material();
    // What draws: the own copy, else the shared material.
    std::shared_ptr<Material> activeMaterial() const;

    // Values for this renderer alone, over the material's; the material is never touched.
    void GetPropertyBlock(MaterialPropertyBlock& out) const;
    void SetPropertyBlock(const MaterialPropertyBlock& block);
    void ClearPropertyBlock() { block_.reset(); }
    bool HasPropertyBlock() const { return block_.has_value(); }
    const MaterialPropertyBlock* propertyBlock() const { return block_ ? &*block_ : nullptr; }

    // World-space box round what it draws, at its depth.
    virtual Bounds bounds() const = 0;
    // Appends what to draw this frame.
    virtual void CollectQuads(std::vector<SpriteQuad>& out) = 0;
    // The texture effects see as the main one; may be null.
    virtual Texture* mainTexture() const = 0;

protected:
    Drawable2D() : Component(ComponentKind::Drawable) {}
    Drawable2D(const Drawable2D& other);

private:
    std::shared_ptr<Material> shared_;
    std::shared_ptr<Material> instance_;
    std::optional<MaterialPropertyBlock> block_;
};

} // namespace engine
