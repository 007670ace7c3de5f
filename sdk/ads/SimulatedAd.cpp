/*
 * Carries a full-screen ad through its showing: PutUp claims the screen and opens the overlay, and
 * EndShowing or TakeDown gives the screen back. Once set, shown_ and destroyed_ stay set, while
 * showing_ falls when the showing ends. Posted tasks hold weak pointers and test the flags again,
 * because the ad may be closed, destroyed or freed before they run.
 */
#include "sdk/ads/SimulatedAd.h"

#include "sdk/MainThread.h"
#include "sdk/ads/SimulatedNetwork.h"

namespace sdk {

SimulatedAd::SimulatedAd(std::string unit, std::string responseId)
    : unit_(std::move(unit)), responseId_(std::move(responseId)) {}

std::string SimulatedAd::GetResponseInfo() const {
    return "{ResponseId: " + responseId_ + ", Unit: " + unit_ + ", Adapter: SimulatedNetwork}";
}

void SimulatedAd::NotifyClicked() {
    if (!destroyed_)
        OnAdClicked.Raise();
}

void SimulatedAd::PostShowFailed(std::weak_ptr<SimulatedAd> ad, AdError error) {
    MainThread::Post([ad = std::move(ad), error = std::move(error)] {
        if (auto live = ad.lock(); live && !live->destroyed_)
            live->OnAdFullScreenContentFailed.Raise(error);
    });
}

void SimulatedAd::PutUp(const std::shared_ptr<SimulatedAd>& self, float countdownSeconds, const char* rootName,
                        bool closesEarly, const std::string& paidKey) {
    shown_ = true;
    showing_ = true;
    FullScreenAd::SetOnScreen(self);
    overlay_ = AdOverlay::Open(self, countdownSeconds, rootName, closesEarly);
    MainThread::Post([weak = std::weak_ptr<SimulatedAd>(self), paidKey] {
        // An ad closed before this task runs reports no opening, impression or payment. The locked
        // pointer keeps the ad alive through all three events, even if a handler lets go of it.
        auto ad = weak.lock();
        if (!ad || ad->destroyed_ || !ad->showing_)
            return;
        ad->OnAdFullScreenContentOpened.Raise();
        ad->OnAdImpressionRecorded.Raise();
        ad->OnAdPaid.Raise(SimulatedNetwork::PaidValue(paidKey));
    });
}

void SimulatedAd::TakeDown() {
    destroyed_ = true;
    OnAdPaid.Clear();
    OnAdImpressionRecorded.Clear();
    OnAdClicked.Clear();
    OnAdFullScreenContentOpened.Clear();
    OnAdFullScreenContentClosed.Clear();
    OnAdFullScreenContentFailed.Clear();
    if (AdOverlay* overlay = overlay_.Get())
        overlay->Close(false);
    // Tested after the overlay closes, so the screen is not left twice if closing has already
    // ended the showing.
    if (showing_) {
        showing_ = false;
        FullScreenAd::LeaveScreen(this);
    }
}

bool SimulatedAd::EndShowing() {
    if (!showing_)
        return false;
    showing_ = false;
    FullScreenAd::LeaveScreen(this);
    overlay_.Reset();
    return true;
}

} // namespace sdk
