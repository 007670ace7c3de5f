#pragma once

#include "engine/object/Ref.h"
#include "game/core/screens/UIScreen.h"

#include <string>
#include <vector>

namespace engine {
class Text;
}

namespace wobo {

// A plain overlay panel: a text, a close button, and a question it can put to the player in a
// native dialog, showing the answer in answerLabel.
class InfoScreen : public UIScreen {
public:
    std::string questionTitle = "Wobo";
    std::string question;
    std::vector<std::string> answers;
    engine::Ref<engine::Text> answerLabel;

    void Init() override {}
    void OnEnter(UIScreen* /*prev*/) override {}
    void UIUpdate() override {}

    // Shows the question; the tapped answer lands in answerLabel.
    void Ask();
};

} // namespace wobo
