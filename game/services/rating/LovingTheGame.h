#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/routine/RoutineRunner.h"

namespace wobo {

class InteractiveSystem;

// Counts play time in rooms and, after eight minutes of it, asks for a rating at a quiet moment:
// a room whose screen nobody touches, with no overlay screen open, no tutorial running and not in a
// creator. At most 150 s carry over from one room visit to the next. Once the rate screen answers,
// this timer goes for the rest of the run; a rating is kept for good.
class LovingTheGame : public engine::Component {
public:
    static constexpr const char* RATE_THE_APP = "RATE_THE_APP";
    static constexpr float kCarriedOver = 150.0f;

    engine::Ref<InteractiveSystem> interactiveSystem;
    float time = 0.0f;
    float timeToDisplay = 480.0f;
    engine::RoutineHandle timerRoutine;

    static bool IsRated();
    static void SetIsRated(bool rated);

    // Starts (or restarts) the timer unless rated, prompted in this run or in the tutorial.
    void TryShowDialog();
    void StopTimer();
    // Whether a prompt may open now, in a scene of that name.
    bool IsQuietMoment(const std::string& sceneName) const;
    // The rate screen's answer: a rating is stored; either way the timer goes.
    void OnRateResult(bool rated);

private:
    engine::Routine Timer();

    bool started_ = false;
};

} // namespace wobo
