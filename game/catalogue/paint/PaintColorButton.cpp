/*
 * On a click, hands the picture's colour at that moment to the board, whose SetBrushColor also
 * keeps it for later finger strokes.
 */
#include "game/catalogue/paint/PaintColorButton.h"

#include "game/catalogue/paint/IODrawingBoard.h"

namespace wobo {

void PaintColorButton::Init() {
    IOButton::Init();
    onClick.Add(this, [this] {
        IODrawingBoard* board = drawingBoard.Get();
        engine::SpriteRenderer* renderer = spriteRenderer.Get();
        if (board && renderer)
            board->SetBrushColor(renderer->color);
    });
}

} // namespace wobo
