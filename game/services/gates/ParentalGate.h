#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/routine/RoutineRunner.h"

#include <functional>
#include <string>

namespace engine {
class Text;
}

namespace wobo {

// The typed gate: the grown-up answers question on digit buttons; once as many digits as the
// answer has are typed, they are checked as a whole. Right calls handler with true and removes the
// gate, Exit calls it with false, wrong shakes the answer and empties it.
class ParentalGate : public engine::Component {
public:
    std::string question;
    std::string answer;
    std::string typed;
    engine::Ref<engine::Text> answerText;
    engine::Ref<engine::Text> questionText;
    engine::Ref<engine::Text> message;
    std::function<void(bool)> handler;
    engine::RoutineHandle checkRoutine;

    void SetAnswerText(engine::Text* label);
    void SetQuestionText(engine::Text* label);
    void SetMessageText(const std::string& text);
    void ButtonPressed(std::string digit);
    void Exit();
    bool IsChecking() const { return IsRunning(checkRoutine); }

private:
    engine::Routine Check();
    void ShowTyped();

    bool done_ = false;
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
