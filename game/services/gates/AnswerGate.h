#pragma once

#include "engine/base/Color.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/routine/RoutineRunner.h"

#include <functional>

namespace engine {
class Text;
}

namespace wobo {

// What the parental gates share: an answer checked 0.5 s after its last key, and the three ways
// a gate ends, each sent as "Parental_Gate" with its "Feedback". Right: the answer turns
// rightAnswerColor, and 0.5 s later the gate goes, "Pass" is sent and handler hears true. Wrong:
// the answer turns wrongAnswerColor and sways, gets its colour back and is emptied, "Fail" is
// sent, and the gate asks again. Exit: the gate goes, "Canceled" is sent and handler hears false.
// The handler hears one outcome at most.
class AnswerGate : public engine::Component {
public:
    engine::Color rightAnswerColor;
    engine::Color wrongAnswerColor;
    engine::Ref<engine::Text> answerText;
    std::function<void(bool)> handler;
    engine::RoutineHandle checkRoutine;

    AnswerGate(engine::Color right, engine::Color wrong) : rightAnswerColor(right), wrongAnswerColor(wrong) {}

    void Exit();
    bool IsChecking() const { return IsRunning(checkRoutine); }

protected:
    // Whether the gate has ended (or is ending on a right answer): keys do nothing any more.
    bool IsDone() const { return done_; }
    void StartCheck() { checkRoutine = StartRoutine(Check()); }

    virtual bool IsRight() const = 0;
    // The right answer is seen; the gate goes 0.5 s later.
    virtual void Passed() {}
    // After the sway of a wrong answer: empties it.
    virtual void Failed() = 0;
    // Just before the gate goes, whichever way.
    virtual void Closing() {}

private:
    engine::Routine Check();
    void Close(bool passed);

    bool done_ = false;
};

} // namespace wobo
