/*
 * Dresses an animal character: tail, ears, horns and a separately tinted face are handled here,
 * and other categories go to CharacterMannequin. Applying a part changes its picture and records
 * its guid, and GetSkinJsonData later saves from those guids and from the current tints.
 * SetSkinJsonData takes the saved node back into the same parts. The Draw methods choose random
 * records and apply them by the same route as a chosen one.
 */
#include "game/creator/mannequins/AnimalMannequin.h"

#include "game/characters/looks/LookColor.h"
#include "game/creator/assets/CharacterAssetManager.h"

namespace wobo {

namespace {
using C = CCItemCategoryType;
} // namespace

void AnimalMannequin::Init() {
    // Both colours are read back from the parts as they stand, so the saved body colour starts out
    // as the lower body's tint.
    hairColor = ColorOf(frontHair);
    // The face of an animal is tinted on its own; the body shows the skin.
    skinColor = ColorOf(lowerBodySwitchable);
}

bool AnimalMannequin::ApplyWearableAsset(WearableAsset* asset, CCItemCategoryType category) {
    switch (category) {
    case C::Tail:
        return ApplyAs(asset, category, *this, &AnimalMannequin::ApplyTail);
    case C::Ear:
        return ApplyAs(asset, category, *this, &AnimalMannequin::ApplyEar);
    case C::Horn:
        return ApplyAs(asset, category, *this, &AnimalMannequin::ApplyHorn);
    default:
        return CharacterMannequin::ApplyWearableAsset(asset, category);
    }
}

bool AnimalMannequin::ApplyColorAsset(WearableAsset* asset, CCItemCategoryType category) {
    // For an animal, a face colour tints the face part alone; other colours take the base class's
    // route.
    if (category != C::Face)
        return CharacterMannequin::ApplyColorAsset(asset, category);
    const ColorAsset* record = ExpectColor(asset, category);
    // A record that is not accepted as a colour for this category changes nothing and reports
    // false.
    if (!record)
        return false;
    ApplyFaceColor(record->color);
    return true;
}

void AnimalMannequin::ApplyPant(const PantAsset& asset) {
    GetBodyWearSprite("RLeg", asset.rightLegGuid, rLegSwitchable);
    GetBodyWearSprite("LLeg", asset.leftLegGuid, lLegSwitchable);
    GetBodyWearSprite("Lower", asset.lowerBodyGuid, lowerBodySwitchable);
    // Trousers and drape replace each other: this one passes "none" for the drape, and ApplyDrape
    // does the same for both legs and the lower body.
    GetBodyWearSprite("Drape", "none", drapeSwitchable);
}

void AnimalMannequin::ApplyDrape(const DrapeAsset& asset) {
    GetBodyWearSprite("Drape", asset.drapeGuid, drapeSwitchable);
    GetBodyWearSprite("RLeg", "none", rLegSwitchable);
    GetBodyWearSprite("LLeg", "none", lLegSwitchable);
    GetBodyWearSprite("Lower", "none", lowerBodySwitchable);
}

void AnimalMannequin::ApplyTail(const TailAsset& asset) {
    Show(tailSwitchable, GetSprite<engine::Sprite>(asset.tailGuid));
    // Picture and guid must change together, since saving writes the guid; a new picture alone
    // would be saved as the old tail.
    tailGuid = asset.tailGuid;
}

void AnimalMannequin::ApplyEar(const EarAsset& asset) {
    // Both ears share one guid, so they are saved as a single part.
    ShowEars(asset, lEarSwitchable, rEarSwitchable, earGuid);
}

void AnimalMannequin::ApplyHorn(const HornAsset& asset) {
    Show(hornSwitchable, GetSprite<engine::Sprite>(asset.hornGuid));
    hornGuid = asset.hornGuid;
}

void AnimalMannequin::ApplyFaceColor(engine::Color color) {
    Tint(faceSwitchable, color);
}

void AnimalMannequin::DrawFace(CCAssetManagerBase& m) {
    // When the catalogue gives no record, the face stays as it is.
    if (auto* a = m.GetRandomWearableAsset<FaceAsset>(C::Face, false))
        ApplyFace(*a);
}

void AnimalMannequin::DrawAnimalParts(CCAssetManagerBase& m) {
    // The three draws are independent: a catalogue without horns still gets new ears and a new
    // tail.
    if (auto* a = m.GetRandomWearableAsset<EarAsset>(C::Ear, false))
        ApplyEar(*a);
    if (auto* a = m.GetRandomWearableAsset<HornAsset>(C::Horn, false))
        ApplyHorn(*a);
    if (auto* a = m.GetRandomWearableAsset<TailAsset>(C::Tail, false))
        ApplyTail(*a);
}

engine::Json AnimalMannequin::GetSkinJsonData() {
    // The overload with a colour takes the part's name first and the guid second; the one without
    // a colour takes them the other way round. Face, eyebrow and beard save their current tint,
    // and the body saves skinColor.
    engine::Json skin = engine::Json::object();
    skin["hairHandler"] = GetHairCustomizedNode();
    skin["eyeHandler"] = GetEyeCustomizedNode();
    skin["mouthHandler"] = GetCharacterCustomizedNode(mouthGuid, "mouth");
    skin["noseHandler"] = GetCharacterCustomizedNode(noseGuid, "nose");
    skin["faceHandler"] = GetCharacterCustomizedNode("face", faceGuid, ColorOf(faceSwitchable));
    skin["earHandler"] = GetCharacterCustomizedNode(earGuid, "ear");
    skin["hornHandler"] = GetCharacterCustomizedNode(hornGuid, "horn");
    skin["tailHandler"] = GetCharacterCustomizedNode(tailGuid, "tail");
    skin["eyebrowHandler"] = GetCharacterCustomizedNode("eyebrow", eyebrowGuid, ColorOf(eyebrowSwitchable));
    skin["beardHandler"] = GetCharacterCustomizedNode("beard", beardGuid, ColorOf(beardSwitchable));
    skin["bodyColorHandler"] = GetCharacterCustomizedNode(skinColor);
    return skin;
}

void AnimalMannequin::SetSkinJsonData(const engine::Json& node) {
    ReadFaceParts(node);
    // The keys read here must match those written by GetSkinJsonData; renaming one means changing
    // both methods.
    GetSprite("beard", MemberOf(node, "beardHandler"), beardSwitchable, beardGuid);
    // One saved node fills both ears, so they come back as a pair with the same guid.
    const engine::Json& ear = MemberOf(node, "earHandler");
    GetSprite("ear", ear, rEarSwitchable, earGuid);
    GetSprite("ear", ear, lEarSwitchable, earGuid);
    GetSprite("horn", MemberOf(node, "hornHandler"), hornSwitchable, hornGuid);
    GetSprite("tail", MemberOf(node, "tailHandler"), tailSwitchable, tailGuid);
    ReadHair(node);
    ApplySkinColor(MemberOf(node, "bodyColorHandler"));
}

} // namespace wobo
