#include "game/creator/mannequins/NewBornMannequin.h"

#include "game/creator/assets/CharacterAssetManager.h"
#include "game/services/analytics/ParameterName.h"

namespace wobo {

namespace {
using C = CCItemCategoryType;
} // namespace

void NewBornMannequin::Init() {
    hairColor = ColorOf(frontHair);
    skinColor = ColorOf(faceSwitchable);
}

bool NewBornMannequin::ApplyWearableAsset(WearableAsset* asset, CCItemCategoryType category) {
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
    case C::Hair:
        if (auto* a = Expect<HairAsset>(asset, category))
            return ApplyHair(*a), true;
        return false;
    case C::HeadWear:
        if (auto* a = Expect<HeadWearAsset>(asset, category))
            return ApplyHeadWear(*a), true;
        return false;
    case C::NewBornBody:
        if (auto* a = Expect<NewBornBodyAsset>(asset, category))
            return ApplyBody(*a), true;
        return false;
    default:
        return false;
    }
}

bool NewBornMannequin::ApplyColorAsset(WearableAsset* asset, CCItemCategoryType category) {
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
        ApplySkinColor(c);
    }
    return true;
}

void NewBornMannequin::UpdateWearableAssetColor() {
    HairAsset::SetAppliedColor(ColorOf(frontHair));
    EyebrowsAsset::SetAppliedColor(ColorOf(eyebrowSwitchable));
}

void NewBornMannequin::DrawRandomItems(CCAssetManagerBase& m) {
    if (auto* a = m.GetRandomWearableAsset<EyeAsset>(C::Eyes, false))
        ApplyEye(*a);
    if (auto* a = m.GetRandomWearableAsset<EyebrowsAsset>(C::Eyebrows, false))
        ApplyEyebrow(*a);
    if (auto* a = m.GetRandomWearableAsset<MouthAsset>(C::Mouth, false))
        ApplyMouth(*a);
    if (auto* a = m.GetRandomWearableAsset<NoseAsset>(C::Nose, false))
        ApplyNose(*a);
    if (auto* a = m.GetRandomWearableAsset<HairAsset>(C::Hair, false))
        ApplyHair(*a);
    if (auto* a = m.GetRandomWearableAsset<NewBornBodyAsset>(C::NewBornBody, false))
        ApplyBody(*a);
}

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

void NewBornMannequin::SendAnalyticsEvents() {
    std::vector<std::pair<const char*, std::string>> lines;
    lines.emplace_back(ParameterName::Category_04, SpriteName(bodySwitchable));
    if (Shows(headWear))
        lines.emplace_back(ParameterName::Category_06, SpriteName(headWear));
    lines.emplace_back(ParameterName::Category_08, ColorText(ColorOf(faceSwitchable)));
    lines.emplace_back(ParameterName::Category_09, SpriteName(eyeBallSwitchable));
    lines.emplace_back(ParameterName::Category_10, SpriteName(mouthSwitchable));
    lines.emplace_back(ParameterName::Category_11, SpriteName(eyebrowSwitchable));
    lines.emplace_back(ParameterName::Category_12, SpriteName(noseSwitchable));
    lines.emplace_back(ParameterName::Category_13, SpriteName(frontHair) + "_" + ColorText(ColorOf(frontHair)));
    SendReport(lines);
}

void NewBornMannequin::ApplyFace(const FaceAsset& asset) {
    Show(faceSwitchable, GetSprite<engine::Sprite>(asset.faceGuid));
    faceGuid = asset.faceGuid;
}

void NewBornMannequin::ApplyEye(const EyeAsset& asset) {
    Show(eyeBallSwitchable, GetSprite<engine::Sprite>(asset.eyeBallGuid));
    eyeGuid = asset.eyeBallGuid;
}

void NewBornMannequin::ApplyEyebrow(const EyebrowsAsset& asset) {
    Show(eyebrowSwitchable, GetSprite<engine::Sprite>(asset.eyebrowGuid));
    eyebrowGuid = asset.eyebrowGuid;
}

void NewBornMannequin::ApplyMouth(const MouthAsset& asset) {
    Show(mouthSwitchable, GetSprite<engine::Sprite>(asset.mouthGuid));
    mouthGuid = asset.mouthGuid;
}

void NewBornMannequin::ApplyNose(const NoseAsset& asset) {
    Show(noseSwitchable, GetSprite<engine::Sprite>(asset.noseGuid));
    noseGuid = asset.noseGuid;
}

void NewBornMannequin::ApplyHair(const HairAsset& asset) {
    const engine::Color tint = asset.canEditColor ? hairColor : engine::Color::white();
    Tint(backHair, tint);
    Tint(frontHair, tint);
    Show(backHair, GetSprite<engine::Sprite>(asset.backHairGuid));
    Show(frontHair, GetSprite<engine::Sprite>(asset.foreHairGuid));
    backHairGuid = asset.backHairGuid;
    frontHairGuid = asset.foreHairGuid;
}

void NewBornMannequin::ApplyHeadWear(const HeadWearAsset& asset) {
    Show(headWear, GetWornSprite(asset.headWearGuid));
    headWearGuid = asset.headWearGuid;
}

void NewBornMannequin::ApplyBody(const NewBornBodyAsset& asset) {
    Show(bodySwitchable, GetSprite<engine::Sprite>(asset.bodyGuid));
    bodyGuid = asset.bodyGuid;
}

void NewBornMannequin::ApplyHairColor(engine::Color color) {
    hairColor = color;
    Tint(backHair, color);
    Tint(frontHair, color);
}

void NewBornMannequin::ApplyEyebrowColor(engine::Color color) {
    Tint(eyebrowSwitchable, color);
}

