/*
 * Dresses a figure from catalogue records, random draws or saved nodes, and turns it back into a
 * node and analytics lines. Catalogue and random pieces go through the Apply methods, which show a
 * sprite and keep its GUID for the next save. Clothes take a longer path: GetBodyWearSprite also
 * writes them into bodyWearCustomizedData, SaveCustomBodyWear stores that record as a file, and
 * the node holds just the file's path. The save has to come before GetWearablesJsonData, since a
 * new figure has no path until then.
 */
#include "game/creator/mannequins/CharacterMannequin.h"

#include "engine/base/Guid.h"
#include "engine/base/Log.h"
#include "engine/data/JsonHelpers.h"
#include "game/characters/looks/LookColor.h"
#include "game/characters/wear/SmallWear.h"
#include "game/core/assets/CustomAssetManager.h"
#include "game/core/assets/CustomAssetPaths.h"
#include "game/core/storage/StorageManager.h"
#include "game/creator/assets/CharacterAssetManager.h"
#include "game/creator/mannequins/CustomCharacterFiles.h"
#include "game/services/analytics/ParameterName.h"

namespace wobo {

namespace {
using C = CCItemCategoryType;
// Matched by index with the renderers array in ApplyBodyWear: "Lower" at index 3 belongs to
// lowerBodySwitchable. The spelling, lower-case "shirt" included, has to equal the keys the Apply
// methods hand to GetBodyWearSprite, as the file is written with those.
constexpr const char* kBodyWearKeys[] = {"RHand", "LHand", "shirt", "Lower", "RLeg", "LLeg", "Drape"};
} // namespace

// A value that is not an object, such as null, is replaced by a fresh object. "PreferredGuid" is
// filled at that moment and does not follow a path made up later, which is why SaveCustomBodyWear
// sets it again.
engine::Json& CharacterMannequin::BodyWearCustomizedData() {
    if (!bodyWearCustomizedData.is_object()) {
        bodyWearCustomizedData = engine::Json::object();
        bodyWearCustomizedData["PreferredGuid"] = BodyWearPreferredGuid();
    }
    return bodyWearCustomizedData;
}

// An empty optional from ApplyHeadPart means the category is no head part, and the switch goes on.
// A false inside the optional means it was one but the record could not be applied, and that ends
// the call.
bool CharacterMannequin::ApplyWearableAsset(WearableAsset* asset, CCItemCategoryType category) {
    if (std::optional<bool> applied = ApplyHeadPart(asset, category))
        return *applied;
    switch (category) {
    case C::Beard:
        return ApplyAs(asset, category, *this, &CharacterMannequin::ApplyBeard);
    case C::Shirt:
        return ApplyAs(asset, category, *this, &CharacterMannequin::ApplyShirt);
    // ApplyPant and ApplyDrape are virtual, and a call through the member pointer still reaches
    // the override, so an AnimalMannequin applies its own rules from here.
    case C::Pant:
        return ApplyAs(asset, category, *this, &CharacterMannequin::ApplyPant);
    // The record type is spelled out because ApplyBodyWear, like ApplyFootWear, has a second
    // overload for a saved slot, so it could not be deduced from the name alone.
    case C::Dress:
        return ApplyAs<DressUpAsset>(asset, category, *this, &CharacterMannequin::ApplyBodyWear);
    case C::Drapery:
        return ApplyAs(asset, category, *this, &CharacterMannequin::ApplyDrape);
    case C::Shoes:
        return ApplyAs<FootWearAsset>(asset, category, *this, &CharacterMannequin::ApplyFootWear);
    case C::EyeWear:
        return ApplyAs(asset, category, *this, &CharacterMannequin::ApplyEyeWear);
    default:
        return false;
    }
}

bool CharacterMannequin::ApplyColorAsset(WearableAsset* asset, CCItemCategoryType category) {
    if (category != C::Beard)
        return HairedMannequin::ApplyColorAsset(asset, category);
    const ColorAsset* record = ExpectColor(asset, category);
    if (!record)
        return false;
    // The colour goes to the asset class as well as to this figure's sprite, so the two agree
    // after a choice in the panel.
    BeardAsset::SetAppliedColor(record->color);
    ApplyBeardColor(record->color);
    return true;
}

// Works in the opposite direction to ApplyColorAsset: the tints the sprites have now are copied to
// the asset classes. That picks up colours set without them, as ApplyRandomAssets does.
void CharacterMannequin::UpdateWearableAssetColor() {
    HairedMannequin::UpdateWearableAssetColor();
    BeardAsset::SetAppliedColor(ColorOf(beardSwitchable));
}

// A draw that returns null leaves its part as it was. Clothes are drawn as one whole dress, so
// shirt, trousers and drape come from the same record and are not mixed.
void CharacterMannequin::DrawRandomItems(CCAssetManagerBase& m) {
    DrawFace(m);
    if (auto* a = m.GetRandomWearableAsset<EyeAsset>(C::Eyes, false))
        ApplyEye(*a);
    if (auto* a = m.GetRandomWearableAsset<EyebrowsAsset>(C::Eyebrows, false))
        ApplyEyebrow(*a);
    if (auto* a = m.GetRandomWearableAsset<HairAsset>(C::Hair, false))
        ApplyHair(*a);
    if (auto* a = m.GetRandomWearableAsset<MouthAsset>(C::Mouth, false))
        ApplyMouth(*a);
    if (auto* a = m.GetRandomWearableAsset<NoseAsset>(C::Nose, false))
        ApplyNose(*a);
    DrawAnimalParts(m);
    if (auto* a = m.GetRandomWearableAsset<DressUpAsset>(C::Dress, false))
        ApplyBodyWear(*a);
    if (auto* a = m.GetRandomWearableAsset<FootWearAsset>(C::Shoes, false))
        ApplyFootWear(*a);
}

void CharacterMannequin::ApplyRandomAssets(CCAssetManagerBase* assetManager) {
    if (!assetManager)
        return;
    CCAssetManagerBase& m = *assetManager;
    DrawRandomItems(m);
    if (auto* a = m.GetRandomWearableAsset<HeadWearAsset>(C::HeadWear, true))
        ApplyHeadWear(*a);
    if (auto* a = m.GetRandomWearableAsset<EyeWearAsset>(C::EyeWear, true))
        ApplyEyeWear(*a);
    // Other types get no beard picture here, though the beard colour drawn below is still put on
    // their renderer.
    if (characterType == CharacterType::Adult)
        if (auto* a = m.GetRandomWearableAsset<BeardAsset>(C::Beard, true))
            ApplyBeard(*a);
    if (auto* c = m.GetRandomColorAsset<ColorAsset>(C::Eyebrows))
        ApplyEyebrowColor(c->color);
    if (auto* c = m.GetRandomColorAsset<ColorAsset>(C::Hair))
        ApplyHairColor(c->color);
    if (auto* c = m.GetRandomColorAsset<ColorAsset>(C::Beard))
        ApplyBeardColor(c->color);
    if (auto* c = m.GetRandomColorAsset<ColorAsset>(C::SkinTone, 0, 30))
        ApplySkinColor(c->color);
}

// The manager's template replaces the one set before, even when it is empty, and
// SaveCustomBodyWear then writes nothing. A null manager leaves the template alone.
void CharacterMannequin::SetMannequinData(CCAssetManagerBase* assetManager) {
    IMannequin::SetMannequinData(assetManager);
    if (assetManager)
        bodyWearPrefabGuid = assetManager->baseBodyWearGuid;
}

void CharacterMannequin::ResetCharacter() {
    IMannequin::ResetCharacter();
    // The check limits what a reset can delete. An empty path, as on a figure that was not saved
    // yet, already fails it on length.
    if (CustomCharacterFiles::IsBodyWearPath(bodyWearCustomizedGuid))
        CustomAssetManager::DestroyCustomizable(bodyWearCustomizedGuid);
}

// Optional pieces give a line just while they are shown; the clothes, face and front hair lines
// are added regardless. The clothes read "none" until a dress has been applied, the left shoe
// stands for the pair, and a tinted piece reads as sprite name, underscore, colour.
std::vector<std::pair<const char*, std::string>> CharacterMannequin::ReportLines() const {
    std::vector<std::pair<const char*, std::string>> lines;
    if (Shows(shirtSwitchable))
        lines.emplace_back(ParameterName::Category_01, SpriteName(shirtSwitchable));
    if (Shows(lowerBodySwitchable))
        lines.emplace_back(ParameterName::Category_02, SpriteName(lowerBodySwitchable));
    if (Shows(drapeSwitchable))
        lines.emplace_back(ParameterName::Category_03, SpriteName(drapeSwitchable));
    lines.emplace_back(ParameterName::Category_04, bodyWearParameterValue.empty() ? "none" : bodyWearParameterValue);
    if (Shows(lShoe))
        lines.emplace_back(ParameterName::Category_05, SpriteName(lShoe));
    if (Shows(headWear))
        lines.emplace_back(ParameterName::Category_06, SpriteName(headWear));
    if (Shows(eyeWear))
        lines.emplace_back(ParameterName::Category_07, SpriteName(eyeWear));
    AddFaceLines(lines, true);
    lines.emplace_back(ParameterName::Category_13, SpriteName(frontHair) + "_" + ColorText(ColorOf(frontHair)));
    if (Shows(beardSwitchable))
        lines.emplace_back(ParameterName::Category_14,
                           SpriteName(beardSwitchable) + "_" + ColorText(ColorOf(beardSwitchable)));
    return lines;
}

void CharacterMannequin::SendAnalyticsEvents() {
    SendReport(ReportLines());
}

// --- parts ---------------------------------------------------------------------------------------------

void CharacterMannequin::ApplyBeard(const BeardAsset& asset) {
    Show(beardSwitchable, GetSprite<engine::Sprite>(asset.beardGuid));
    // Stored whatever GetSprite returned, because GetSkinJsonData saves this GUID and does not
    // look at the sprite.
    beardGuid = asset.beardGuid;
}

void CharacterMannequin::ApplyShirt(const ShirtAsset& asset) {
    GetBodyWearSprite("RHand", asset.rightHandGuid, rHandSwitchable);
    GetBodyWearSprite("LHand", asset.leftHandGuid, lHandSwitchable);
    GetBodyWearSprite("shirt", asset.shirtGuid, shirtSwitchable);
    // No renderer shows the folded picture, so it goes straight into the record. Unlike the three
    // parts above, an empty GUID here overwrites the old one.
    BodyWearCustomizedData()["folded"] = asset.foldedGuid;
}

void CharacterMannequin::ApplyPant(const PantAsset& asset) {
    // The word "none" takes the drape off, where an empty GUID would leave it both on the figure
    // and in the record. ApplyDrape has no matching step, so in this class trousers stay on under
    // a drape.
    GetBodyWearSprite("Drape", "none", drapeSwitchable);
    GetBodyWearSprite("RLeg", asset.rightLegGuid, rLegSwitchable);
    GetBodyWearSprite("LLeg", asset.leftLegGuid, lLegSwitchable);
    GetBodyWearSprite("Lower", asset.lowerBodyGuid, lowerBodySwitchable);
}

// An empty GUID keeps the piece worn before, so a dress without a drape has to carry "none" for an
// old drape to go.
void CharacterMannequin::ApplyBodyWear(const DressUpAsset& asset) {
    GetBodyWearSprite("RHand", asset.rightHandGuid, rHandSwitchable);
    GetBodyWearSprite("LHand", asset.leftHandGuid, lHandSwitchable);
    GetBodyWearSprite("shirt", asset.shirtGuid, shirtSwitchable);
    GetBodyWearSprite("RLeg", asset.rightLegGuid, rLegSwitchable);
    GetBodyWearSprite("LLeg", asset.leftLegGuid, lLegSwitchable);
    GetBodyWearSprite("Lower", asset.lowerBodyGuid, lowerBodySwitchable);
    GetBodyWearSprite("Drape", asset.drapeGuid, drapeSwitchable);
    BodyWearCustomizedData()["folded"] = asset.foldedGuid;
    // Set from the catalogue record alone; clothes read from a body-wear file leave the name as it
    // was.
    bodyWearParameterValue = asset.assetName;
}

void CharacterMannequin::ApplyDrape(const DrapeAsset& asset) {
    GetBodyWearSprite("Drape", asset.drapeGuid, drapeSwitchable);
}

void CharacterMannequin::ApplyFootWear(const FootWearAsset& asset) {
    Show(lShoe, GetSprite<engine::Sprite>(asset.leftFootGuid));
    Show(rShoe, GetSprite<engine::Sprite>(asset.rightFootGuid));
    footWearGuid = asset.footWearGuid;
}

void CharacterMannequin::ApplyEyeWear(const EyeWearAsset& asset) {
    Show(eyeWear, GetWornSprite(asset.eyeWearGuid));
    eyeWearGuid = asset.eyeWearGuid;
}

void CharacterMannequin::ApplyBeardColor(engine::Color color) {
    Tint(beardSwitchable, color);
}

// --- saved slots ---------------------------------------------------------------------------------------

void CharacterMannequin::ApplyFootWear(const engine::Json& slot) {
    const std::string g = TextOf(slot, "guid");
    // An unset slot, or one holding the text "null", is passed over without a warning.
    if (IsNothing(g) || g == "null")
        return;
    // A text that is no table GUID is not looked up at all, and ends in the same warning as a GUID
    // that loads nothing.
    FootWear* shoes = IsTableGuid(g) ? AssetLoader::LoadAssetByGUID<FootWear>(g) : nullptr;
    if (!shoes) {
        engine::Log::Warning("The creator footwear " + g + " names no footwear template; the shoes stay as they are");
        return;
    }
    // A template without a left or right foot clears that shoe instead of leaving the old one
    // beside the new one.
    Show(lShoe, shoes->LFoot ? shoes->LFoot->sprite() : nullptr);
    Show(rShoe, shoes->RFoot ? shoes->RFoot->sprite() : nullptr);
    // The template's own GUID is preferred, with the slot's text as the fallback, and this is what
    // the next save writes to "footWear".
    footWearGuid = shoes->PrefabGuid().empty() ? g : shoes->PrefabGuid();
}

// A failed check returns before the path is adopted, except when the file is missing or empty. So
// if the file holds no JSON object, a figure without a path gets a new one at its next save
// instead of writing over that file.
void CharacterMannequin::ApplyBodyWear(const engine::Json& slot) {
    const std::string path = TextOf(slot, "guid");
    if (path.empty())
        return;
    // The path is deleted again on a reset, so only the creator's own body-wear files are followed.
    if (!CustomCharacterFiles::IsBodyWearPath(path)) {
        engine::Log::Warning("The creator character " + CustomizedGuid() + " names \"" + path +
                             "\" as its clothes, which is no body-wear file; its clothes stay as they are");
        return;
    }
    const std::optional<std::string> text = StorageManager::ReadNow(path);
    if (!text || text->empty()) {
        // Kept, so the next save writes the clothes back where the records look for them.
        engine::Log::Warning("The body-wear file " + path + " of " + CustomizedGuid() +
                             " is missing; the clothes stay as they are and are written there at the next save");
        bodyWearCustomizedGuid = path;
        return;
    }
    const std::optional<engine::Json> file = engine::ParseJson(*text);
    if (!file || !file->is_object()) {
        engine::Log::Warning("The body-wear file " + path +
                             " does not hold a JSON object; the clothes stay as they are");
        return;
    }
    // Without a template the clothes would not come into a room: the figure's own is kept then.
    if (const std::string prefab = TextOf(*file, "PrefabGuid"); !prefab.empty())
        bodyWearPrefabGuid = prefab;
    else
        engine::Log::Warning("The body-wear file " + path + " names no template; the clothes keep " +
                             (bodyWearPrefabGuid.empty() ? std::string("none") : bodyWearPrefabGuid));
    // Set before the loop, because the first GetBodyWearSprite call may create the record, and its
    // "PreferredGuid" is then copied from this path and not from the template.
    bodyWearCustomizedGuid = path;
    const PartRenderer* renderers[] = {&rHandSwitchable, &lHandSwitchable, &shirtSwitchable, &lowerBodySwitchable,
                                       &rLegSwitchable,  &lLegSwitchable,  &drapeSwitchable};
    // A key whose text comes back empty leaves its part as it was, while "none" clears it. A file
    // with text for "shirt" alone therefore changes one sprite of the seven.
    for (size_t i = 0; i < std::size(kBodyWearKeys); ++i)
        GetBodyWearSprite(kBodyWearKeys[i], TextOf(*file, kBodyWearKeys[i]), *renderers[i]);
    // Copied as a JSON value and not as text, with no sprite to show.
    BodyWearCustomizedData()["folded"] = MemberOf(*file, "folded");
}

// An empty guid returns the sprite already on show, or null without a renderer. The word "none" is
// recorded and not erased, so reading the file back clears the part again. The record is written
// before the sprite is looked up, so it names the piece even if no picture is found.
std::shared_ptr<engine::Sprite> CharacterMannequin::GetBodyWearSprite(const char* key, const std::string& guid,
                                                                      const PartRenderer& renderer) {
    if (guid.empty())
        return renderer ? renderer->sprite() : nullptr;
    BodyWearCustomizedData()[key] = guid;
    if (guid == "none") {
        Show(renderer, nullptr);
        return nullptr;
    }
    std::shared_ptr<engine::Sprite> sprite = GetSprite<engine::Sprite>(guid);
    Show(renderer, sprite);
    return sprite;
}

// BeforeBuildingNode calls this so that the node can name the file. If it ran later, a first save
// would put the template's GUID into the "bodyWear" slot, which ApplyBodyWear turns down because
// it is no body-wear path.
void CharacterMannequin::SaveCustomBodyWear() {
    if (bodyWearPrefabGuid.empty()) {
        // A file naming no template is clothes no room can put on; whatever file there is stays.
        engine::Log::Warning("The creator character " + CustomizedGuid() +
                             " has no clothes template; its body-wear file is not written");
        return;
    }
    engine::Json& record = BodyWearCustomizedData();
    if (bodyWearCustomizedGuid.empty()) {
        bodyWearCustomizedGuid = CustomAssetPaths::NewCustomGuid(CustomAssetPaths::BodyWear);
        // The record was made while there was no path, so it can still hold the template's GUID.
        // With template T, "PreferredGuid" changes from T to the new path here and "PrefabGuid"
        // becomes T below; later saves keep the path and rewrite the same file.
        record["PreferredGuid"] = bodyWearCustomizedGuid;
    }
    record["PrefabGuid"] = bodyWearPrefabGuid;
    StorageManager::Write(bodyWearCustomizedGuid, engine::DumpJson(record));
}

engine::Json CharacterMannequin::GetHairCustomizedNode() const {
    return HairNode(backHairGuid, frontHairGuid, ColorOf(frontHair));
}

engine::Json CharacterMannequin::GetEyeCustomizedNode() const {
    return EyeNode(eyeGuid);
}

engine::Json CharacterMannequin::GetWearablesJsonData() {
    engine::Json wearables = engine::Json::object();
    wearables["headWear"] = GetCharacterCustomizedNode(headWearGuid);
    wearables["eyeWear"] = GetCharacterCustomizedNode(eyeWearGuid);
    wearables["footWear"] = GetCharacterCustomizedNode(footWearGuid);
    // Gives the file's path once there is one, and the template's GUID before that.
    wearables["bodyWear"] = GetCharacterCustomizedNode(BodyWearPreferredGuid());
    return wearables;
}

// The argument order depends on the colour: with one, the part's key comes first and the GUID
// second; without one, the GUID leads. The handler names have to match those read by
// SetSkinJsonData, ReadFaceParts and ReadHair, or the part is lost on loading.
engine::Json CharacterMannequin::GetSkinJsonData() {
    engine::Json skin = engine::Json::object();
    skin["hairHandler"] = GetHairCustomizedNode();
    skin["eyeHandler"] = GetEyeCustomizedNode();
    skin["mouthHandler"] = GetCharacterCustomizedNode(mouthGuid, "mouth");
    skin["noseHandler"] = GetCharacterCustomizedNode(noseGuid, "nose");
    skin["faceHandler"] = GetCharacterCustomizedNode(faceGuid, "face");
    skin["eyebrowHandler"] = GetCharacterCustomizedNode("eyebrow", eyebrowGuid, ColorOf(eyebrowSwitchable));
    skin["beardHandler"] = GetCharacterCustomizedNode("beard", beardGuid, ColorOf(beardSwitchable));
    skin["bodyColorHandler"] = GetCharacterCustomizedNode(skinColor);
    return skin;
}

// Head and eye wear are shown straight from their nodes. Shoes and clothes need a template or a
// file read first, so they have methods of their own that can refuse the slot.
void CharacterMannequin::SetWearablesJsonData(const engine::Json& node) {
    Show(headWear, GetSprite(MemberOf(node, "headWear"), headWearGuid));
    Show(eyeWear, GetSprite(MemberOf(node, "eyeWear"), eyeWearGuid));
    ApplyFootWear(MemberOf(node, "footWear"));
    ApplyBodyWear(MemberOf(node, "bodyWear"));
}

void CharacterMannequin::SetSkinJsonData(const engine::Json& node) {
    ReadFaceParts(node);
    // Read here and not in ReadFaceParts, because FaceMannequin has no beard.
    GetSprite("beard", MemberOf(node, "beardHandler"), beardSwitchable, beardGuid);
    ReadHair(node);
    ApplySkinColor(MemberOf(node, "bodyColorHandler"));
}

} // namespace wobo
