#include "game/creator/mannequins/PetMannequin.h"

#include "game/creator/assets/CharacterAssetManager.h"
#include "game/services/analytics/ParameterName.h"

namespace wobo {

namespace {
using C = CCItemCategoryType;

engine::Json GuidOrNull(const std::string& guid) {
    return guid.empty() ? engine::Json() : engine::Json(guid);
}
} // namespace

bool PetMannequin::ApplyWearableAsset(WearableAsset* asset, CCItemCategoryType category) {
    switch (category) {
    case C::Face:
        if (auto* a = Expect<FaceAsset>(asset, category))
            return ApplyFace(*a), true;
        return false;
    case C::Eyes:
        if (auto* a = Expect<EyeAsset>(asset, category))
            return ApplyEye(*a), true;
        return false;
    case C::Eyebrows:
        if (auto* a = Expect<EyebrowsAsset>(asset, category))
            return ApplyEyebrow(*a), true;
        return false;
    case C::Mouth:
        if (auto* a = Expect<MouthAsset>(asset, category))
            return ApplyMouth(*a), true;
        return false;
    case C::Nose:
        if (auto* a = Expect<NoseAsset>(asset, category))
            return ApplyNose(*a), true;
        return false;
    case C::EyeWear:
        if (auto* a = Expect<EyeWearAsset>(asset, category))
            return ApplyEyeWear(*a), true;
        return false;
    case C::HeadWear:
        if (auto* a = Expect<HeadWearAsset>(asset, category))
            return ApplyHeadWear(*a), true;
        return false;
    case C::Tail:
        if (auto* a = Expect<TailAsset>(asset, category))
            return ApplyTail(*a), true;
        return false;
    case C::Ear:
        if (auto* a = Expect<EarAsset>(asset, category))
            return ApplyEar(*a), true;
        return false;
    case C::PetBody:
        if (auto* a = Expect<PetBodyAsset>(asset, category))
            return ApplyBody(*a), true;
        return false;
    case C::Scarf:
        if (auto* a = Expect<ScarfAsset>(asset, category))
            return ApplyScarf(*a), true;
        return false;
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
    EyebrowsAsset::SetAppliedColor(record->color);
    ApplyEyebrowColor(record->color);
    return true;
}

void PetMannequin::UpdateWearableAssetColor() {
    EyebrowsAsset::SetAppliedColor(ColorOf(eyebrowSwitchable));
}

void PetMannequin::ApplyRandomAssets(CCAssetManagerBase* assetManager) {
    if (!assetManager)
        return;
    CCAssetManagerBase& m = *assetManager;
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
    if (auto* c = m.GetRandomColorAsset<ColorAsset>(C::Eyebrows))
        ApplyEyebrowColor(c->color);
}

void PetMannequin::SendAnalyticsEvents() {
    std::vector<std::pair<const char*, std::string>> lines;
    if (Shows(headWear))
        lines.emplace_back(ParameterName::Category_06, SpriteName(headWear));
    if (Shows(eyeWear))
        lines.emplace_back(ParameterName::Category_07, SpriteName(eyeWear));
    if (Shows(neckWear))
        lines.emplace_back(ParameterName::Category_15, SpriteName(neckWear));
    lines.emplace_back(ParameterName::Category_08, ColorText(ColorOf(faceSwitchable)));
    lines.emplace_back(ParameterName::Category_09, SpriteName(eyeBallSwitchable));
    lines.emplace_back(ParameterName::Category_10, SpriteName(mouthSwitchable));
    lines.emplace_back(ParameterName::Category_11,
                       SpriteName(eyebrowSwitchable) + "_" + ColorText(ColorOf(eyebrowSwitchable)));
    lines.emplace_back(ParameterName::Category_12, SpriteName(noseSwitchable));
    lines.emplace_back(ParameterName::Category_16, SpriteName(rEarSwitchable));
    lines.emplace_back(ParameterName::Category_17, SpriteName(tailSwitchable));
    lines.emplace_back(ParameterName::Category_18, SpriteName(bodySwitchable));
    SendReport(lines);
}

void PetMannequin::ApplyFace(const FaceAsset& asset) {
    Show(faceSwitchable, GetSprite<engine::Sprite>(asset.faceGuid));
    faceGuid = asset.faceGuid;
}

void PetMannequin::ApplyEye(const EyeAsset& asset) {
    Show(eyeBallSwitchable, GetSprite<engine::Sprite>(asset.eyeBallGuid));
    eyeGuid = asset.eyeBallGuid;
}

void PetMannequin::ApplyEyebrow(const EyebrowsAsset& asset) {
    Show(eyebrowSwitchable, GetSprite<engine::Sprite>(asset.eyebrowGuid));
    eyebrowGuid = asset.eyebrowGuid;
}

void PetMannequin::ApplyMouth(const MouthAsset& asset) {
    Show(mouthSwitchable, GetSprite<engine::Sprite>(asset.mouthGuid));
    mouthGuid = asset.mouthGuid;
}

void PetMannequin::ApplyNose(const NoseAsset& asset) {
    Show(noseSwitchable, GetSprite<engine::Sprite>(asset.noseGuid));
    noseGuid = asset.noseGuid;
}

void PetMannequin::ApplyEyeWear(const EyeWearAsset& asset) {
    Show(eyeWear, GetWornSprite(asset.eyeWearGuid));
    eyeWearGuid = asset.eyeWearGuid;
}

void PetMannequin::ApplyHeadWear(const HeadWearAsset& asset) {
    Show(headWear, GetWornSprite(asset.headWearGuid));
    headWearGuid = asset.headWearGuid;
}

void PetMannequin::ApplyTail(const TailAsset& asset) {
    Show(tailSwitchable, GetSprite<engine::Sprite>(asset.tailGuid));
    tailGuid = asset.tailGuid;
}

void PetMannequin::ApplyEar(const EarAsset& asset) {
    std::shared_ptr<engine::Sprite> ear = GetSprite<engine::Sprite>(asset.earGuid);
    Show(lEarSwitchable, ear);
    Show(rEarSwitchable, ear);
    earGuid = asset.earGuid;
}

void PetMannequin::ApplyBody(const PetBodyAsset& asset) {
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

void PetMannequin::ApplyEyebrowColor(engine::Color color) {
    Tint(eyebrowSwitchable, color);
}

engine::Json PetMannequin::GetCharacterBodyNode() const {
    engine::Json body = engine::Json::object();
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
    skin["eyebrowHandler"] = GetCharacterCustomizedNode("eyebrow", eyebrowGuid, ColorOf(eyebrowSwitchable));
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
    GetSprite("mouth", MemberOf(node, "mouthHandler"), mouthSwitchable, mouthGuid);
    GetSprite("nose", MemberOf(node, "noseHandler"), noseSwitchable, noseGuid);
    GetSprite("eyebrow", MemberOf(node, "eyebrowHandler"), eyebrowSwitchable, eyebrowGuid);
    GetSprite("face", MemberOf(node, "faceHandler"), faceSwitchable, faceGuid);
    GetSprite("eyeBall", MemberOf(node, "eyeHandler"), eyeBallSwitchable, eyeGuid);
    const engine::Json& ear = MemberOf(node, "earHandler");
    GetSprite("ear", ear, lEarSwitchable, earGuid);
    GetSprite("ear", ear, rEarSwitchable, earGuid);
    GetSprite("tail", MemberOf(node, "tailHandler"), tailSwitchable, tailGuid);
    GetBodySprites(MemberOf(node, "bodyHandler"));
}

} // namespace wobo
