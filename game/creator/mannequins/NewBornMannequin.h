#pragma once

#include "game/creator/mannequins/IMannequin.h"

#include <string>
#include <vector>

namespace wobo {

class CCAssetManagerBase;

// The figure of human newborns: face parts, two-part hair, a body sprite with its outfit, head wear and
// a skin colour. Newborns have no clothes file, no shoes and no eye wear.
class NewBornMannequin : public IMannequin {
public:
    PartRenderer backHair;
    PartRenderer frontHair;
    PartRenderer eyeBallSwitchable;
    PartRenderer faceSwitchable;
    PartRenderer mouthSwitchable;
    PartRenderer noseSwitchable;
    PartRenderer eyebrowSwitchable;
    PartRenderer bodySwitchable;
    PartRenderer headWear;
    std::vector<PartRenderer> skinRenderers;

    std::string backHairGuid;
    std::string frontHairGuid;
    std::string eyeGuid;
    std::string faceGuid;
    std::string mouthGuid;
    std::string noseGuid;
    std::string eyebrowGuid;
    std::string bodyGuid;
    std::string headWearGuid;

    engine::Color hairColor = engine::Color::white();
    engine::Color skinColor = engine::Color::white();

    void Init() override;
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
    void ApplyHair(const HairAsset& asset);
    void ApplyHeadWear(const HeadWearAsset& asset);
    void ApplyBody(const NewBornBodyAsset& asset);

    void ApplyHairColor(engine::Color color);
    void ApplyEyebrowColor(engine::Color color);
    void ApplySkinColor(engine::Color color) override;
    using IMannequin::ApplySkinColor;

protected:
    engine::Json GetWearablesJsonData() override;
    engine::Json GetSkinJsonData() override;
    void SetWearablesJsonData(const engine::Json& node) override;
    void SetSkinJsonData(const engine::Json& node) override;
    std::vector<PartRenderer>* SkinRendererList() override { return &skinRenderers; }

    // The item draws of a random look before the head wear.
    virtual void DrawRandomItems(CCAssetManagerBase& assetManager);
    // The ear and horn nodes of animal newborns, written after the face; none for human ones.
    virtual void AddEarAndHorn(engine::Json& skin) const { (void)skin; }
    virtual void ReadEarAndHorn(const engine::Json& skin) { (void)skin; }
};

// The figure of animal newborns: a newborn with ears and a horn, whose random look draws a face.
class AnimalNewBornMannequin : public NewBornMannequin {
public:
    PartRenderer lEarSwitchable;
    PartRenderer rEarSwitchable;
    PartRenderer hornSwitchable;

    std::string earGuid;
    std::string hornGuid;

    bool ApplyWearableAsset(WearableAsset* asset, CCItemCategoryType category) override;
    void ApplyEar(const EarAsset& asset);
    void ApplyHorn(const HornAsset& asset);

protected:
    void DrawRandomItems(CCAssetManagerBase& assetManager) override;
    void AddEarAndHorn(engine::Json& skin) const override;
    void ReadEarAndHorn(const engine::Json& skin) override;
};

} // namespace wobo
