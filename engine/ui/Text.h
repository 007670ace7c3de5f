#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"

#include <string>

namespace engine {

// A label: text in one font, size and colour, placed in the rect by its alignment and drawn at
// the screen's resolution (fontSize is in canvas units). Lines break at the rect's width when
// wrap is set, else at newlines only; text taller than the rect overflows it.
class Text : public Graphic {
public:
    std::string text;
    std::string font; // <content>/fonts/<font>.ttf when it exists, else the system font
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    bool bold = false;

    void Draw(const UiDrawContext& context) override;
};

} // namespace engine
