/*
 * Runs the timing and the ending of a gate, while derived classes decide what is right and how
 * input is emptied. StartCheck runs Check, which either ends in Close(true) or calls Failed and
 * frees the gate for another try. Exit leads to Close(false), and done_ keeps the two endings
 * apart.
 */
#include "game/services/gates/AnswerGate.h"

#include "engine/object/GameObject.h"
#include "engine/object/ObjectWorld.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/services/analytics/AnalyticsManager.h"
#include "game/services/analytics/EventName.h"
#include "game/services/analytics/ParameterName.h"

#include <cmath>

namespace wobo {

namespace {

void SendGateEvent(const char* feedback) {
    AnalyticsManager::Builder(EventName::ParentalGate).Add(ParameterName::Feedback, feedback).Send();
}

// The "no" to a wrong answer: the label sways 10 units left and right for 26 frames, comes back
// exactly where it was, then rests 0.5 s.
engine::Routine Shake(engine::Ref<engine::RectTransform> label) {
    if (!label)
        co_return;
    const engine::Vector2 start = label->anchoredPosition();
    constexpr float kEnd = 12.566371f; // 4 pi
    // t runs from 0 to 12.5 in steps of 0.5, which makes 26 frames. The last offset is 10 *
    // sin(12.5), about -0.66, so the start position has to be set again afterwards.
    for (float t = 0.0f; t <= kEnd; t += 0.5f) {
        if (!label)
            co_return;
        label->SetAnchoredPosition({start.x + 10.0f * std::sin(t), start.y});
        co_await engine::NextFrame{};
    }
    if (label)
        label->SetAnchoredPosition(start);
    co_await engine::WaitSeconds{0.5f};
}

} // namespace

engine::Routine AnswerGate::Check() {
    co_await engine::WaitSeconds{0.5f};
    engine::Text* label = answerText.Get();
    if (IsRight()) {
        // Set before the 0.5 s of colour, so an Exit during that time cannot turn the pass into a
        // cancel.
        done_ = true;
        Passed();
        if (label)
            label->color = rightAnswerColor;
        co_await engine::WaitSeconds{0.5f};
        Close(true);
        co_return;
    }
    const engine::Color before = label ? label->color : engine::Color::white();
    if (label)
        label->color = wrongAnswerColor;
    engine::Ref<engine::RectTransform> shaken;
    if (label)
        shaken = dynamic_cast<engine::RectTransform*>(label->gameObject()->transform());
    co_await Shake(shaken);
    // The label is looked up again because it may have gone during the sway.
    if (engine::Text* again = answerText.Get())
        again->color = before;
    Failed();
    SendGateEvent("Fail");
    // Cleared last: IsChecking holds until the answer has been emptied.
    checkRoutine = {};
}

void AnswerGate::Exit() {
    if (done_)
        return;
    done_ = true;
    Close(false);
}

void AnswerGate::Close(bool passed) {
    // Moved to a local and cleared first, so the handler cannot be called a second time, even if
    // it calls back into the gate.
    std::function<void(bool)> result = std::move(handler);
    handler = nullptr;
    Closing();
    engine::Destroy(gameObject());
    SendGateEvent(passed ? "Pass" : "Canceled");
    if (result)
        result(passed);
}

} // namespace wobo
