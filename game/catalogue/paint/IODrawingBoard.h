#pragma once

#include "engine/base/Color.h"
#include "engine/render/Material.h"
#include "engine/render/Matrix4x4.h"
#include "game/catalogue/paint/Brush.h"
#include "game/world/objects/IObject.h"

#include <memory>
#include <string>
#include <vector>

namespace wobo {

class Paintable;

// A board a child draws on with a finger or a chalk: strokes become evenly spaced brush stamps on its
// paint surface. Its drawing is kept beside the room file as a picture of its own.
class IODrawingBoard : public IObject {
public:
    static constexpr int kFingerStamps = 120;
    static constexpr int kChalkStamps = 60;

    DataAssetRef<Brush> brush;
    std::string spriteMaterial;
    std::string paintMaterial;
    engine::Ref<Paintable> paintable;
    engine::Color startPencilColor = engine::Color::black();
    std::vector<engine::Color> mixedColors;
    engine::Vector2 spriteSize;
    engine::Vector3 brushPosition;
    engine::Matrix4x4 trs;
    int currentMixedColorIndex = 0;
    float mixedColorChangeTime = 1.0f;
    float colorLerpDelta = 0.0f;
    engine::Color prevBrushColor;
    engine::Color nextBrushColor;
    engine::Vector2 lastDragPos;
    engine::Color lastPencilColor = engine::Color::black();
    float lastBrushSize = 0.025f;

    IODrawingBoard() = default;
    IODrawingBoard(const IODrawingBoard& other)
        : IObject(other), brush(other.brush), spriteMaterial(other.spriteMaterial), paintMaterial(other.paintMaterial),
          paintable(other.paintable), startPencilColor(other.startPencilColor), mixedColors(other.mixedColors),
          mixedColorChangeTime(other.mixedColorChangeTime) {}

    void Init() override;
    IObject* OnPointerDown(engine::Vector2 worldPoint, int pointerId) override;
    IObject* OnPointerDrag(engine::Vector2 worldPoint, int pointerId) override;
    IObject* OnPointerUp(engine::Vector2 worldPoint, int pointerId) override;

    void SetBrushColor(engine::Color newColor);
    void SetBrushSize(float newSize);
    void ToggleEraser(bool value);
    void UpdateActivePaintable(Paintable* surface, engine::Vector3 worldPosition, bool isMultiColorBrush);
    void StartPainting(engine::Vector3 worldPosition, bool isMultiColorBrush);
    // Stamps from `from` towards `to`, spacing apart, at most maxStamps of them; gives where the next
    // stroke goes on from: `to`, or the first point left unstamped when the bound cut the stroke short.
    engine::Vector2 Stroke(engine::Vector2 from, engine::Vector2 to, int maxStamps, bool isMultiColorBrush);

    // The board's own brush and paint material, never shared with another board.
    Brush* OwnBrush() const { return brush_.get(); }
    engine::Material* PaintMaterial() const { return paintMaterial_.get(); }

    // "drawing": the name of the picture its drawing is kept in, written when something was drawn.
    engine::Json ToJSON(engine::Json node) override;
    void FromJSON(const engine::Json* node) override;

private:
    engine::Color NextMixedColor();
    void PrimeMixedColor();
    void AdvanceMixedColor();
    std::shared_ptr<Brush> brush_;
    std::shared_ptr<engine::Material> paintMaterial_;
    std::string drawingName_;
};

} // namespace wobo
