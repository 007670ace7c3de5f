/*
 * Turns typed keys into a UTF-8 string and mirrors it on a label with a caret. The limit and the
 * backspace work on whole characters, not bytes. The caret is added only in Show, so text_ holds
 * just the message.
 */
#include "game/services/feedback/TextInputField.h"

#include "engine/object/GameObject.h"
#include "engine/platform/Input.h"
#include "engine/ui/Text.h"

namespace wobo {

namespace {

bool IsContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Drops the trailing continuation bytes first, then the byte that leads them: "é" (C3 A9) loses
// A9, then C3. An empty string stays empty.
void EraseLastCharacter(std::string& text) {
    while (!text.empty() && IsContinuation(text.back()))
        text.pop_back();
    if (!text.empty())
        text.pop_back();
}

// Characters, not bytes: a UTF-8 sequence counts once.
int Length(const std::string& text) {
    int n = 0;
    for (char c : text)
        if (!IsContinuation(c))
            ++n;
    return n;
}

} // namespace

void TextInputField::SetText(std::string value) {
    text_.clear();
    int count = 0;
    for (std::size_t i = 0; i < value.size(); ++i) {
        // Only a byte that starts a character is counted, so the cut falls between characters:
        // with a limit of 2, "aéb" keeps "aé".
        if (!IsContinuation(value[i]) && ++count > characterLimit)
            break;
        text_ += value[i];
    }
    Show();
}

void TextInputField::Focus() {
    focused = true;
    Show();
}

void TextInputField::Start() {
    Show();
}

void TextInputField::Update() {
    const std::string& typed = engine::Input::inputString();
    if (!focused || typed.empty())
        return;
    for (std::size_t i = 0; i < typed.size(); ++i) {
        const char c = typed[i];
        if (c == '\b') {
            EraseLastCharacter(text_);
            continue;
        }
        // Control characters other than a line break are no part of a message.
        if (static_cast<unsigned char>(c) < 0x20 && c != '\n')
            continue;
        // At the limit the whole sequence is skipped; its continuation bytes would otherwise be
        // appended to the last kept character.
        if (!IsContinuation(c) && Length(text_) >= characterLimit) {
            while (i + 1 < typed.size() && IsContinuation(typed[i + 1]))
                ++i;
            continue;
        }
        text_ += c;
    }
    Show();
}

void TextInputField::Show() {
    if (engine::Text* label = textComponent.Get())
        label->text = text_ + (focused ? "|" : "");
    if (engine::Text* hint = placeholder.Get())
        hint->gameObject()->SetActive(text_.empty());
}

} // namespace wobo
