/*
 * Turns a chalk's movement over a drawing board into strokes. Entering hands the board colour,
 * size and eraser mode and notes where the tip is; each hover call then strokes from lastPos
 * towards the present tip, and leaving stops the spray. Other interactors go to IOSimple.
 */
#include "game/catalogue/paint/IOChalk.h"

#include "engine/object/GameObject.h"
#include "game/catalogue/paint/IODrawingBoard.h"

namespace wobo {

namespace {
IODrawingBoard* BoardOf(IEntity* entity) {
    // Both the id and the type must match; a null entity gives null.
    return entity && entity->id == ID::DRAWINGBOARD ? dynamic_cast<IODrawingBoard*>(entity) : nullptr;
}
} // namespace

void IOChalk::Init() {
    IOSimple::Init();
    id = ID::CHALK;
    onReleaseFilter.AddInteractors({ID::DRAWINGBOARD});
    if (!isMixedColor) {
        if (!spray)
            spray = gameObject()->GetComponentInChildren<engine::ParticleSystem>(true);
        if (engine::ParticleSystem* effect = spray.Get()) {
            effect->Stop();
            effect->startColor = color;
        }
    }
}

engine::Vector2 IOChalk::Tip() const {
    const engine::Vector3 at = LocalPosition();
    return {at.x + paintOffset.x, at.y + paintOffset.y};
}

bool IOChalk::OnHoverEnter(IEntity* interactor) {
    IODrawingBoard* board = BoardOf(interactor);
    if (!board)
        return IOSimple::OnHoverEnter(interactor);
    board->SetBrushColor(color);
    board->SetBrushSize(brushScale);
    board->ToggleEraser(isEraser);
    if (!isMixedColor)
        if (engine::ParticleSystem* effect = spray.Get())
            effect->Play();
    // Without this the first stroke would run from wherever the chalk last drew.
    lastPos = Tip();
    return true;
}

bool IOChalk::OnHover(IEntity* interactor) {
    if (IODrawingBoard* board = BoardOf(interactor)) {
        // At most 60 stamps a call; what is left over starts from the returned point on the next
        // one.
        lastPos = board->Stroke(lastPos, Tip(), IODrawingBoard::kChalkStamps, isMixedColor);
        // A mixed stroke leaves the brush at a blend, so the chalk's own colour is put back.
        if (Brush* own = board->OwnBrush())
            own->brushColor = color;
    }
    return IOSimple::OnHover(interactor);
}

void IOChalk::OnHoverExit(IEntity* interactor) {
    if (BoardOf(interactor) && !isMixedColor)
        if (engine::ParticleSystem* effect = spray.Get())
            effect->Stop();
    IOSimple::OnHoverExit(interactor);
}

} // namespace wobo
