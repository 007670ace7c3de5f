#include "game/services/gates/ParentalGate.h"

#include "engine/object/GameObject.h"
#include "engine/object/ObjectWorld.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/services/gates/GateShake.h"

namespace wobo {

void ParentalGate::SetAnswerText(engine::Text* label) {
    answerText = label;
    ShowTyped();
}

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
    if (done_ || IsChecking())
        return;
    typed += digit;
    ShowTyped();
    if (typed.size() >= answer.size())
        checkRoutine = StartRoutine(Check());
}

engine::Routine ParentalGate::Check() {
    co_await engine::WaitSeconds{0.5f};
    engine::Text* label = answerText.Get();
    if (typed == answer) {
        done_ = true;
        if (label)
            label->color = engine::Color{0.0f, 1.0f, 0.0f, 1.0f};
        co_await engine::WaitSeconds{0.5f};
        std::function<void(bool)> result = std::move(handler);
        handler = nullptr;
        engine::Destroy(gameObject());
        SendGateEvent("Pass");
        if (result)
            result(true);
        co_return;
    }
    const engine::Color before = label ? label->color : engine::Color::white();
    if (label)
        label->color = engine::Color{1.0f, 0.0f, 0.0f, 1.0f};
    engine::Ref<engine::RectTransform> shaken;
    if (label)
        shaken = dynamic_cast<engine::RectTransform*>(label->gameObject()->transform());
    co_await GateShake(shaken);
    typed.clear();
    if (engine::Text* again = answerText.Get()) {
        again->color = before;
        again->text.clear();
    }
    SendGateEvent("Fail");
    checkRoutine = {};
}

void ParentalGate::Exit() {
    if (done_)
        return;
    done_ = true;
    std::function<void(bool)> result = std::move(handler);
    handler = nullptr;
    engine::Destroy(gameObject());
    SendGateEvent("Canceled");
    if (result)
        result(false);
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
    if (ParentalGate* gate = gate_.Get())
        gate->ButtonPressed(gameObject()->name());
}

} // namespace wobo
