/*
 * Pairs four ad settings with the string keys that DescribeFields hands to the shared data asset
 * code.
 */
#include "game/services/ads/AdsPreferencesSO.h"

namespace wobo {

void AdsPreferencesSO::DescribeFields(DataAssetFields& fields) {
    fields.Field("useTestAds", useTestAds);
    fields.Field("bannerAdData", bannerAdData);
    fields.Field("interstitialAdData", interstitialAdData);
    fields.Field("rewardedAdData", rewardedAdData);
}

} // namespace wobo
