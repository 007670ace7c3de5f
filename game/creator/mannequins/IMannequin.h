#pragma once

#include "engine/base/Color.h"
#include "engine/base/Json.h"
#include "engine/base/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/game/CharacterType.h"
#include "game/characters/looks/EditorRecord.h"
#include "game/core/assets/AssetLoader.h"
#include "game/core/assets/ICustomizable.h"
#include "game/creator/assets/CCItemCategoryType.h"
#include "game/characters/wear/WearableAssets.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace wobo {

class CCAssetManagerBase;
class IOSimple;

using PartRenderer = engine::Ref<engine::SpriteRenderer>;

// The figure's extent in its own local units, set on the template.
struct MannequinBounds {
    static constexpr bool kEditorRecord = true;
    engine::Vector3 center;
    engine::Vector3 extents;

    template <class V> void VisitFields(V& v) {
        v("center", center);
        v("extents", extents);
    }
};

// The paper-doll figure the character creator builds one custom character on. It describes itself as
// the custom character file's node and rebuilds itself from one; the core's custom-asset layer writes
// and reads the file. One family of figures per kind of character derives from it.
//
// In the file a part never chosen is JSON null, a part set to nothing the text "none", and colours are
// eight upper-case hexadecimal digits RRGGBBAA.
class IMannequin : public engine::Component, public ICustomizable {
public:
    // Set on each template: the type this figure builds. The creator skips a saved figure of another type.
    CharacterType characterType = CharacterType::None;
    MannequinBounds bounds;
    // The mannequin template this figure was made from; saved as "MannequinGuid".
    std::string mannequinGuid;
    // The in-room character template the saved file stands for; the core saves it as "PrefabGuid".
    std::string prefabGuid;
    // The node the last GetCustomizableData built.
    engine::Json characterCustomizedData;

    IMannequin() = default;
    IMannequin(const IMannequin&) = default;

    // The custom file's path below the storage root ("<type folder>SLOT_<n>"), also the character's key
    // in "CharacterPalette.json".
    const std::string& CustomizedGuid() const { return customizedGuid_; }
    void SetCustomizedGuid(std::string guid) { customizedGuid_ = std::move(guid); }
    // CustomizedGuid when there is one, else prefabGuid.
    const std::string& PreferredGuid() const { return customizedGuid_.empty() ? prefabGuid : customizedGuid_; }

    engine::Vector3 Position() const;
    void SetPosition(engine::Vector3 position);
    engine::Vector3 LocalPosition() const;
    void SetLocalPosition(engine::Vector3 position);
    engine::Vector3 LocalScale() const;
    void SetLocalScale(engine::Vector3 scale);

    // --- in slot order ---------------------------------------------------------------------------------
    // Takes the starting colours from the renderers.
    virtual void Init() {}
    // Shows the item on the part of that category; false, changing nothing, for a category the family
    // lacks or a record of another class than the category's (logged).
    virtual bool ApplyWearableAsset(WearableAsset* asset, CCItemCategoryType category) = 0;
    // Tints the category's part with a ColorAsset; false for a category without colour.
    virtual bool ApplyColorAsset(WearableAsset* asset, CCItemCategoryType category) = 0;
    // Copies the figure's hair, eyebrow and beard colours into the records' applied colours.
    virtual void UpdateWearableAssetColor() = 0;
    virtual void ApplyRandomAssets(CCAssetManagerBase* assetManager) = 0;
    // A new figure takes the catalogue's templates.
    virtual void SetMannequinData(CCAssetManagerBase* assetManager);
    // Returns (prefabGuid, CustomizedGuid, node); makes the path up first when there is none.
    CustomizableData GetCustomizableData() override;
    void SetCustomizableData(const std::string& guid, const engine::Json& node) override;
    // Deletes the custom file (a missing one is no error); families with clothes delete theirs too.
    virtual void ResetCharacter();
    // One "Character Creator" event per part shown.
    virtual void SendAnalyticsEvents() = 0;

    // Where the figure, scaled by s, stands with the bottom centre of its bounds on p.
    engine::Vector3 PositionAfterSettingOffset(engine::Vector3 p, float s) const;

