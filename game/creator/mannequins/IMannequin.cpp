/*
 * Describes a creator figure as the JSON node of its custom character and rebuilds the figure from
 * such a node. GetCustomizableData and SetCustomizableData handle the GUIDs and leave the
 * "wearables" and "skin" members to the family's virtual methods. The static builders and readers
 * serve those methods and agree that an unchosen part is written as null and read back as an empty
 * GUID. The renderer helpers accept an unset reference, so a template may lack a part.
 */
#include "game/creator/mannequins/IMannequin.h"

#include "engine/base/Log.h"
#include "engine/data/JsonHelpers.h"
#include "engine/object/Transform.h"
#include "game/characters/looks/LookColor.h"
#include "game/core/assets/CustomAssetManager.h"
#include "game/core/assets/CustomAssetPaths.h"
#include "game/creator/CharacterCreatorInteractiveSystem.h"
#include "game/creator/assets/CharacterAssetManager.h"
#include "game/services/analytics/AnalyticsManager.h"
#include "game/services/analytics/EventName.h"
#include "game/world/objects/IOSimple.h"

#include <cstdio>

namespace wobo {

namespace {
// MemberOf hands out references, so its null must outlive the call; one constant static serves
// every miss.
const engine::Json& NullNode() {
    static const engine::Json null;
    return null;
}

// A value without an entry in the name table comes out as its number, so the log line still
// identifies it.
std::string CategoryName(CCItemCategoryType category) {
    for (const auto& [value, name] : engine::EnumNames<CCItemCategoryType>::names())
        if (value == category)
            return name;
    return std::to_string(static_cast<int>(category));
}

// Also supplies the ending of the analytics values, so a renamed enum entry changes what is
// reported.
std::string CharacterTypeName(CharacterType type) {
    for (const auto& [value, name] : engine::EnumNames<CharacterType>::names())
        if (value == type)
            return name;
    return std::to_string(static_cast<int>(type));
}
} // namespace

engine::Vector3 IMannequin::Position() const {
    return transform()->position();
}

void IMannequin::SetPosition(engine::Vector3 position) {
    transform()->SetPosition(position);
}

engine::Vector3 IMannequin::LocalPosition() const {
    return transform()->localPosition();
}

void IMannequin::SetLocalPosition(engine::Vector3 position) {
    transform()->SetLocalPosition(position);
}

engine::Vector3 IMannequin::LocalScale() const {
    return transform()->localScale();
}

void IMannequin::SetLocalScale(engine::Vector3 scale) {
    transform()->SetLocalScale(scale);
}

void IMannequin::SetMannequinData(CCAssetManagerBase* assetManager) {
    if (!assetManager)
        return;
    mannequinGuid = assetManager->mannequinGuid;
    prefabGuid = assetManager->basePrefabGuid;
}

// The path is made once and kept, so later calls return the same one. The node starts from an
// empty object each time and carries nothing over from the previous build.
CustomizableData IMannequin::GetCustomizableData() {
    if (customizedGuid_.empty())
        customizedGuid_ = CustomAssetPaths::NewCustomGuid(CharacterCreatorInteractiveSystem::CustomCharacterPath());
    // Has to precede the two getters below, so that whatever an override prepares is in place when
    // they read the figure's state.
    BeforeBuildingNode();
    characterCustomizedData = engine::Json::object();
    characterCustomizedData["wearables"] = GetWearablesJsonData();
    characterCustomizedData["skin"] = GetSkinJsonData();
    characterCustomizedData["MannequinGuid"] = mannequinGuid;
    // prefabGuid travels beside the node, not in it, whereas SetCustomizableData expects to find
    // it inside as "PrefabGuid".
    return {prefabGuid, customizedGuid_, characterCustomizedData};
}

// Members missing from the node overwrite too: both GUIDs become empty, and the family's readers
// are given a null node.
void IMannequin::SetCustomizableData(const std::string& guid, const engine::Json& node) {
    prefabGuid = TextOf(node, "PrefabGuid");
    mannequinGuid = TextOf(node, "MannequinGuid");
    customizedGuid_ = guid;
    SetWearablesJsonData(MemberOf(node, "wearables"));
    SetSkinJsonData(MemberOf(node, "skin"));
}

// The path stays set after the file is deleted, so the next GetCustomizableData uses it again.
void IMannequin::ResetCharacter() {
    if (!customizedGuid_.empty())
        CustomAssetManager::DestroyCustomizable(customizedGuid_);
}

// The bottom centre lies at (center.x, center.y - extents.y) from the origin; scaling that by s
// and subtracting it from p gives the origin. With center (2, 1), extents.y 2, s 0.5 and p (10, 5)
// the figure goes to (9, 5.5), and its bottom centre is back at (10, 5). z passes through.
engine::Vector3 IMannequin::PositionAfterSettingOffset(engine::Vector3 p, float s) const {
    return {p.x - s * bounds.center.x, p.y + s * (bounds.extents.y - bounds.center.y), p.z};
}

// The fallback key "guid" is the one the wear-slot GetSprite reads.
engine::Json IMannequin::GetCharacterCustomizedNode(const std::string& guid, std::string_view guidKey) {
    if (guid.empty())
        return nullptr;
    engine::Json node = engine::Json::object();
    node[guidKey.empty() ? std::string("guid") : std::string(guidKey)] = guid;
    return node;
}

// Without a GUID the colour is dropped as well, so the tint of an unchosen part is not saved.
engine::Json IMannequin::GetCharacterCustomizedNode(std::string_view guidKey, const std::string& guid,
                                                    engine::Color color) {
    if (guid.empty())
        return nullptr;
    engine::Json node = engine::Json::object();
    node[std::string(guidKey)] = guid;
    node["color"] = LookColorText(color);
    return node;
}

engine::Json IMannequin::GetCharacterCustomizedNode(engine::Color color) {
    engine::Json node = engine::Json::object();
    node["color"] = LookColorText(color);
    return node;
}

// Stays an object even when both GUIDs are empty, so the hair colour is still saved.
engine::Json IMannequin::HairNode(const std::string& backHairGuid, const std::string& foreHairGuid,
                                  engine::Color color) {
    engine::Json node = engine::Json::object();
    node["backHair"] = backHairGuid.empty() ? engine::Json() : engine::Json(backHairGuid);
    node["foreHair"] = foreHairGuid.empty() ? engine::Json() : engine::Json(foreHairGuid);
    node["color"] = LookColorText(color);
    return node;
}

engine::Json IMannequin::EyeNode(const std::string& eyeGuid) {
    engine::Json node = engine::Json::object();
    node["eyeBall"] = eyeGuid.empty() ? engine::Json() : engine::Json(eyeGuid);
    return node;
}

bool IMannequin::IsTableGuid(const std::string& guid) {
    return !AssetLoader::GetPathByGuid(guid).empty();
}

// Only a GUID that names something yet finds no template is logged; an empty slot or "none" is
// normal and stays quiet.
std::shared_ptr<engine::Sprite> IMannequin::GetWornSprite(const std::string& guid) {
    IOSimple* worn = GetSprite<IOSimple>(guid);
    if (!worn && !IsNothing(guid))
        engine::Log::Warning("No worn-object template for " + guid + "; the creator shows nothing there");
    return WornPicture(worn);
}

// partGuid is set before any check, so the caller's member follows the node even if the renderer
// is unset. For a missing part or "none" the renderer keeps its sprite and colour, and that old
// sprite is what comes back.
std::shared_ptr<engine::Sprite> IMannequin::GetSprite(std::string_view key, const engine::Json& node,
                                                      const PartRenderer& renderer, std::string& partGuid) {
    partGuid = TextOf(node, key);
    if (!IsNothing(partGuid) && renderer) {
        renderer->SetSprite(GetSprite<engine::Sprite>(partGuid));
        const std::string colorText = TextOf(node, "color");
        if (!colorText.empty()) {
            if (std::optional<engine::Color> color = ParseLookColor(colorText))
                renderer->color = *color;
            else
                engine::Log::Warning("The creator colour \"" + colorText + "\" of \"" + std::string(key) +
                                     "\" does not parse; the part keeps its colour");
        }
    }
    return renderer ? renderer->sprite() : nullptr;
}

// Returns nothing for an empty slot, so a caller that passes the result to Show clears the part,
// unlike the handler version above.
std::shared_ptr<engine::Sprite> IMannequin::GetSprite(const engine::Json& slot, std::string& partGuid) {
    partGuid = TextOf(slot, "guid");
    if (IsNothing(partGuid))
        return nullptr;
    return GetWornSprite(partGuid);
}

// The type is tested before the conversion, so null, a number or an object reads the same as a
// missing member.
std::string IMannequin::TextOf(const engine::Json& node, std::string_view key) {
    const engine::Json& value = MemberOf(node, key);
    return value.is_string() ? value.get<std::string>() : std::string();
}

// The reference points into node when the member exists, so it must not be used after node is
// gone.
const engine::Json& IMannequin::MemberOf(const engine::Json& node, std::string_view key) {
    if (!node.is_object())
        return NullNode();
    const engine::Json* value = engine::FindMember(node, key);
    return value ? *value : NullNode();
}

void IMannequin::ApplySkinColor(const engine::Json& node) {
    const std::string text = TextOf(node, "color");
    if (text.empty() || !SkinRendererList())
        return;
    // The node holds bare digits, hence the added "#". The alpha limit below falls between the
    // last bytes 7F (127/255, about 0.498, ignored) and 80 (128/255, about 0.502, applied).
    std::optional<engine::Color> color = engine::Color::FromHtmlString("#" + text);
    if (!color) {
        engine::Log::Warning("The creator skin colour \"" + text + "\" does not parse; the skin is left as it is");
        return;
    }
    // A skin this see-through is no skin: such values are ignored.
    if (color->a < 0.5f)
        return;
    // Goes through the virtual overload, so a family that overrides it also receives colours read
    // from a node.
    ApplySkinColor(*color);
}

void IMannequin::ApplySkinColor(engine::Color color) {
    if (std::vector<PartRenderer>* list = SkinRendererList())
        for (const PartRenderer& renderer : *list)
            Tint(renderer, color);
}

void IMannequin::LogWrongRecord(const WearableAsset* asset, CCItemCategoryType category) const {
    engine::Log::Warning("The " + CharacterTypeName(characterType) + " mannequin cannot take " +
                         std::string(asset ? asset->TypeName() : "no record") + " as a " + CategoryName(category) +
                         " item; nothing changed");
}

// A null asset fails the cast just like a record of another class, so both are logged and give
// nullptr.
const ColorAsset* IMannequin::ExpectColor(WearableAsset* asset, CCItemCategoryType category) const {
    return Expect<ColorAsset>(asset, category);
}

void IMannequin::SendReport(const std::vector<std::pair<const char*, std::string>>& lines) const {
    const std::string suffix = "_" + CharacterTypeName(characterType);
    for (const auto& [parameter, value] : lines)
        AnalyticsManager::Builder(EventName::CharacterCreator).Add(parameter, value + suffix).Send();
}

std::string IMannequin::ColorText(engine::Color color) {
    char text[96];
    // Components from 0 to 1 make 32 characters, as in "RGBA(1.000, 1.000, 1.000, 1.000)";
    // snprintf cuts off longer text instead of overrunning the buffer.
    std::snprintf(text, sizeof text, "RGBA(%.3f, %.3f, %.3f, %.3f)", static_cast<double>(color.r),
                  static_cast<double>(color.g), static_cast<double>(color.b), static_cast<double>(color.a));
    return text;
}

bool IMannequin::Shows(const PartRenderer& renderer) {
    return renderer && renderer->sprite();
}

std::string IMannequin::SpriteName(const PartRenderer& renderer) {
    // The reports always name something; an empty part is "none".
    return Shows(renderer) ? renderer->sprite()->name : std::string("none");
}

// A null sprite is passed on as well, which is how a part is emptied.
void IMannequin::Show(const PartRenderer& renderer, std::shared_ptr<engine::Sprite> sprite) {
    if (renderer)
        renderer->SetSprite(std::move(sprite));
}

void IMannequin::Tint(const PartRenderer& renderer, engine::Color color) {
    if (renderer)
        renderer->color = color;
}

// White stands in for an unset renderer, so the node builders and reports still have a colour to
// write.
engine::Color IMannequin::ColorOf(const PartRenderer& renderer) {
    return renderer ? renderer->color : engine::Color::white();
}

} // namespace wobo
