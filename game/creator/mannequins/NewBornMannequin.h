#pragma once

#include "game/creator/mannequins/FaceMannequin.h"

#include <string>
#include <vector>

namespace wobo {

class CCAssetManagerBase;

// The figure of human newborns: face parts, two-part hair, a body sprite with its outfit, head wear and
// a skin colour. Newborns have no clothes file, no shoes and no eye wear.
class NewBornMannequin : public HairedMannequin {
public:
    PartRenderer bodySwitchable;

    std::string bodyGuid;


    bool ApplyWearableAsset(WearableAsset* asset, CCItemCategoryType category) override;
    void ApplyRandomAssets(CCAssetManagerBase* assetManager) override;
    void SendAnalyticsEvents() override;

    void ApplyBody(const NewBornBodyAsset& asset);


protected:
    engine::Json GetWearablesJsonData() override;
    engine::Json GetSkinJsonData() override;
    void SetWearablesJsonData(const engine::Json& node) override;
    void SetSkinJsonData(const engine::Json& node) override;

    // The item draws of a random look before the head wear.
    void DrawRandomItems(CCAssetManagerBase& assetManager);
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
    void DrawFace(CCAssetManagerBase& assetManager) override;
    void DrawAnimalParts(CCAssetManagerBase& assetManager) override;
    void AddEarAndHorn(engine::Json& skin) const override;
    void ReadEarAndHorn(const engine::Json& skin) override;
};

} // namespace wobo
