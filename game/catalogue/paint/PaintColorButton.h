#pragma once

#include "game/catalogue/buttons/IOButton.h"

namespace wobo {

class IODrawingBoard;

// A button that gives a drawing board's brush the colour of its own picture.
class PaintColorButton : public IOButton {
public:
    engine::Ref<IODrawingBoard> drawingBoard;

    PaintColorButton() = default;
    PaintColorButton(const PaintColorButton& other) : IOButton(other), drawingBoard(other.drawingBoard) {}

    void Init() override;
};

} // namespace wobo
