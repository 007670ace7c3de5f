/*
 * Reads a year of birth from a keypad and passes when it gives an adult age. ButtonPressed builds
 * the number and starts the inherited check at the fourth digit; IsRight, Passed and Failed then
 * answer that check. The count of wrong answers and the lock are shared by the gates of a run,
 * while the spoiled mark belongs to a single check.
 */
#include "game/services/gates/ParentalGateAge.h"

#include "engine/anim/Tweens.h"
#include "engine/base/Clock.h"
#include "engine/base/Statics.h"
#include "engine/object/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/services/plugin/PluginManager.h"

#include <algorithm>

namespace wobo {

namespace {

// Kept over the gates of a run: closing a gate and opening another does not lift a lock.
struct WrongAnswers {
    int inARow = 0;
    double lockedUntil = 0.0;
};

// Returned by reference, so callers change the shared record; assigning an empty one clears both
// the count and the lock.
WrongAnswers& Wrong() {
    static WrongAnswers wrong;
    engine::Statics::Register(&wrong, [] { wrong = {}; });
    return wrong;
}

} // namespace

bool ParentalGateAge::IsLocked() {
    return engine::Time::realtimeSinceStartup() < Wrong().lockedUntil;
}

void ParentalGateAge::CountWrongAnswer() {
    WrongAnswers& wrong = Wrong();
    ++wrong.inARow;
    if (wrong.inARow < 2)
        return;
    // The second wrong answer in a row locks for 15 s, the third for 30, the fourth for 60 and the
    // fifth for 120, where it stays. The cap of 8 keeps the shift in range however long the row
    // gets.
    const int doublings = std::min(wrong.inARow - 2, 8);
    const float lock = std::min(kFirstLockSeconds * static_cast<float>(1 << doublings), kLongestLockSeconds);
    wrong.lockedUntil = engine::Time::realtimeSinceStartup() + lock;
}

void ParentalGateAge::SetInput(int value) {
    input_ = value;
    // Zero stands for nothing typed and shows as an empty label.
    if (engine::Text* label = answerText.Get())
        label->text = input_ == 0 ? std::string() : std::to_string(input_);
}

bool ParentalGateAge::IsAdultYear(int yearOfBirth, int currentYear) {
    // Only the years are compared, so someone turning 18 later this year passes: 2024 - 2006 = 18.
    const int age = currentYear - yearOfBirth;
    return age >= kMinAge && age <= kMaxAge;
}

void ParentalGateAge::Init(std::function<void(bool)> resultHandler, bool delayExitPopup) {
    if (engine::Text* label = answerText.Get())
        label->text.clear();
    if (engine::Text* question = questionText.Get())
        question->text = PluginManager::Text("parental_gate_text", "Please enter your year of birth");
    if (engine::Text* subtitle = subtitleText.Get())
        subtitle->text = PluginManager::Text("info_not_stored", "(This information is not stored)");
    handler = std::move(resultHandler);
    engine::RectTransform* close = closeTransform.Get();
    if (!delayExitPopup || !close)
        return;
    // A child tapping at once finds no way out; a grown-up waits the few seconds.
    // It grows back to the size it was drawn at.
    const engine::Vector2 full = close->sizeDelta();
    close->gameObject()->SetActive(false);
    close->SetSizeDelta({0.0f, 0.0f});
    engine::Ref<engine::RectTransform> ref(close);
    closeTween_ = engine::Tweens::Size([ref] { return ref ? ref->sizeDelta() : engine::Vector2{}; },
                                       [ref](engine::Vector2 size) {
                                           if (ref)
                                               ref->SetSizeDelta(size);
                                       },
                                       full, 0.4f, close)
                      .SetDelay(4.0f)
                      .OnStart([ref] {
                          if (ref)
                              ref->gameObject()->SetActive(true);
                      });
}

void ParentalGateAge::ButtonPressed(int digit) {
    if (digit < -1 || digit > 9)
        return;
    // Delete is the last entry: with 11 buttons, -1 gives index 10. For an empty list the
    // subtraction wraps around, and the test below rejects it.
    const std::size_t key = digit == -1 ? buttonTransforms.size() - 1 : static_cast<std::size_t>(digit);
    if (!buttonTransforms.empty() && key < buttonTransforms.size()) {
        keyTweens_.resize(buttonTransforms.size());
        // Ends a punch still running on this key, so the new one starts from the button's resting
        // scale. The key moves even when the gate ignores the press.
        keyTweens_[key].Complete();
        if (engine::RectTransform* button = buttonTransforms[key].Get())
            keyTweens_[key] = engine::Tweens::PunchScale(button, {0.15f, -0.17f, 0.0f}, 1.0f, 4, 1.0f);
    }
    if (IsDone())
        return;
    if (IsChecking()) {
        // Delete spoils the answer too. It counts only until IsRight is asked, 0.5 s after the
        // fourth digit.
        spoiled_ = true;
        return;
    }
    if (IsLocked() || input_ > 999)
        return;
    if (digit == -1) {
        SetInput(input_ / 10);
        return;
    }
    // 1, 9, 8, 5 grows through 1, 19 and 198 to 1985, and only then passes 999. A leading 0 leaves
    // the input at 0, so it does not count as a digit.
    SetInput(input_ * 10 + digit);
    if (input_ > 999) {
        // Cleared for each new check, so keys tapped during the sway of the last wrong answer do
        // not spoil this one.
        spoiled_ = false;
        StartCheck();
    }
}

bool ParentalGateAge::IsRight() const {
    return !spoiled_ && IsAdultYear(input_, engine::Time::Now().year);
}

void ParentalGateAge::Passed() {
    Wrong() = {};
}

// Runs while the check still counts as running, so the lock is in place before keys are taken
// again.
void ParentalGateAge::Failed() {
    SetInput(0);
    CountWrongAnswer();
}

void ParentalGateAge::StopCloseAnimation() {
    closeTween_.Kill();
}

// Stops the tweens here as well, for a gate destroyed without passing through Close.
void ParentalGateAge::OnDestroy() {
    StopCloseAnimation();
    for (const engine::TweenHandle& tween : keyTweens_)
        tween.Kill();
}

} // namespace wobo
