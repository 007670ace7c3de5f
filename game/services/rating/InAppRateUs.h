#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/routine/RoutineRunner.h"
#include "sdk/review/ReviewManager.h"

#include <memory>

namespace wobo {

// The store's in-app review: prepared as soon as it is made, launched on request; when the store
// cannot show it, the app's store page opens instead (behind the parental gate, as every store link).
class InAppRateUs : public engine::Component {
public:
    static InAppRateUs* Instance() { return instance_.Get(); }

    std::unique_ptr<sdk::ReviewManager> reviewManager;
    std::shared_ptr<sdk::ReviewInfo> reviewInfo;
    engine::RoutineHandle prepareRoutine;
    // Made by the rate screen's three-star answer: the review launches once it is prepared.
    bool launchOnStart = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void NativeRateUsAndReview();
    // The app's store page ("store.appPageUrl"), behind the parental gate.
    static void DirectlyOpenURL();

    engine::Routine Prepare(bool force);
    engine::Routine Launch();

private:
    static void RegisterStatics();
    inline static engine::Ref<InAppRateUs> instance_;
};

} // namespace wobo
