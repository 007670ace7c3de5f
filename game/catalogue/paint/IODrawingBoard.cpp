/*
 * Turns finger drags and chalk strokes into stamps and keeps the result with the room's data.
 * Stroke splits a path into points; for each, UpdateActivePaintable sets the brush's values on the
 * paint material and has the Paintable lay the stamp. Init must come before FromJSON, since it
 * makes the brush and material and clears the surface, which would wipe a loaded picture. The last
 * colour and size set are remembered apart from the brush, whose colour mixed strokes alter.
 */
#include "game/catalogue/paint/IODrawingBoard.h"

#include "engine/base/Clock.h"
#include "engine/base/Guid.h"
#include "engine/base/Log.h"
#include "engine/base/Mathf.h"
#include "engine/base/Random.h"
#include "engine/data/JsonHelpers.h"
#include "engine/object/GameObject.h"
#include "game/catalogue/paint/Paintable.h"

#include <cmath>

namespace wobo {

namespace {
constexpr const char* kDefaultPaintShader = "Wobo/Paint";
constexpr float kNoMove = 0.00001f;

// A saved picture name is only ever one the board made: a GUID and "_" (so no path reaches outside).
bool IsDrawingName(const std::string& name) {
    // 36 characters of GUID plus the underscore make 37; the size test comes first because back()
    // needs a string that is not empty.
    return name.size() == 37 && name.back() == '_' && engine::Guid::IsGuid(std::string_view(name).substr(0, 36));
}
} // namespace

void IODrawingBoard::Init() {
    IObject::Init();
    id = ID::DRAWINGBOARD;
    // A brush asset is shared by every board that names it; each board paints with its own copy, so one
    // board's colour and size never bleed into the next.
    std::shared_ptr<Brush> shared = brush.Get();
    brush_ = shared ? std::make_shared<Brush>(*shared) : std::make_shared<Brush>();
    paintMaterial_ = std::make_shared<engine::Material>(paintMaterial.empty() ? kDefaultPaintShader : paintMaterial,
                                                        gameObject()->name() + " paint");
    brush_->paintMaterial = paintMaterial_;
    if (Paintable* surface = paintable.Get())
        surface->Setup(this);
    else
        engine::Log::Warning("IODrawingBoard: " + gameObject()->name() + " has no paint surface");
    // NextMixedColor steps before it reads, so the first colour is the one after the index drawn:
    // with three colours, drawing 2 gives colour 0 and then primes colour 1 as the next.
    if (!mixedColors.empty())
        currentMixedColorIndex = engine::Random::Shared().Range(0, static_cast<int>(mixedColors.size()));
    brush_->brushColor = NextMixedColor();
    PrimeMixedColor();
    // Comes last so the pencil colour wins over the mixed colour just set; prevBrushColor and
    // nextBrushColor keep the mix for later.
    SetBrushColor(startPencilColor);
}

engine::Color IODrawingBoard::NextMixedColor() {
    // No mixed colours: the brush keeps its colour.
    if (mixedColors.empty())
        return brush_->brushColor;
    const int count = static_cast<int>(mixedColors.size());
    // The second remainder brings a negative index back into range: with three colours, -3 steps
    // to -2 and gives 1.
    currentMixedColorIndex = ((currentMixedColorIndex + 1) % count + count) % count;
    return mixedColors[static_cast<size_t>(currentMixedColorIndex)];
}

void IODrawingBoard::PrimeMixedColor() {
    colorLerpDelta = 0.0f;
    prevBrushColor = brush_->brushColor;
    nextBrushColor = NextMixedColor();
}

// Runs once per stamp, so a frame with many stamps moves the mix further: at a change time of 1 s,
// ten stamps in a 0.02 s frame add 0.2.
void IODrawingBoard::AdvanceMixedColor() {
    if (mixedColors.empty())
        return;
    colorLerpDelta += engine::Time::deltaTime() / mixedColorChangeTime;
    const float t = engine::Mathf::Clamp01(colorLerpDelta);
    brush_->brushColor = engine::Color::Lerp(prevBrushColor, nextBrushColor, t);
    // The brush has just reached nextBrushColor, so priming takes that as the new start and the
    // colour does not jump.
    if (colorLerpDelta >= 1.0f)
        PrimeMixedColor();
}

void IODrawingBoard::SetBrushColor(engine::Color newColor) {
    if (brush_)
        brush_->brushColor = newColor;
    lastPencilColor = newColor;
}

void IODrawingBoard::SetBrushSize(float newSize) {
    if (brush_)
        brush_->brushScale = newSize;
    lastBrushSize = newSize;
}

void IODrawingBoard::ToggleEraser(bool value) {
    if (brush_)
        brush_->ToggleEraser(value ? 1 : 0);
}

void IODrawingBoard::UpdateActivePaintable(Paintable* surface, engine::Vector3 worldPosition, bool isMultiColorBrush) {
    if (!surface || !brush_)
        return;
    surface->IsEditing = true;
    if (isMultiColorBrush)
        AdvanceMixedColor();
    engine::SpriteRenderer* renderer = surface->PaintableRenderer.Get();
    if (!renderer)
        return;
    brushPosition = renderer->transform()->InverseTransformPoint(worldPosition);
    trs = engine::Matrix4x4::identity();
    // A scale of 0.025 gives 40 on the diagonal; a zero scale gives 0 instead of a division by
    // zero.
    const float inverse = brush_->brushScale != 0.0f ? 1.0f / brush_->brushScale : 0.0f;
    trs.Set(0, 0, inverse);
    trs.Set(1, 1, inverse);
    trs.Set(2, 2, inverse);
    const engine::Bounds bounds = surface->SpriteBounds();
    spriteSize = {bounds.center.x - bounds.extents.x, bounds.center.x + bounds.extents.x};
    brush_->UpdateBrush(spriteSize, {brushPosition.x, brushPosition.y}, trs);
    surface->UpdateSprite();
}

void IODrawingBoard::StartPainting(engine::Vector3 worldPosition, bool isMultiColorBrush) {
    UpdateActivePaintable(paintable.Get(), worldPosition, isMultiColorBrush);
}

engine::Vector2 IODrawingBoard::Stroke(engine::Vector2 from, engine::Vector2 to, int maxStamps,
                                       bool isMultiColorBrush) {
    const engine::Vector2 d{to.x - from.x, to.y - from.y};
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    const float spacing = brush_ && brush_->spacing > 0.0f ? brush_->spacing : 0.025f;
    if (length <= kNoMove)
        return to;
    const engine::Vector2 direction{d.x / length, d.y / length};
    // A path of 0.06 at spacing 0.025 needs 2.4, rounded up to 3 stamps, at 0, 0.025 and 0.05; the
    // end point is left for the next stroke to start on. A path of 2 needs about 80, so a chalk's
    // bound of 60 stops it at 1.5.
    const int wanted = static_cast<int>(std::ceil(length / spacing));
    const int n = std::min(wanted, maxStamps);
    const float z = Position().z;
    for (int i = 0; i < n; ++i)
        UpdateActivePaintable(paintable.Get(),
                              {from.x + direction.x * spacing * i, from.y + direction.y * spacing * i, z},
                              isMultiColorBrush);
    // Cut short, the stroke goes on from the first point it left out, so the rest is drawn by what follows.
    if (n < wanted)
        return {from.x + direction.x * spacing * n, from.y + direction.y * spacing * n};
    return to;
}

// Resets the brush for a finger: a chalk may have left it erasing, and a mixed stroke may have
// left a blend in it.
IObject* IODrawingBoard::OnPointerDown(engine::Vector2 worldPoint, int pointerId) {
    SetBrushColor(lastPencilColor);
    if (brush_)
        brush_->brushScale = lastBrushSize;
    ToggleEraser(false);
    lastDragPos = worldPoint;
    return IObject::OnPointerDown(worldPoint, pointerId);
}

IObject* IODrawingBoard::OnPointerDrag(engine::Vector2 worldPoint, int pointerId) {
    if (pointerId == draggingPointerId)
        lastDragPos = Stroke(lastDragPos, worldPoint, kFingerStamps, false);
    return IObject::OnPointerDrag(worldPoint, pointerId);
}

IObject* IODrawingBoard::OnPointerUp(engine::Vector2 worldPoint, int pointerId) {
    // What a cut-short stroke still owes is drawn as the finger lifts.
    if (pointerId == draggingPointerId)
        for (int i = 0; i < 64; ++i) {
            const engine::Vector2 next = Stroke(lastDragPos, worldPoint, kFingerStamps, false);
            // Stroke returns the target itself once it is reached, so an exact comparison is
            // enough. The loop's bound caps the work at 64 times 120, or 7680, stamps.
            const bool done = next.x == worldPoint.x && next.y == worldPoint.y;
            lastDragPos = next;
            if (done)
                break;
        }
    return IObject::OnPointerUp(worldPoint, pointerId);
}

engine::Json IODrawingBoard::ToJSON(engine::Json node) {
    node = IObject::ToJSON(std::move(node));
    Paintable* surface = paintable.Get();
    // IsEditing is set by a stamp or by a loaded picture, so a board left untouched writes no
    // file.
    if (!node.is_object() || node.empty() || !surface || !surface->IsEditing)
        return node;
    if (drawingName_.empty())
        drawingName_ = engine::Guid::NewGuid() + "_";
    // The name goes in only after the picture is written, so a failed save adds no "drawing" to
    // the node.
    if (surface->SaveRenderTextureAsPNG(drawingName_))
        node["drawing"] = drawingName_;
    return node;
}

void IODrawingBoard::FromJSON(const engine::Json* node) {
    IObject::FromJSON(node);
    const engine::Json* drawing = node ? engine::FindMember(*node, "drawing") : nullptr;
    if (!drawing)
        return;
    const std::string name = drawing->is_string() ? drawing->get<std::string>() : std::string();
    if (!IsDrawingName(name)) {
        engine::Log::Warning("IODrawingBoard: " + gameObject()->name() + " names the drawing " + drawing->dump() +
                             ", which is no drawing of a board; it starts clean");
        return;
    }
    drawingName_ = name;
    if (Paintable* surface = paintable.Get())
        surface->LoadPNG(name);
}

} // namespace wobo
