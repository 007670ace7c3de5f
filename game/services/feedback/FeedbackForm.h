#pragma once

#include "engine/object/Ref.h"
#include "engine/platform/WebRequests.h"
#include "engine/routine/Routine.h"
#include "game/core/screens/UIScreen.h"

#include <string>

namespace engine {
class Button;
class Text;
} // namespace engine

namespace wobo {

class TextInputField;

// The overlay screen "Feedback": a grown-up types a message, which is posted to the maker's
// feedback address with the app's and the device's details. The post outlives the screen.
class FeedbackForm : public UIScreen {
public:
    static constexpr const char* kDefaultPath = "/wobo/room-craft-feedback.php";

    engine::Ref<TextInputField> feedback;
    engine::Ref<engine::Button> send;
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> placeHolderText;
    engine::Ref<engine::Text> submitText;

    void Init() override;
    void OnEnter(UIScreen* /*prev*/) override {}
    void UIUpdate() override {}
    // Clears the current screen.
    bool OnBack() override;
    void Send();

    // The typed text, three line feeds, then the app's and device's labelled lines.
    static std::string Message(const std::string& typed);
    // The configured host's feedback address ("feedback.path").
    static std::string Endpoint();
    // Posts the form and logs how it went.
    static engine::Routine PostForm(std::string url, engine::WebRequests::FormFields fields);
};

} // namespace wobo
