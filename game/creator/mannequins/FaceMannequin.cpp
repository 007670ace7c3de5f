/*
 * Applies the head, hair and skin parts that the figure families share, from catalogue records and
 * from saved "skin" nodes. Each Apply method shows a sprite and keeps the GUID that a later save
 * writes. ApplyHeadPart tries the hair and then passes on to ApplyFacePart; both return an empty
 * optional for categories they do not know, so a subclass can go on with its own. Hair and skin
 * colours are also kept in fields, because later pieces and the save need them apart from the
 * sprites.
 */
#include "game/creator/mannequins/FaceMannequin.h"

#include "game/services/analytics/ParameterName.h"

namespace wobo {

namespace {
using C = CCItemCategoryType;
} // namespace

void FaceMannequin::ApplyFace(const FaceAsset& asset) {
    Show(faceSwitchable, GetSprite<engine::Sprite>(asset.faceGuid));
    faceGuid = asset.faceGuid;
}

void FaceMannequin::ApplyEye(const EyeAsset& asset) {
    Show(eyeBallSwitchable, GetSprite<engine::Sprite>(asset.eyeBallGuid));
    eyeGuid = asset.eyeBallGuid;
}

void FaceMannequin::ApplyEyebrow(const EyebrowsAsset& asset) {
    Show(eyebrowSwitchable, GetSprite<engine::Sprite>(asset.eyebrowGuid));
    eyebrowGuid = asset.eyebrowGuid;
}

void FaceMannequin::ApplyMouth(const MouthAsset& asset) {
    Show(mouthSwitchable, GetSprite<engine::Sprite>(asset.mouthGuid));
    mouthGuid = asset.mouthGuid;
}

void FaceMannequin::ApplyNose(const NoseAsset& asset) {
    Show(noseSwitchable, GetSprite<engine::Sprite>(asset.noseGuid));
    noseGuid = asset.noseGuid;
}

void FaceMannequin::ApplyHeadWear(const HeadWearAsset& asset) {
    Show(headWear, GetWornSprite(asset.headWearGuid));
    headWearGuid = asset.headWearGuid;
}

void FaceMannequin::ApplyEyebrowColor(engine::Color color) {
    Tint(eyebrowSwitchable, color);
}

// A caller has to tell the empty optional from false: the first means another family method may
// take the category, the second that a face record was refused.
std::optional<bool> FaceMannequin::ApplyFacePart(WearableAsset* asset, CCItemCategoryType category) {
    switch (category) {
    case C::Face:
        return ApplyAs(asset, category, *this, &FaceMannequin::ApplyFace);
    case C::Eyes:
        return ApplyAs(asset, category, *this, &FaceMannequin::ApplyEye);
    case C::Eyebrows:
        return ApplyAs(asset, category, *this, &FaceMannequin::ApplyEyebrow);
    case C::Mouth:
        return ApplyAs(asset, category, *this, &FaceMannequin::ApplyMouth);
    case C::Nose:
        return ApplyAs(asset, category, *this, &FaceMannequin::ApplyNose);
    case C::HeadWear:
        return ApplyAs(asset, category, *this, &FaceMannequin::ApplyHeadWear);
    default:
        return std::nullopt;
    }
}

// One picture serves both ears. The renderers and the GUID field are handed in because the ears
// belong to the animal classes and not to the face.
void FaceMannequin::ShowEars(const EarAsset& asset, const PartRenderer& left, const PartRenderer& right,
                             std::string& earGuid) {
    std::shared_ptr<engine::Sprite> ear = GetSprite<engine::Sprite>(asset.earGuid);
    Show(left, ear);
    Show(right, ear);
    earGuid = asset.earGuid;
}

// Unlike the optional clothes lines, these five are added without asking whether the part is
// shown. The face is reported by its colour and not by its sprite name.
void FaceMannequin::AddFaceLines(std::vector<std::pair<const char*, std::string>>& lines, bool eyebrowColor) const {
    lines.emplace_back(ParameterName::Category_08, ColorText(ColorOf(faceSwitchable)));
    lines.emplace_back(ParameterName::Category_09, SpriteName(eyeBallSwitchable));
    lines.emplace_back(ParameterName::Category_10, SpriteName(mouthSwitchable));
    lines.emplace_back(ParameterName::Category_11,
                       eyebrowColor ? SpriteName(eyebrowSwitchable) + "_" + ColorText(ColorOf(eyebrowSwitchable))
                                    : SpriteName(eyebrowSwitchable));
    lines.emplace_back(ParameterName::Category_12, SpriteName(noseSwitchable));
}

void FaceMannequin::ReadFaceParts(const engine::Json& skin) {
    GetSprite("mouth", MemberOf(skin, "mouthHandler"), mouthSwitchable, mouthGuid);
    GetSprite("nose", MemberOf(skin, "noseHandler"), noseSwitchable, noseGuid);
    GetSprite("eyebrow", MemberOf(skin, "eyebrowHandler"), eyebrowSwitchable, eyebrowGuid);
    GetSprite("face", MemberOf(skin, "faceHandler"), faceSwitchable, faceGuid);
    // The eyes are the exception in naming: the text key is "eyeBall" inside "eyeHandler", where
    // the other parts use the handler's own word.
    GetSprite("eyeBall", MemberOf(skin, "eyeHandler"), eyeBallSwitchable, eyeGuid);
}

// --- people and newborns ---------------------------------------------------------------------------------

void HairedMannequin::Init() {
    // Takes the starting colours from the sprites, so the renderers have to be set before Init
    // runs. Otherwise ApplyHair and the save would not start from the figure's own colours.
    hairColor = ColorOf(frontHair);
    skinColor = ColorOf(faceSwitchable);
}

bool HairedMannequin::ApplyColorAsset(WearableAsset* asset, CCItemCategoryType category) {
    // Tested before ExpectColor, so a category that is not handled here returns false without its
    // record being looked at.
    if (category != C::Eyebrows && category != C::Hair && category != C::SkinTone)
        return false;
    const ColorAsset* record = ExpectColor(asset, category);
    if (!record)
        return false;
    const engine::Color c = record->color;
    if (category == C::Eyebrows) {
        EyebrowsAsset::SetAppliedColor(c);
        ApplyEyebrowColor(c);
    } else if (category == C::Hair) {
        HairAsset::SetAppliedColor(c);
        ApplyHairColor(c);
    } else {
        // The skin tone goes to the figure alone; no asset class is told of it here.
        ApplySkinColor(c);
    }
    return true;
}

void HairedMannequin::UpdateWearableAssetColor() {
    HairAsset::SetAppliedColor(ColorOf(frontHair));
    EyebrowsAsset::SetAppliedColor(ColorOf(eyebrowSwitchable));
}

void HairedMannequin::ApplyHair(const HairAsset& asset) {
    // Hair with a fixed colour gets white, and hairColor is left untouched. If the figure's hair
    // is brown, such a piece shows its own colours, and the next editable piece turns brown again.
    const engine::Color tint = asset.canEditColor ? hairColor : engine::Color::white();
    Tint(backHair, tint);
    Tint(frontHair, tint);
    Show(backHair, GetSprite<engine::Sprite>(asset.backHairGuid));
    Show(frontHair, GetSprite<engine::Sprite>(asset.foreHairGuid));
    backHairGuid = asset.backHairGuid;
    frontHairGuid = asset.foreHairGuid;
}

void HairedMannequin::ApplyHairColor(engine::Color color) {
    // Remembered so that ApplyHair can tint a piece chosen later.
    hairColor = color;
    Tint(backHair, color);
    Tint(frontHair, color);
}

void HairedMannequin::ApplySkinColor(engine::Color color) {
    skinColor = color;
    // The qualified name is needed: a plain call would come back to this override and not end.
    IMannequin::ApplySkinColor(color);
}

std::optional<bool> HairedMannequin::ApplyHeadPart(WearableAsset* asset, CCItemCategoryType category) {
    if (category == C::Hair)
        return ApplyAs(asset, category, *this, &HairedMannequin::ApplyHair);
    return ApplyFacePart(asset, category);
}

void HairedMannequin::ReadHair(const engine::Json& skin) {
    // Both halves of the hair share one handler and are told apart by their keys.
    const engine::Json& hair = MemberOf(skin, "hairHandler");
    GetSprite("backHair", hair, backHair, backHairGuid);
    GetSprite("foreHair", hair, frontHair, frontHairGuid);
}

} // namespace wobo
