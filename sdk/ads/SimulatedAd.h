#pragma once

#include "engine/object/Event.h"
#include "engine/object/Ref.h"
#include "sdk/ads/AdOverlay.h"
#include "sdk/ads/AdTypes.h"
#include "sdk/ads/FullScreenAd.h"

#include <memory>
#include <string>

namespace sdk {

// What the simulated network's full-screen ads share: their unit and response id, their events, and
// putting up and taking down their overlay. All events arrive on the main thread, never inside the
// call that caused them.
class SimulatedAd : public FullScreenAd {
public:
    const std::string& adUnitId() const { return unit_; }
    std::string GetResponseInfo() const;
    bool isShowing() const { return showing_; }

    engine::Event<AdValue> OnAdPaid;
    engine::Event<> OnAdImpressionRecorded;
    engine::Event<> OnAdClicked;
    engine::Event<> OnAdFullScreenContentOpened;
    engine::Event<> OnAdFullScreenContentClosed;
    engine::Event<AdError> OnAdFullScreenContentFailed;

    void NotifyClicked() override;

protected:
    SimulatedAd(std::string unit, std::string responseId);

    // Reports on the next frame that a showing could not be made.
    static void PostShowFailed(std::weak_ptr<SimulatedAd> ad, AdError error);
    // Marks it shown, puts up its overlay and reports on the next frame that it opened, made an
    // impression and was paid for ("<paidKey>.paidValueMicros").
    void PutUp(const std::shared_ptr<SimulatedAd>& self, float countdownSeconds, const char* rootName, bool closesEarly,
               const std::string& paidKey);
    // Forgets the handlers and takes the overlay down without a close event.
    void TakeDown();
    // The overlay has closed; false when it was not showing. The close event is the caller's.
    bool EndShowing();

    std::string unit_;
    std::string responseId_;
    bool shown_ = false;
    bool showing_ = false;
    bool destroyed_ = false;
    engine::Ref<AdOverlay> overlay_;
};

} // namespace sdk
