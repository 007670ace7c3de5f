#pragma once

#include "game/core/util/DataAsset.h"
#include "game/services/ads/AdInfo.h"

#include <vector>

namespace wobo {

// The ad units of the game and the switch to the network's test units.
class AdsPreferencesSO : public DataAsset {
public:
    static constexpr const char* kTypeName = "AdsPreferencesSO";
    const char* TypeName() const override { return kTypeName; }

    bool useTestAds = false;
    std::vector<AdInfo> bannerAdData;
    std::vector<AdInfo> interstitialAdData;
    std::vector<AdInfo> rewardedAdData;

protected:
    void DescribeFields(DataAssetFields& fields) override;
};

} // namespace wobo
