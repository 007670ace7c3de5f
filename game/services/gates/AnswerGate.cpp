#include "game/services/gates/GateShake.h"

#include "engine/ui/RectTransform.h"
#include "game/services/analytics/AnalyticsManager.h"
#include "game/services/analytics/EventName.h"
#include "game/services/analytics/ParameterName.h"

#include <cmath>

namespace wobo {

engine::Routine GateShake(engine::Ref<engine::RectTransform> label) {
    if (!label)
        co_return;
    const engine::Vector2 start = label->anchoredPosition();
    constexpr float kEnd = 12.566371f; // 4 pi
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

void SendGateEvent(const char* feedback) {
    AnalyticsManager::Builder(EventName::ParentalGate).Add(ParameterName::Feedback, feedback).Send();
}

} // namespace wobo
