#pragma once

#include "engine/object/Ref.h"
#include "engine/routine/Routine.h"

namespace engine {
class RectTransform;
}

namespace wobo {

// The gates' "no" to a wrong answer: the label sways 10 units left and right for 26 frames, comes
// back exactly where it was, then rests 0.5 s.
engine::Routine GateShake(engine::Ref<engine::RectTransform> label);

// The gates' outcome event "Parental_Gate" with its "Feedback": "Pass", "Fail" or "Canceled".
void SendGateEvent(const char* feedback);

} // namespace wobo
