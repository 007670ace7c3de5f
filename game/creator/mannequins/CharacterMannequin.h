#pragma once

#include "game/creator/mannequins/FaceMannequin.h"

#include <string>
#include <vector>

namespace wobo {

class CCAssetManagerBase;

// The figure of people (adult, toddler, old): face parts, a beard, two-part hair, clothes of seven body
// sprites kept in a custom body-wear file, shoes, head and eye wear and a skin colour.
class CharacterMannequin : public HairedMannequin {
public:
    PartRenderer rHandSwitchable;
    PartRenderer lHandSwitchable;
    PartRenderer shirtSwitchable;
    PartRenderer lowerBodySwitchable;
    PartRenderer drapeSwitchable;
    PartRenderer rLegSwitchable;
    PartRenderer lLegSwitchable;
    PartRenderer lShoe;
    PartRenderer rShoe;
    PartRenderer eyeWear;
    PartRenderer beardSwitchable;

    // The GUID last applied to each part.
    std::string eyeWearGuid;
    std::string footWearGuid;
    std::string beardGuid;

    // The body-wear record: the clothes as a user-made body-wear file.
    // The name of the last dress applied, for the analytics.
    std::string bodyWearParameterValue;
    // The in-room body-wear template the clothes are based on: the template's own (set on it) until a
    // catalogue or a body-wear file names another.
    std::string bodyWearPrefabGuid;
    // "BodyWear/<guid>", fixed at the first save or taken from the file read.
    std::string bodyWearCustomizedGuid;
    // The body-wear file's content being built.
    engine::Json bodyWearCustomizedData;

    const std::string& BodyWearPreferredGuid() const {
        return bodyWearCustomizedGuid.empty() ? bodyWearPrefabGuid : bodyWearCustomizedGuid;
    }
    // The record, made with "PreferredGuid" on first use.
    engine::Json& BodyWearCustomizedData();

    bool ApplyWearableAsset(WearableAsset* asset, CCItemCategoryType category) override;
    bool ApplyColorAsset(WearableAsset* asset, CCItemCategoryType category) override;
    void UpdateWearableAssetColor() override;
    void ApplyRandomAssets(CCAssetManagerBase* assetManager) override;
    void SetMannequinData(CCAssetManagerBase* assetManager) override;
    void ResetCharacter() override;
    void SendAnalyticsEvents() override;

    // The parts, as the creator panel applies them.
    void ApplyBeard(const BeardAsset& asset);
    void ApplyShirt(const ShirtAsset& asset);
    virtual void ApplyPant(const PantAsset& asset);
    void ApplyBodyWear(const DressUpAsset& asset);
    virtual void ApplyDrape(const DrapeAsset& asset);
    void ApplyFootWear(const FootWearAsset& asset);
    void ApplyEyeWear(const EyeWearAsset& asset);

    void ApplyBeardColor(engine::Color color);

    // From a saved wear slot: the footwear template's two shoe pictures.
    void ApplyFootWear(const engine::Json& slot);
    // From a saved wear slot: the clothes of the body-wear file it names. Only "BodyWear/" followed by a
    // GUID is read (the path is later deleted on a reset); anything else is logged and changes nothing.
    // Such a path whose file is missing is kept for the next save; a file naming no template leaves the
    // figure's own.
    void ApplyBodyWear(const engine::Json& slot);
    // Records guid under key and shows it on the renderer; "none" clears it, "" changes nothing.
    std::shared_ptr<engine::Sprite> GetBodyWearSprite(const char* key, const std::string& guid,
                                                      const PartRenderer& renderer);
    // Writes the body-wear file, making its path up on the first save (never over another file); nothing
    // without a clothes template.
    void SaveCustomBodyWear();

protected:
    engine::Json GetWearablesJsonData() override;
    engine::Json GetSkinJsonData() override;
    void SetWearablesJsonData(const engine::Json& node) override;
    void SetSkinJsonData(const engine::Json& node) override;
    void BeforeBuildingNode() override { SaveCustomBodyWear(); }

    engine::Json GetHairCustomizedNode() const;
    engine::Json GetEyeCustomizedNode() const;
    // The item draws of a random look before head and eye wear.
    void DrawRandomItems(CCAssetManagerBase& assetManager);
    // The analytics lines shared with the standing animals.
    std::vector<std::pair<const char*, std::string>> ReportLines() const;
};

} // namespace wobo
