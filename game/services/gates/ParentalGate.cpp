/*
 * Collects digits until they are as many as the answer has, then lets AnswerGate check them. The
 * labels and buttons find their gate among their parents in Start, so the gate needs no links to
 * them set beforehand.
 */
#include "game/services/gates/ParentalGate.h"

#include "engine/object/GameObject.h"
#include "engine/ui/Text.h"

namespace wobo {

void ParentalGate::SetAnswerText(engine::Text* label) {
    answerText = label;
    ShowTyped();
}

// The question is copied to the label only here, so it must be set before the label reports in.
void ParentalGate::SetQuestionText(engine::Text* label) {
    questionText = label;
    if (label)
        label->text = question;
}

void ParentalGate::SetMessageText(const std::string& text) {
    if (engine::Text* label = message.Get())
        label->text = text;
}

void ParentalGate::ShowTyped() {
    if (engine::Text* label = answerText.Get())
        label->text = typed;
}

void ParentalGate::ButtonPressed(std::string digit) {
    if (IsDone() || IsChecking())
        return;
    typed += digit;
    ShowTyped();
    // With the answer "42", "4" waits and "47" starts the check; Failed then empties typed for the
    // next try.
    if (typed.size() >= answer.size())
        StartCheck();
}

void ParentalGate::Failed() {
    typed.clear();
    ShowTyped();
}

void AnswerText::Start() {
    if (ParentalGate* gate = gameObject()->GetComponentInParent<ParentalGate>())
        gate->SetAnswerText(gameObject()->GetComponent<engine::Text>());
}

void QuestionText::Start() {
    if (ParentalGate* gate = gameObject()->GetComponentInParent<ParentalGate>())
        gate->SetQuestionText(gameObject()->GetComponent<engine::Text>());
}

void PGButton::Start() {
    gate_ = gameObject()->GetComponentInParent<ParentalGate>();
}

void PGButton::Pressed() {
    // The object's name is the text that gets typed, so renaming a button changes its digit.
    if (ParentalGate* gate = gate_.Get())
        gate->ButtonPressed(gameObject()->name());
}

} // namespace wobo
