#pragma once

#include "game/creator/mannequins/IMannequin.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace wobo {

class CCAssetManagerBase;

// The head every family of figures has: face, eyes, eyebrows, mouth, nose and head wear, each a sprite
// and the GUID last applied to it.
class FaceMannequin : public IMannequin {
public:
    PartRenderer eyeBallSwitchable;
    PartRenderer faceSwitchable;
    PartRenderer mouthSwitchable;
    PartRenderer noseSwitchable;
    PartRenderer eyebrowSwitchable;
    PartRenderer headWear;

    std::string eyeGuid;
    std::string faceGuid;
    std::string mouthGuid;
    std::string noseGuid;
    std::string eyebrowGuid;
    std::string headWearGuid;

    void ApplyFace(const FaceAsset& asset);
    void ApplyEye(const EyeAsset& asset);
    void ApplyEyebrow(const EyebrowsAsset& asset);
    void ApplyMouth(const MouthAsset& asset);
    void ApplyNose(const NoseAsset& asset);
    void ApplyHeadWear(const HeadWearAsset& asset);
    void ApplyEyebrowColor(engine::Color color);

protected:
    // A face part's or the head wear's record shown as ApplyWearableAsset does; nothing for another
    // category.
    std::optional<bool> ApplyFacePart(WearableAsset* asset, CCItemCategoryType category);
    // The face parts of a "skin" node: "mouthHandler", "noseHandler", "eyebrowHandler", "faceHandler" and
    // "eyeHandler".
    void ReadFaceParts(const engine::Json& skin);

    // Both ears of an animal show the record's picture.
    static void ShowEars(const EarAsset& asset, const PartRenderer& left, const PartRenderer& right,
                         std::string& earGuid);
    // The analytics lines of the face: its colour, the eyes, mouth, eyebrows (with their colour when
    // eyebrowColor) and nose.
    void AddFaceLines(std::vector<std::pair<const char*, std::string>>& lines, bool eyebrowColor) const;

    // Shows the record through the family's method for its class; false, logged, for another class.
    template <class Asset, class Self, class Family>
    bool ApplyAs(WearableAsset* asset, CCItemCategoryType category, Self& self, void (Family::*apply)(const Asset&)) {
        Asset* typed = Expect<Asset>(asset, category);
        if (typed)
            (self.*apply)(*typed);
        return typed != nullptr;
    }
};

// The figures of people and newborns: a face, two-part hair that can be tinted and a skin colour.
class HairedMannequin : public FaceMannequin {
public:
    PartRenderer backHair;
    PartRenderer frontHair;
    std::vector<PartRenderer> skinRenderers;

    std::string backHairGuid;
    std::string frontHairGuid;

    engine::Color hairColor = engine::Color::white();
    engine::Color skinColor = engine::Color::white();

    void Init() override;
    // Eyebrow and hair colours and skin tones.
    bool ApplyColorAsset(WearableAsset* asset, CCItemCategoryType category) override;
    void UpdateWearableAssetColor() override;
    void ApplyHair(const HairAsset& asset);
    void ApplyHairColor(engine::Color color);
    void ApplySkinColor(engine::Color color) override;
    using IMannequin::ApplySkinColor;

protected:
    std::vector<PartRenderer>* SkinRendererList() override { return &skinRenderers; }
    // A face part's or the hair's record shown; nothing for any other category.
    std::optional<bool> ApplyHeadPart(WearableAsset* asset, CCItemCategoryType category);
    // The hair of a "skin" node's "hairHandler".
    void ReadHair(const engine::Json& skin);
    // The draws the animal families add to a random look: a face before the eyes, and their ears, horn
    // and tail after the nose.
    virtual void DrawFace(CCAssetManagerBase& assetManager) { (void)assetManager; }
    virtual void DrawAnimalParts(CCAssetManagerBase& assetManager) { (void)assetManager; }
};

} // namespace wobo
