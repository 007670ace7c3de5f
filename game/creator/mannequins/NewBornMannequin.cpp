/*
 * Dresses, randomises, reports, saves and reloads the newborn figures, with the animal newborns
 * adding ears and a horn. Applying a body, ear or horn record both changes what is shown and
 * stores a GUID. Saving writes the stored GUIDs but takes the hair and eyebrow colours from the
 * renderers, so both have to be kept up to date. Loading fills the same GUIDs and renderers from
 * the node.
 */
#include "game/creator/mannequins/NewBornMannequin.h"

#include "game/creator/assets/CharacterAssetManager.h"
#include "game/services/analytics/ParameterName.h"

namespace wobo {

namespace {
using C = CCItemCategoryType;
} // namespace

bool NewBornMannequin::ApplyWearableAsset(WearableAsset* asset, CCItemCategoryType category) {
    // A set result is final even when it is false; only an empty one means the category is no head
    // part and may still be the body.
    if (std::optional<bool> applied = ApplyHeadPart(asset, category))
        return *applied;
    if (category == C::NewBornBody)
        return ApplyAs(asset, category, *this, &NewBornMannequin::ApplyBody);
    return false;
}

// DrawFace and DrawAnimalParts are the steps the animal newborns define for themselves. A draw
// that yields no record leaves that part as it was.
void NewBornMannequin::DrawRandomItems(CCAssetManagerBase& m) {
    DrawFace(m);
    if (auto* a = m.GetRandomWearableAsset<EyeAsset>(C::Eyes, false))
        ApplyEye(*a);
    if (auto* a = m.GetRandomWearableAsset<EyebrowsAsset>(C::Eyebrows, false))
        ApplyEyebrow(*a);
    if (auto* a = m.GetRandomWearableAsset<MouthAsset>(C::Mouth, false))
        ApplyMouth(*a);
    if (auto* a = m.GetRandomWearableAsset<NoseAsset>(C::Nose, false))
        ApplyNose(*a);
    DrawAnimalParts(m);
    if (auto* a = m.GetRandomWearableAsset<HairAsset>(C::Hair, false))
        ApplyHair(*a);
    if (auto* a = m.GetRandomWearableAsset<NewBornBodyAsset>(C::NewBornBody, false))
        ApplyBody(*a);
}

// Parts come first and colours after them, each from a draw of its own, so a part keeps its
// current tint when no colour is drawn.
void NewBornMannequin::ApplyRandomAssets(CCAssetManagerBase* assetManager) {
    if (!assetManager)
        return;
    CCAssetManagerBase& m = *assetManager;
    DrawRandomItems(m);
    if (auto* a = m.GetRandomWearableAsset<HeadWearAsset>(C::HeadWear, true))
        ApplyHeadWear(*a);
    if (auto* c = m.GetRandomColorAsset<ColorAsset>(C::Eyebrows))
        ApplyEyebrowColor(c->color);
    if (auto* c = m.GetRandomColorAsset<ColorAsset>(C::Hair))
        ApplyHairColor(c->color);
    if (auto* c = m.GetRandomColorAsset<ColorAsset>(C::SkinTone, 0, 30))
        ApplySkinColor(c->color);
}

// The body is reported even when empty, as "none", but headwear only when shown. The hair line
// joins sprite and colour: an unset frontHair gives "none_RGBA(1.000, 1.000, 1.000, 1.000)" before
// SendReport adds the type.
void NewBornMannequin::SendAnalyticsEvents() {
    std::vector<std::pair<const char*, std::string>> lines;
    lines.emplace_back(ParameterName::Category_04, SpriteName(bodySwitchable));
    if (Shows(headWear))
        lines.emplace_back(ParameterName::Category_06, SpriteName(headWear));
    AddFaceLines(lines, false);
    lines.emplace_back(ParameterName::Category_13, SpriteName(frontHair) + "_" + ColorText(ColorOf(frontHair)));
    SendReport(lines);
}

// The GUID is stored even if no sprite was found for it, because GetSkinJsonData saves the GUID
// and not the picture.
void NewBornMannequin::ApplyBody(const NewBornBodyAsset& asset) {
    Show(bodySwitchable, GetSprite<engine::Sprite>(asset.bodyGuid));
    bodyGuid = asset.bodyGuid;
}

engine::Json NewBornMannequin::GetWearablesJsonData() {
    engine::Json wearables = engine::Json::object();
    // A head slot never chosen becomes null, while a stored "none" is kept as {"guid": "none"}.
    wearables["headWear"] = GetCharacterCustomizedNode(headWearGuid);
    return wearables;
}

engine::Json NewBornMannequin::GetSkinJsonData() {
    engine::Json skin = engine::Json::object();
    // The front hair's colour is saved for both hair parts.
    skin["hairHandler"] = HairNode(backHairGuid, frontHairGuid, ColorOf(frontHair));
    skin["eyeHandler"] = EyeNode(eyeGuid);
    skin["mouthHandler"] = GetCharacterCustomizedNode(mouthGuid, "mouth");
    skin["noseHandler"] = GetCharacterCustomizedNode(noseGuid, "nose");
    skin["faceHandler"] = GetCharacterCustomizedNode(faceGuid, "face");
    AddEarAndHorn(skin);
    // With a colour the key comes first and the GUID second, the reverse of the calls above. Both
    // are text, so swapped arguments would still compile.
    skin["eyebrowHandler"] = GetCharacterCustomizedNode("eyebrow", eyebrowGuid, ColorOf(eyebrowSwitchable));
    skin["bodyColorHandler"] = GetCharacterCustomizedNode(skinColor);
    skin["bodyHandler"] = GetCharacterCustomizedNode(bodyGuid, "body");
    return skin;
}

void NewBornMannequin::SetWearablesJsonData(const engine::Json& node) {
    // GetSprite only returns the picture here, so Show has to set it; an empty slot thereby takes
    // the headwear off.
    Show(headWear, GetSprite(MemberOf(node, "headWear"), headWearGuid));
}

void NewBornMannequin::SetSkinJsonData(const engine::Json& node) {
    ReadFaceParts(node);
    ReadEarAndHorn(node);
    ReadHair(node);
    // This GetSprite sets the renderer itself, so its result is not needed.
    GetSprite("body", MemberOf(node, "bodyHandler"), bodySwitchable, bodyGuid);
    ApplySkinColor(MemberOf(node, "bodyColorHandler"));
}

// --- animal newborns -----------------------------------------------------------------------------------

bool AnimalNewBornMannequin::ApplyWearableAsset(WearableAsset* asset, CCItemCategoryType category) {
    // Ears and horn are picked out first; other categories get the newborn's answer, including its
    // false for one it lacks.
    if (category == C::Ear)
        return ApplyAs(asset, category, *this, &AnimalNewBornMannequin::ApplyEar);
    if (category == C::Horn)
        return ApplyAs(asset, category, *this, &AnimalNewBornMannequin::ApplyHorn);
    return NewBornMannequin::ApplyWearableAsset(asset, category);
}

// One record dresses both sides, and the single earGuid stands for the pair.
void AnimalNewBornMannequin::ApplyEar(const EarAsset& asset) {
    ShowEars(asset, lEarSwitchable, rEarSwitchable, earGuid);
}

void AnimalNewBornMannequin::ApplyHorn(const HornAsset& asset) {
    Show(hornSwitchable, GetSprite<engine::Sprite>(asset.hornGuid));
    hornGuid = asset.hornGuid;
}

void AnimalNewBornMannequin::DrawFace(CCAssetManagerBase& m) {
    if (auto* a = m.GetRandomWearableAsset<FaceAsset>(C::Face, false))
        ApplyFace(*a);
}

void AnimalNewBornMannequin::DrawAnimalParts(CCAssetManagerBase& m) {
    if (auto* a = m.GetRandomWearableAsset<EarAsset>(C::Ear, false))
        ApplyEar(*a);
    if (auto* a = m.GetRandomWearableAsset<HornAsset>(C::Horn, false))
        ApplyHorn(*a);
}

void AnimalNewBornMannequin::AddEarAndHorn(engine::Json& skin) const {
    skin["earHandler"] = GetCharacterCustomizedNode(earGuid, "ear");
    skin["hornHandler"] = GetCharacterCustomizedNode(hornGuid, "horn");
}

// The ear node is read once per side because each call fills one renderer; both write the same
// text to earGuid.
void AnimalNewBornMannequin::ReadEarAndHorn(const engine::Json& skin) {
    const engine::Json& ear = MemberOf(skin, "earHandler");
    GetSprite("ear", ear, rEarSwitchable, earGuid);
    GetSprite("ear", ear, lEarSwitchable, earGuid);
    GetSprite("horn", MemberOf(skin, "hornHandler"), hornSwitchable, hornGuid);
}

} // namespace wobo
