#pragma once

#include "engine/base/Rect.h"
#include "engine/object/AssetRef.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

#include <memory>
#include <string>

namespace engine {

// A texture on a canvas (photos, render targets copied out), the uvRect part of it stretched over
// the rect. Without a texture it draws nothing.
class RawImage : public Graphic {
public:
    // The texture of the sprite asset this names, when no texture was set from code.
    AssetRef textureAsset;
    Rect uvRect{0.0f, 0.0f, 1.0f, 1.0f}; // normalised, from the texture's bottom-left corner

    std::shared_ptr<Texture> texture() const;
    void SetTexture(std::shared_ptr<Texture> texture) { texture_ = std::move(texture); }

    void Draw(const UiDrawContext& context) override;

private:
    std::shared_ptr<Texture> texture_;
    mutable std::shared_ptr<Texture> resolved_;
    mutable std::string resolvedGuid_;
};

} // namespace engine