void NewBornMannequin::ApplySkinColor(engine::Color color) {
    skinColor = color;
    IMannequin::ApplySkinColor(color);
}

engine::Json NewBornMannequin::GetWearablesJsonData() {
    engine::Json wearables = engine::Json::object();
    wearables["headWear"] = GetCharacterCustomizedNode(headWearGuid);
    return wearables;
}

engine::Json NewBornMannequin::GetSkinJsonData() {
    engine::Json skin = engine::Json::object();
    skin["hairHandler"] = HairNode(backHairGuid, frontHairGuid, ColorOf(frontHair));
    skin["eyeHandler"] = EyeNode(eyeGuid);
    skin["mouthHandler"] = GetCharacterCustomizedNode(mouthGuid, "mouth");
    skin["noseHandler"] = GetCharacterCustomizedNode(noseGuid, "nose");
    skin["faceHandler"] = GetCharacterCustomizedNode(faceGuid, "face");
    AddEarAndHorn(skin);
    skin["eyebrowHandler"] = GetCharacterCustomizedNode("eyebrow", eyebrowGuid, ColorOf(eyebrowSwitchable));
    skin["bodyColorHandler"] = GetCharacterCustomizedNode(skinColor);
    skin["bodyHandler"] = GetCharacterCustomizedNode(bodyGuid, "body");
    return skin;
}

void NewBornMannequin::SetWearablesJsonData(const engine::Json& node) {
    Show(headWear, GetSprite(MemberOf(node, "headWear"), headWearGuid));
}

void NewBornMannequin::SetSkinJsonData(const engine::Json& node) {
    GetSprite("mouth", MemberOf(node, "mouthHandler"), mouthSwitchable, mouthGuid);
    GetSprite("nose", MemberOf(node, "noseHandler"), noseSwitchable, noseGuid);
    GetSprite("eyebrow", MemberOf(node, "eyebrowHandler"), eyebrowSwitchable, eyebrowGuid);
    GetSprite("face", MemberOf(node, "faceHandler"), faceSwitchable, faceGuid);
    GetSprite("eyeBall", MemberOf(node, "eyeHandler"), eyeBallSwitchable, eyeGuid);
    ReadEarAndHorn(node);
    const engine::Json& hair = MemberOf(node, "hairHandler");
    GetSprite("backHair", hair, backHair, backHairGuid);
    GetSprite("foreHair", hair, frontHair, frontHairGuid);
    GetSprite("body", MemberOf(node, "bodyHandler"), bodySwitchable, bodyGuid);
    ApplySkinColor(MemberOf(node, "bodyColorHandler"));
}

// --- animal newborns -----------------------------------------------------------------------------------

bool AnimalNewBornMannequin::ApplyWearableAsset(WearableAsset* asset, CCItemCategoryType category) {
    if (category == C::Ear) {
        if (auto* a = Expect<EarAsset>(asset, category))
            return ApplyEar(*a), true;
        return false;
    }
    if (category == C::Horn) {
        if (auto* a = Expect<HornAsset>(asset, category))
            return ApplyHorn(*a), true;
        return false;
    }
    return NewBornMannequin::ApplyWearableAsset(asset, category);
}

void AnimalNewBornMannequin::ApplyEar(const EarAsset& asset) {
    std::shared_ptr<engine::Sprite> ear = GetSprite<engine::Sprite>(asset.earGuid);
    Show(lEarSwitchable, ear);
    Show(rEarSwitchable, ear);
    earGuid = asset.earGuid;
}

void AnimalNewBornMannequin::ApplyHorn(const HornAsset& asset) {
    Show(hornSwitchable, GetSprite<engine::Sprite>(asset.hornGuid));
    hornGuid = asset.hornGuid;
}

void AnimalNewBornMannequin::DrawRandomItems(CCAssetManagerBase& m) {
    if (auto* a = m.GetRandomWearableAsset<FaceAsset>(C::Face, false))
        ApplyFace(*a);
    if (auto* a = m.GetRandomWearableAsset<EyeAsset>(C::Eyes, false))
        ApplyEye(*a);
    if (auto* a = m.GetRandomWearableAsset<EyebrowsAsset>(C::Eyebrows, false))
        ApplyEyebrow(*a);
    if (auto* a = m.GetRandomWearableAsset<MouthAsset>(C::Mouth, false))
        ApplyMouth(*a);
    if (auto* a = m.GetRandomWearableAsset<NoseAsset>(C::Nose, false))
        ApplyNose(*a);
    if (auto* a = m.GetRandomWearableAsset<EarAsset>(C::Ear, false))
        ApplyEar(*a);
    if (auto* a = m.GetRandomWearableAsset<HornAsset>(C::Horn, false))
        ApplyHorn(*a);
    if (auto* a = m.GetRandomWearableAsset<HairAsset>(C::Hair, false))
        ApplyHair(*a);
    if (auto* a = m.GetRandomWearableAsset<NewBornBodyAsset>(C::NewBornBody, false))
        ApplyBody(*a);
}

void AnimalNewBornMannequin::AddEarAndHorn(engine::Json& skin) const {
    skin["earHandler"] = GetCharacterCustomizedNode(earGuid, "ear");
    skin["hornHandler"] = GetCharacterCustomizedNode(hornGuid, "horn");
}

void AnimalNewBornMannequin::ReadEarAndHorn(const engine::Json& skin) {
    const engine::Json& ear = MemberOf(skin, "earHandler");
    GetSprite("ear", ear, rEarSwitchable, earGuid);
    GetSprite("ear", ear, lEarSwitchable, earGuid);
    GetSprite("horn", MemberOf(skin, "hornHandler"), hornSwitchable, hornGuid);
}

} // namespace wobo
