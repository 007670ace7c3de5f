#pragma once

#include "engine/base/Bounds.h"
#include "engine/base/Rect.h"
#include "engine/base/Vector2.h"
#include "engine/render/Texture.h"
#include "engine/render/Vector4.h"

#include <memory>
#include <string>

namespace engine {

// A part of a texture with a pivot and a scale to world units. Shared through shared_ptr.
class Sprite {
public:
    static constexpr float kDefaultPixelsPerUnit = 256.0f;

    std::shared_ptr<Texture> texture;
    Rect rect;                 // texture pixels, from the bottom-left corner of the texture
    Vector2 pivot{0.5f, 0.5f}; // normalised within rect; (0, 0) is its bottom-left corner
    float pixelsPerUnit = kDefaultPixelsPerUnit;
    Vector4 border; // pixels kept unscaled when sliced: left, bottom, right, top
    std::string name;
    std::string guid; // the asset it was loaded from, if any

    // The whole texture when rect is empty.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect rect = {},
                                          Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = kDefaultPixelsPerUnit,
                                          Vector4 border = {});

    // In local units, before any transform: the rect placed so the pivot sits at the origin.
    Vector2 size() const;
    Bounds bounds() const;
    // The rect's pixel at normalised coordinates inside it; clear outside it or without a texture.
    Color Sample(Vector2 normalised) const;
};

} // namespace engine
