/*
 * Picks the material a drawable uses, its own copy first, then the assigned shared one, then the
 * one materialName names, and keeps its optional property block.
 */
#include "engine/render/Drawable2D.h"

namespace engine {

// A copy gets its own copy of an own material, so the two never change each other.
Drawable2D::Drawable2D(const Drawable2D& other)
    : Component(other), sortingLayerName(other.sortingLayerName), sortingOrder(other.sortingOrder),
      maskInteraction(other.maskInteraction), materialName(other.materialName), shared_(other.shared_),
      instance_(other.instance_ ? std::make_shared<Material>(*other.instance_) : nullptr), block_(other.block_) {}

std::shared_ptr<Material> Drawable2D::sharedMaterial() const {
    // Looked up on each call, so a changed materialName takes effect while shared_ is null.
    return shared_ ? shared_ : Material::Shared(materialName);
}

void Drawable2D::SetSharedMaterial(std::shared_ptr<Material> material) {
    shared_ = std::move(material);
    // activeMaterial() prefers instance_, so a leftover copy would hide the new material.
    instance_.reset();
}

Material* Drawable2D::material() {
    if (!instance_) {
        // Later changes to the shared material don't reach this copy.
        instance_ = std::make_shared<Material>(*sharedMaterial());
        instance_->SetName(instance_->name() + " (Instance)");
    }
    return instance_.get();
}

std::shared_ptr<Material> Drawable2D::activeMaterial() const {
    return instance_ ? instance_ : sharedMaterial();
}

void Drawable2D::GetPropertyBlock(MaterialPropertyBlock& out) const {
    out = block_ ? *block_ : MaterialPropertyBlock{};
}

void Drawable2D::SetPropertyBlock(const MaterialPropertyBlock& block) {
    // After an empty block, HasPropertyBlock() is false and propertyBlock() null.
    if (block.isEmpty())
        block_.reset();
    else
        block_ = block;
}

} // namespace engine
