#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <string>

namespace engine {
class Text;
}

namespace wobo {

// A one-box text entry: while focused it takes what the keyboard types (a backspace takes back the
// last character), shows it on textComponent with a caret, and shows placeholder while it is empty.
class TextInputField : public engine::Component {
public:
    engine::Ref<engine::Text> textComponent;
    engine::Ref<engine::Text> placeholder;
    int characterLimit = 1000;
    bool focused = true;

    const std::string& text() const { return text_; }
    void SetText(std::string value);
    // For the box's button: typing goes here.
    void Focus();

    void Start() override;
    void Update() override;

private:
    void Show();

    std::string text_;
};

} // namespace wobo
