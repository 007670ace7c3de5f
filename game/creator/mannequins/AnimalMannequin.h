#pragma once

#include "game/creator/mannequins/CharacterMannequin.h"

namespace wobo {

// The figure of standing animals (adult and toddler): everything a person has, plus ears, a horn, a
// tail and a face that can be tinted. A drape and trousers exclude each other.
class AnimalMannequin : public CharacterMannequin {
public:
    PartRenderer lEarSwitchable;
    PartRenderer rEarSwitchable;
    PartRenderer hornSwitchable;
    PartRenderer tailSwitchable;

    std::string earGuid;
    std::string hornGuid;
    std::string tailGuid;

    void Init() override;
    bool ApplyWearableAsset(WearableAsset* asset, CCItemCategoryType category) override;
    bool ApplyColorAsset(WearableAsset* asset, CCItemCategoryType category) override;

    void ApplyPant(const PantAsset& asset) override;
    void ApplyDrape(const DrapeAsset& asset) override;
    void ApplyTail(const TailAsset& asset);
    void ApplyEar(const EarAsset& asset);
    void ApplyHorn(const HornAsset& asset);
    void ApplyFaceColor(engine::Color color);

protected:
    engine::Json GetSkinJsonData() override;
    void SetSkinJsonData(const engine::Json& node) override;
    void DrawFace(CCAssetManagerBase& assetManager) override;
    void DrawAnimalParts(CCAssetManagerBase& assetManager) override;
};

} // namespace wobo