    // --- node builders ---------------------------------------------------------------------------------
    // null for an empty GUID; else {guidKey (or "guid"): guid}.
    static engine::Json GetCharacterCustomizedNode(const std::string& guid, std::string_view guidKey = {});
    // null for an empty GUID; else {guidKey: guid, "color": RRGGBBAA}.
    static engine::Json GetCharacterCustomizedNode(std::string_view guidKey, const std::string& guid,
                                                   engine::Color color);
    static engine::Json GetCharacterCustomizedNode(engine::Color color);
    // Always an object: {"backHair", "foreHair", "color"}, a GUID never chosen null.
    static engine::Json HairNode(const std::string& backHairGuid, const std::string& foreHairGuid, engine::Color color);
    // Always an object: {"eyeBall"}, null when no eye was chosen.
    static engine::Json EyeNode(const std::string& eyeGuid);

    // --- readers ---------------------------------------------------------------------------------------
    // Nothing for "", "none" or (for templates) a GUID no bundle table knows; else the asset.
    template <class T> static AssetLoader::AssetPtr<T> GetSprite(const std::string& guid) {
        if (IsNothing(guid))
            return nullptr;
        if constexpr (AssetLoader::kIsTemplateKind<T>) {
            // A GUID outside the tables would be a user-made file, which comes back as a live copy.
            if (!IsTableGuid(guid))
                return nullptr;
        }
        return AssetLoader::LoadAssetByGUID<T>(guid);
    }
    // The shown sprite of the worn-object template a GUID names, or nothing.
    static std::shared_ptr<engine::Sprite> GetWornSprite(const std::string& guid);
    // By handler node: partGuid = node[key]; unless it is missing or "none" the renderer shows its
    // sprite and takes the node's "color" when there is one. Returns the renderer's sprite.
    static std::shared_ptr<engine::Sprite> GetSprite(std::string_view key, const engine::Json& node,
                                                     const PartRenderer& renderer, std::string& partGuid);
    // By wear slot: partGuid = slot "guid"; the worn template's sprite, nothing for none.
    static std::shared_ptr<engine::Sprite> GetSprite(const engine::Json& slot, std::string& partGuid);

    // "", "none" (and the text "null" a slot may hold) name nothing.
    static bool IsNothing(std::string_view guid) { return guid.empty() || guid == "none"; }
    static bool IsTableGuid(const std::string& guid);
    // The text under key, "" when it is missing or no text.
    static std::string TextOf(const engine::Json& node, std::string_view key);
    // The member under key, or a null node when node is no object or lacks it.
    static const engine::Json& MemberOf(const engine::Json& node, std::string_view key);

    // --- analytics texts -------------------------------------------------------------------------------
    // "RGBA(r, g, b, a)" with three decimals.
    static std::string ColorText(engine::Color color);
    // The name of the sprite shown, "none" when there is none.
    static std::string SpriteName(const PartRenderer& renderer);
    static bool Shows(const PartRenderer& renderer);

protected:
    // The family's "wearables" and "skin" nodes, written and read.
    virtual engine::Json GetWearablesJsonData() = 0;
    virtual engine::Json GetSkinJsonData() = 0;
    virtual void SetWearablesJsonData(const engine::Json& node) = 0;
    virtual void SetSkinJsonData(const engine::Json& node) = 0;
    // Runs before the node is built (the clothed families write their body-wear file here).
    virtual void BeforeBuildingNode() {}
    // The renderers the skin colour tints; none for a family without skin.
    virtual std::vector<PartRenderer>* SkinRendererList() { return nullptr; }

    // Applies "color" of a "bodyColorHandler" node unless it is missing, does not parse or its alpha is
    // below one half.
    void ApplySkinColor(const engine::Json& node);
    // Tints every skin renderer.
    virtual void ApplySkinColor(engine::Color color);

    // The record as the class the category expects, or nullptr (logged).
    template <class T> T* Expect(WearableAsset* asset, CCItemCategoryType category) const {
        T* typed = dynamic_cast<T*>(asset);
        if (!typed)
            LogWrongRecord(asset, category);
        return typed;
    }
    void LogWrongRecord(const WearableAsset* asset, CCItemCategoryType category) const;
    // A ColorAsset's colour, or nothing (logged).
    const ColorAsset* ExpectColor(WearableAsset* asset, CCItemCategoryType category) const;

    // Sends one "Character Creator" event per (parameter, value), each value followed by "_" and the type.
    void SendReport(const std::vector<std::pair<const char*, std::string>>& lines) const;

    static void Show(const PartRenderer& renderer, std::shared_ptr<engine::Sprite> sprite);
    static void Tint(const PartRenderer& renderer, engine::Color color);
    static engine::Color ColorOf(const PartRenderer& renderer);

private:
    std::string customizedGuid_;
};

} // namespace wobo
