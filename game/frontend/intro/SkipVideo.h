#pragma once

#include "engine/object/Component.h"
#include "engine/object/Event.h"
#include "engine/routine/Routine.h"

namespace wobo {

// The intro of the first scene. The video is not built yet: it waits for consent to settle
// (or, offline, five rests of 1 s), then sets the history to ["HomeScreen"] and opens the
// cross-promotion page as the only scene.
class SkipVideo : public engine::Component {
public:
    static constexpr const char* kNextScene = "MoreAppsScenesNew";

    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine Play();
    void OnConsentSettled() { consentSettled_ = true; }

    bool consentSettled_ = false;
    engine::EventToken consentToken_ = 0;
};

} // namespace wobo
