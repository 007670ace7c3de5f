#pragma once

#include "engine/object/FieldTraits.h"
#include "game/services/ads/AdPlacements.h"

#include <string>

namespace wobo {

// One ad unit as the editor authors it.
struct AdInfo {
    AdType adType = AdType::Interstitial; // kept for the editor; the lists are per kind
    BannerAdSizeEnum bannerAdSize = BannerAdSizeEnum::Banner;
    int adPosition = 0; // the banner's screen position, for the banner viewer
    AdPlacements placementName = AdPlacements::Default;
    std::string androidAdId;
    std::string iOSAdId;    // kept, not read
    std::string amazonAdId; // kept, not read
    bool loadAtStart = true;

    const std::string& AdID() const { return androidAdId; }
    bool operator==(const AdInfo&) const = default;
};

} // namespace wobo

// An entry as an object of its fields; fields left out keep their defaults.
template <> struct engine::FieldTraits<wobo::AdInfo> {
    static constexpr bool isReference = false;
    static bool Read(const Json& j, wobo::AdInfo& v, FieldContext* ctx, std::string& err) {
        if (!j.is_object()) {
            err = "expected an ad unit object";
            return false;
        }
        wobo::AdInfo read;
        if (!ReadMember(j, "adType", read.adType, ctx, err) || !ReadMember(j, "bannerAdSize", read.bannerAdSize, ctx, err) ||
            !ReadMember(j, "adPosition", read.adPosition, ctx, err) ||
            !ReadMember(j, "placementName", read.placementName, ctx, err) ||
            !ReadMember(j, "androidAdId", read.androidAdId, ctx, err) || !ReadMember(j, "iOSAdId", read.iOSAdId, ctx, err) ||
            !ReadMember(j, "amazonAdId", read.amazonAdId, ctx, err) ||
            !ReadMember(j, "loadAtStart", read.loadAtStart, ctx, err))
            return false;
        v = std::move(read);
        return true;
    }
    static Json Write(const wobo::AdInfo& v) {
        return Json{{"adType", FieldTraits<wobo::AdType>::Write(v.adType)},
                    {"bannerAdSize", FieldTraits<wobo::BannerAdSizeEnum>::Write(v.bannerAdSize)},
                    {"adPosition", v.adPosition},
                    {"placementName", FieldTraits<wobo::AdPlacements>::Write(v.placementName)},
                    {"androidAdId", v.androidAdId},
                    {"iOSAdId", v.iOSAdId},
                    {"amazonAdId", v.amazonAdId},
                    {"loadAtStart", v.loadAtStart}};
    }
};
