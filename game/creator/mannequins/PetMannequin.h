#pragma once

#include "game/creator/mannequins/FaceMannequin.h"

#include <string>

namespace wobo {

class CCAssetManagerBase;

// The figure of pets: a four-legged animal with face parts, ears, a tail, a body drawn standing with
// three legs (the sitting body is recorded for the room), head wear, eye wear and a scarf. Only the
// eyebrows can be tinted.
class PetMannequin : public FaceMannequin {
public:
    PartRenderer lEarSwitchable;
    PartRenderer rEarSwitchable;
    PartRenderer lBackLegSwitchable;
    PartRenderer lForeLegSwitchable;
    PartRenderer rForeLegSwitchable;
    PartRenderer bodySwitchable;
    PartRenderer tailSwitchable;
    PartRenderer neckWear;
    PartRenderer eyeWear;

    std::string eyeWearGuid;
    std::string neckWearGuid;
    std::string bodyIdleGuid;
    std::string bodySitGuid;
    std::string tailGuid;
    std::string lBackLegGuid;
    std::string lForeLegGuid;
    std::string rForeLegGuid;
    std::string earGuid;

    bool ApplyWearableAsset(WearableAsset* asset, CCItemCategoryType category) override;
    bool ApplyColorAsset(WearableAsset* asset, CCItemCategoryType category) override;
    void UpdateWearableAssetColor() override;
    void ApplyRandomAssets(CCAssetManagerBase* assetManager) override;
    void SendAnalyticsEvents() override;

    void ApplyEyeWear(const EyeWearAsset& asset);
    void ApplyTail(const TailAsset& asset);
    void ApplyEar(const EarAsset& asset);
    void ApplyBody(const PetBodyAsset& asset);
    void ApplyScarf(const ScarfAsset& asset);

    // {"idle", "sit", "lBackLeg", "lForeLeg", "rForeLeg"}, each null when never set.
    engine::Json GetCharacterBodyNode() const;
    void GetBodySprites(const engine::Json& node);

protected:
    engine::Json GetWearablesJsonData() override;
    engine::Json GetSkinJsonData() override;
    void SetWearablesJsonData(const engine::Json& node) override;
    void SetSkinJsonData(const engine::Json& node) override;
};

} // namespace wobo
