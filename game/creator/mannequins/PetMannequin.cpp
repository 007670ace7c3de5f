/*
 * Dresses a pet figure from wearable assets, saves its look as JSON and restores it. An asset
 * arrives through ApplyWearableAsset or a random draw, and both routes end in the same Apply
 * methods, which show sprites on the renderers and record the guids that belong to them. Saving
 * works from those guids plus the tints of the eyebrow and ear renderers; loading refills
 * renderers and guids from the same JSON keys. A renderer and its guid therefore have to change
 * together, or the saved look would differ from the one on screen.
 */
#include "game/creator/mannequins/PetMannequin.h"

#include "game/creator/assets/CharacterAssetManager.h"
#include "game/services/analytics/ParameterName.h"

namespace wobo {

namespace {
using C = CCItemCategoryType;

// A default-made Json is null, so a part that was not set is written as null and not as an empty
// string.
engine::Json GuidOrNull(const std::string& guid) {
    return guid.empty() ? engine::Json() : engine::Json(guid);
}
} // namespace

bool PetMannequin::ApplyWearableAsset(WearableAsset* asset, CCItemCategoryType category) {
    // An empty optional means the category is no face part and the switch may try it. A held false
    // is a final answer: the category was a face part but was not applied, so it must not fall
    // through.
    if (std::optional<bool> applied = ApplyFacePart(asset, category))
        return *applied;
    switch (category) {
    case C::EyeWear:
        return ApplyAs(asset, category, *this, &PetMannequin::ApplyEyeWear);
    case C::Tail:
        return ApplyAs(asset, category, *this, &PetMannequin::ApplyTail);
    case C::Ear:
        return ApplyAs(asset, category, *this, &PetMannequin::ApplyEar);
    case C::PetBody:
        return ApplyAs(asset, category, *this, &PetMannequin::ApplyBody);
    case C::Scarf:
        return ApplyAs(asset, category, *this, &PetMannequin::ApplyScarf);
    default:
        return false;
    }
}

bool PetMannequin::ApplyColorAsset(WearableAsset* asset, CCItemCategoryType category) {
    if (category != C::Eyebrows)
        return false;
    const ColorAsset* record = ExpectColor(asset, category);
    if (!record)
        return false;
    // The static colour on EyebrowsAsset belongs to no single figure, so it is set along with this
    // pet's own renderer to keep the two equal.
    EyebrowsAsset::SetAppliedColor(record->color);
    ApplyEyebrowColor(record->color);
    return true;
}

void PetMannequin::UpdateWearableAssetColor() {
    // Works in the opposite direction to ApplyColorAsset: the tint the eyebrows already have
    // becomes the shared colour, and the pet itself stays as it is.
    EyebrowsAsset::SetAppliedColor(ColorOf(eyebrowSwitchable));
}

void PetMannequin::ApplyRandomAssets(CCAssetManagerBase* assetManager) {
    if (!assetManager)
        return;
    CCAssetManagerBase& m = *assetManager;
    // A draw that yields null skips its part, which then keeps its former sprite and guid. The
    // flag is true for head wear, eye wear and the scarf, the things a pet wears, and false for
    // the parts of its body.
    if (auto* a = m.GetRandomWearableAsset<FaceAsset>(C::Face, false))
        ApplyFace(*a);
    if (auto* a = m.GetRandomWearableAsset<EarAsset>(C::Ear, false))
        ApplyEar(*a);
    if (auto* a = m.GetRandomWearableAsset<EyeAsset>(C::Eyes, false))
        ApplyEye(*a);
    if (auto* a = m.GetRandomWearableAsset<NoseAsset>(C::Nose, false))
        ApplyNose(*a);
    if (auto* a = m.GetRandomWearableAsset<MouthAsset>(C::Mouth, false))
        ApplyMouth(*a);
    if (auto* a = m.GetRandomWearableAsset<EyebrowsAsset>(C::Eyebrows, false))
        ApplyEyebrow(*a);
    if (auto* a = m.GetRandomWearableAsset<PetBodyAsset>(C::PetBody, false))
        ApplyBody(*a);
    if (auto* a = m.GetRandomWearableAsset<HeadWearAsset>(C::HeadWear, true))
        ApplyHeadWear(*a);
    if (auto* a = m.GetRandomWearableAsset<EyeWearAsset>(C::EyeWear, true))
        ApplyEyeWear(*a);
    if (auto* a = m.GetRandomWearableAsset<TailAsset>(C::Tail, false))
        ApplyTail(*a);
    if (auto* a = m.GetRandomWearableAsset<ScarfAsset>(C::Scarf, true))
        ApplyScarf(*a);
    // The tint is drawn separately from the eyebrow shape and comes after it, so it lands on the
    // newly chosen sprite.
    if (auto* c = m.GetRandomColorAsset<ColorAsset>(C::Eyebrows))
        ApplyEyebrowColor(c->color);
}

void PetMannequin::SendAnalyticsEvents() {
    std::vector<std::pair<const char*, std::string>> lines;
    // Worn items are listed only while shown; ears, tail and body are listed without that test. A
    // pet wearing just a scarf thus gives Category_15, the face lines, then 16, 17 and 18.
    if (Shows(headWear))
        lines.emplace_back(ParameterName::Category_06, SpriteName(headWear));
    if (Shows(eyeWear))
        lines.emplace_back(ParameterName::Category_07, SpriteName(eyeWear));
    if (Shows(neckWear))
        lines.emplace_back(ParameterName::Category_15, SpriteName(neckWear));
    AddFaceLines(lines, true);
    // One line stands for the pair, because ApplyEar dresses both ears from a single asset.
    lines.emplace_back(ParameterName::Category_16, SpriteName(rEarSwitchable));
    lines.emplace_back(ParameterName::Category_17, SpriteName(tailSwitchable));
    lines.emplace_back(ParameterName::Category_18, SpriteName(bodySwitchable));
    SendReport(lines);
}

void PetMannequin::ApplyEyeWear(const EyeWearAsset& asset) {
    Show(eyeWear, GetWornSprite(asset.eyeWearGuid));
    eyeWearGuid = asset.eyeWearGuid;
}

void PetMannequin::ApplyTail(const TailAsset& asset) {
    Show(tailSwitchable, GetSprite<engine::Sprite>(asset.tailGuid));
    tailGuid = asset.tailGuid;
}

void PetMannequin::ApplyEar(const EarAsset& asset) {
    ShowEars(asset, lEarSwitchable, rEarSwitchable, earGuid);
}

void PetMannequin::ApplyBody(const PetBodyAsset& asset) {
    // Four sprites are shown but five guids are kept. The sitting body has no renderer, so its
    // guid is stored just to be saved under "sit".
    Show(bodySwitchable, GetSprite<engine::Sprite>(asset.bodyIdleGuid));
    Show(lBackLegSwitchable, GetSprite<engine::Sprite>(asset.leftBackLegGuid));
    Show(lForeLegSwitchable, GetSprite<engine::Sprite>(asset.leftForeLegGuid));
    Show(rForeLegSwitchable, GetSprite<engine::Sprite>(asset.rightForeLegGuid));
    bodyIdleGuid = asset.bodyIdleGuid;
    bodySitGuid = asset.bodySitGuid;
    lBackLegGuid = asset.leftBackLegGuid;
    lForeLegGuid = asset.leftForeLegGuid;
    rForeLegGuid = asset.rightForeLegGuid;
}

void PetMannequin::ApplyScarf(const ScarfAsset& asset) {
    Show(neckWear, GetSprite<engine::Sprite>(asset.scarfGuid));
    neckWearGuid = asset.scarfGuid;
}

engine::Json PetMannequin::GetCharacterBodyNode() const {
    engine::Json body = engine::Json::object();
    // GetBodySprites reads these same five keys, so a key renamed here has to be renamed there
    // too, or saved bodies lose that part.
    body["idle"] = GuidOrNull(bodyIdleGuid);
    body["sit"] = GuidOrNull(bodySitGuid);
    body["lBackLeg"] = GuidOrNull(lBackLegGuid);
    body["lForeLeg"] = GuidOrNull(lForeLegGuid);
    body["rForeLeg"] = GuidOrNull(rForeLegGuid);
    return body;
}

void PetMannequin::GetBodySprites(const engine::Json& node) {
    GetSprite("idle", node, bodySwitchable, bodyIdleGuid);
    GetSprite("lBackLeg", node, lBackLegSwitchable, lBackLegGuid);
    GetSprite("lForeLeg", node, lForeLegSwitchable, lForeLegGuid);
    GetSprite("rForeLeg", node, rForeLegSwitchable, rForeLegGuid);
    // Only the text is read here, since no renderer needs a sitting sprite. Without this line,
    // loading a pet and saving it again would lose the guid.
    bodySitGuid = TextOf(node, "sit");
}

engine::Json PetMannequin::GetWearablesJsonData() {
    engine::Json wearables = engine::Json::object();
    wearables["headWear"] = GetCharacterCustomizedNode(headWearGuid);
    wearables["eyeWear"] = GetCharacterCustomizedNode(eyeWearGuid);
    wearables["scarf"] = GetCharacterCustomizedNode(neckWearGuid);
    return wearables;
}

engine::Json PetMannequin::GetSkinJsonData() {
    engine::Json skin = engine::Json::object();
    skin["faceHandler"] = GetCharacterCustomizedNode(faceGuid, "face");
    skin["eyeHandler"] = GetCharacterCustomizedNode(eyeGuid, "eyeBall");
    skin["mouthHandler"] = GetCharacterCustomizedNode(mouthGuid, "mouth");
    skin["noseHandler"] = GetCharacterCustomizedNode(noseGuid, "nose");
    skin["tailHandler"] = GetCharacterCustomizedNode(tailGuid, "tail");
    // The coloured form takes the key first and the guid second, the reverse of the calls above.
    // Both are text, so a swap is easy to miss.
    skin["eyebrowHandler"] = GetCharacterCustomizedNode("eyebrow", eyebrowGuid, ColorOf(eyebrowSwitchable));
    // The left ear's tint is saved for both ears.
    skin["earHandler"] = GetCharacterCustomizedNode("ear", earGuid, ColorOf(lEarSwitchable));
    skin["bodyHandler"] = GetCharacterBodyNode();
    return skin;
}

void PetMannequin::SetWearablesJsonData(const engine::Json& node) {
    Show(headWear, GetSprite(MemberOf(node, "headWear"), headWearGuid));
    Show(eyeWear, GetSprite(MemberOf(node, "eyeWear"), eyeWearGuid));
    // The scarf is a picture, kept like a part of the look.
    GetSprite("guid", MemberOf(node, "scarf"), neckWear, neckWearGuid);
}

void PetMannequin::SetSkinJsonData(const engine::Json& node) {
    ReadFaceParts(node);
    // Both ears read the same node and key, so they match and earGuid receives the same value
    // twice.
    const engine::Json& ear = MemberOf(node, "earHandler");
    GetSprite("ear", ear, lEarSwitchable, earGuid);
    GetSprite("ear", ear, rEarSwitchable, earGuid);
    GetSprite("tail", MemberOf(node, "tailHandler"), tailSwitchable, tailGuid);
    GetBodySprites(MemberOf(node, "bodyHandler"));
}

} // namespace wobo
