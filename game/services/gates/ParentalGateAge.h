#pragma once

#include "engine/anim/TweenHandle.h"
#include "engine/object/Ref.h"
#include "game/services/gates/AnswerGate.h"

#include <functional>
#include <vector>

namespace engine {
class RectTransform;
class Text;
} // namespace engine

namespace wobo {

// The year-of-birth gate in front of grown-up paths: four digits on a keypad, right when the age
// they give this year is 18 to 100.
// It has to hold against a child tapping at random, so two things count that a grown-up rarely meets:
// a key pressed while the answer is being checked spoils it (a grown-up types four digits and
// waits, a child keeps tapping), and wrong answers in a row lock the keys for a while, longer each
// time, over every gate of the run until one passes.
class ParentalGateAge : public AnswerGate {
public:
    static constexpr int kMinAge = 18;
    static constexpr int kMaxAge = 100;
    // The first wrong answer may be tried again at once; from the second in a row on, the keys
    // stay locked kFirstLockSeconds, twice as long for each further one, at most kLongestLockSeconds.
    static constexpr float kFirstLockSeconds = 15.0f;
    static constexpr float kLongestLockSeconds = 120.0f;

    engine::Ref<engine::Text> questionText;
    engine::Ref<engine::Text> subtitleText;
    engine::Ref<engine::RectTransform> closeTransform;
    // Entries 0 to 9 are the digit keys, the last one is delete.
    std::vector<engine::Ref<engine::RectTransform>> buttonTransforms;

    ParentalGateAge() : AnswerGate({0.48f, 0.79f, 0.31f, 1.0f}, {0.91f, 0.38f, 0.30f, 1.0f}) {}

    int Input() const { return input_; }
    void SetInput(int value);
    // Whether a year of birth passes in the given calendar year.
    static bool IsAdultYear(int yearOfBirth, int currentYear);

    void Init(std::function<void(bool)> resultHandler, bool delayExitPopup);
    // 0 to 9 type a digit, -1 deletes the last one.
    void ButtonPressed(int digit);
    // Whether wrong answers have locked the keys for now.
    static bool IsLocked();

    void OnDestroy() override;

private:
    bool IsRight() const override;
    void Passed() override;
    void Failed() override;
    void Closing() override { StopCloseAnimation(); }
    void StopCloseAnimation();
    static void CountWrongAnswer();

    int input_ = 0;
    engine::TweenHandle closeTween_;
    std::vector<engine::TweenHandle> keyTweens_;
    bool spoiled_ = false;
};

} // namespace wobo
