#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "game/services/gates/AnswerGate.h"

#include <string>

namespace engine {
class Text;
}

namespace wobo {

// The typed gate: the grown-up answers question on digit buttons; once as many digits as the
// answer has are typed, they are checked as a whole.
class ParentalGate : public AnswerGate {
public:
    std::string question;
    std::string answer;
    std::string typed;
    engine::Ref<engine::Text> questionText;
    engine::Ref<engine::Text> message;

    ParentalGate() : AnswerGate({0.0f, 1.0f, 0.0f, 1.0f}, {1.0f, 0.0f, 0.0f, 1.0f}) {}

    void SetAnswerText(engine::Text* label);
    void SetQuestionText(engine::Text* label);
    void SetMessageText(const std::string& text);
    void ButtonPressed(std::string digit);

private:
    bool IsRight() const override { return typed == answer; }
    void Failed() override;
    void ShowTyped();
};

// On the answer label: hands it to the gate above it.
class AnswerText : public engine::Component {
public:
    void Start() override;
};

// On the question label: hands it to the gate above it, which shows its question there.
class QuestionText : public engine::Component {
public:
    void Start() override;
};

// On a digit button, named after the digit it shows.
class PGButton : public engine::Component {
public:
    void Start() override;
    void Pressed();

private:
    engine::Ref<ParentalGate> gate_;
};

} // namespace wobo
