#pragma once

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/routine/Routine.h"

#include <string>

namespace wobo {

// The start-up check of the save format: saves older than the current mark are offered a reset. The
// mark is kept twice, in the settings and in the storage root beside the saves; either one saying
// "current" is enough, and a damaged settings file never leads to the offer.
class GameUpdater : public engine::Component {
public:
    static constexpr const char* kStorageMarkName = ".save-format";

    std::string resetKey = "reset_key";
    std::string resetValue = "v17";
    std::string resetInfo;
    std::string versionKey = "Version";
    float newAvailableVersion = 0.0f;
    engine::Ref<engine::GameObject> resetPanel;
    engine::Ref<engine::GameObject> resetAnim;

    void Start() override;

    // The reset panel's confirm action: every stored file goes, the folders stay.
    void ResetData();
    void CloseResetPanel();

private:
    engine::Routine HideResetAnimation();
};

} // namespace wobo
