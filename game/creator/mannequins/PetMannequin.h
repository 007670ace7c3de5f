#pragma once

#include "game/creator/mannequins/IMannequin.h"

#include <string>

namespace wobo {

class CCAssetManagerBase;

// The figure of pets: a four-legged animal with face parts, ears, a tail, a body drawn standing with
// three legs (the sitting body is recorded for the room), head wear, eye wear and a scarf. Only the
// eyebrows can be tinted.
class PetMannequin : public IMannequin {
public:
    PartRenderer eyeBallSwitchable;
    PartRenderer faceSwitchable;
    PartRenderer mouthSwitchable;
    PartRenderer noseSwitchable;
    PartRenderer lEarSwitchable;
    PartRenderer rEarSwitchable;
    PartRenderer eyebrowSwitchable;
    PartRenderer lBackLegSwitchable;
    PartRenderer lForeLegSwitchable;
    PartRenderer rForeLegSwitchable;
    PartRenderer bodySwitchable;
    PartRenderer tailSwitchable;
    PartRenderer headWear;
    PartRenderer neckWear;
    PartRenderer eyeWear;

    std::string headWearGuid;
    std::string eyeWearGuid;
    std::string neckWearGuid;
    std::string bodyIdleGuid;
    std::string bodySitGuid;
    std::string tailGuid;
    std::string lBackLegGuid;
    std::string lForeLegGuid;
    std::string rForeLegGuid;
    std::string eyeGuid;
    std::string faceGuid;
    std::string mouthGuid;
    std::string noseGuid;
    std::string earGuid;
    std::string eyebrowGuid;

    bool ApplyWearableAsset(WearableAsset* asset, CCItemCategoryType category) override;
    bool ApplyColorAsset(WearableAsset* asset, CCItemCategoryType category) override;
    void UpdateWearableAssetColor() override;
    void ApplyRandomAssets(CCAssetManagerBase* assetManager) override;
    void SendAnalyticsEvents() override;

    void ApplyFace(const FaceAsset& asset);
    void ApplyEye(const EyeAsset& asset);
    void ApplyEyebrow(const EyebrowsAsset& asset);
    void ApplyMouth(const MouthAsset& asset);
    void ApplyNose(const NoseAsset& asset);
    void ApplyEyeWear(const EyeWearAsset& asset);
    void ApplyHeadWear(const HeadWearAsset& asset);
    void ApplyTail(const TailAsset& asset);
    void ApplyEar(const EarAsset& asset);
    void ApplyBody(const PetBodyAsset& asset);
    void ApplyScarf(const ScarfAsset& asset);
    void ApplyEyebrowColor(engine::Color color);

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
