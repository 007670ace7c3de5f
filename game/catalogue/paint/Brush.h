#pragma once

#include "engine/base/Color.h"
#include "engine/base/Vector2.h"
#include "engine/object/AssetRef.h"
#include "engine/render/Material.h"
#include "engine/render/Matrix4x4.h"
#include "game/core/util/DataAsset.h"

#include <memory>

namespace wobo {

// The stamp a drawing board paints with: its picture, colour, size, turn, opacity and spacing, handed to
// the paint material one stamp at a time. Each board paints with a copy of its own.
class Brush : public DataAsset {
public:
    static constexpr const char* kTypeName = "Brush";
    const char* TypeName() const override { return kTypeName; }

    // The board's own paint material; set by the board.
    std::shared_ptr<engine::Material> paintMaterial;
    float brushScale = 0.025f;
    float brushRotation = 0.0f;
    engine::AssetRef brushTexture; // none: a round stamp
    engine::Color brushColor = engine::Color::black();
    float brushOpacity = 1.0f;
    float spacing = 0.025f;

    float BrushScale() const { return brushScale; }
    void SetBrushScale(float value) { brushScale = value; }
    float BrushRotation() const { return brushRotation; }
    void SetBrushRotation(float value) { brushRotation = value; }
    engine::Color BrushColor() const { return brushColor; }
    void SetBrushColor(engine::Color value) { brushColor = value; }
    float BrushOpacity() const { return brushOpacity; }
    void SetBrushOpacity(float value) { brushOpacity = value; }

    void UpdateBrush(engine::Vector2 spriteBounds, engine::Vector2 brushPosition, const engine::Matrix4x4& trs);
    // 1 erases, 0 paints.
    void ToggleEraser(int value);

protected:
    void DescribeFields(DataAssetFields& fields) override;
};

} // namespace wobo
