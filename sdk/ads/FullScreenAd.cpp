/*
 * Remembers which ad is on screen through a weak reference, so an ad that its owners let go
 * empties the slot by itself.
 */
#include "sdk/ads/FullScreenAd.h"

#include "engine/base/Statics.h"

namespace sdk {

namespace {
std::weak_ptr<FullScreenAd>& Slot() {
    static std::weak_ptr<FullScreenAd> onScreen;
    engine::Statics::Register(&onScreen, [] { onScreen.reset(); });
    return onScreen;
}
} // namespace

FullScreenAd* FullScreenAd::OnScreen() {
    return Slot().lock().get();
}

void FullScreenAd::SetOnScreen(const std::shared_ptr<FullScreenAd>& ad) {
    Slot() = ad;
}

void FullScreenAd::LeaveScreen(const FullScreenAd* ad) {
    // An ad that leaves late cannot clear a newer ad's place.
    if (OnScreen() == ad)
        Slot().reset();
}

} // namespace sdk
