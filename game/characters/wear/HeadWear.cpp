/*
 * Lets hats be worn on a head, and converts a made hat to and from JSON. SetCustomizableData
 * applies the file in steps: pictures, border, places, colours, collider, then stickers. Most bad
 * values cost only their own step, but a missing sticker template ends the sticker list.
 * GetCustomizableData builds its node from the hat's fields, renderers, collider and listed
 * stickers, using the same key names, so a key renamed in one method must be renamed in the other.
 */
#include "game/characters/wear/HeadWear.h"

#include "engine/base/Log.h"
#include "engine/data/JsonHelpers.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectWorld.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SortingGroup.h"
#include "game/characters/looks/LookColor.h"
#include "game/characters/looks/SkinHandler.h"
#include "game/core/assets/AssetLoader.h"
#include "game/core/assets/CustomAssetPaths.h"

namespace wobo {

void HeadWear::Init() {
    WornObject::Init();
    id = ID::HEAD_WEAR;
    onReleaseFilter.RemoveInteractors({ID::CHARACTER_HAND, ID::CHARACTER_HEAD});
    onReleaseFilter.AddInteractors({ID::CHARACTER, ID::HEADWEAR_HANGER, ID::BABY_CHARACTER});
}

// With a sorting group the order goes to the group alone, and the base class does not touch the
// hat's pictures.
void HeadWear::SetSortingOrder(int sortingOrder) {
    if (engine::SortingGroup* group = sortingGroup.Get()) {
        group->sortingOrder = sortingOrder;
        return;
    }
    WornObject::SetSortingOrder(sortingOrder);
}

bool HeadWear::OnHandleInteractor(IEntity* interactor) {
    // Held by reference because the base handling may destroy the receiver before the sound is
    // played.
    engine::Ref<IEntity> receiver(interactor);
    if (!WornObject::OnHandleInteractor(interactor))
        return false;
    PlayAttachedSound(receiver.Get(), characterHandleAudio);
    return true;
}

// --- the made hat ---------------------------------------------------------------------------------------

namespace {
void Warn(const std::string& path, const std::string& what) {
    engine::Log::Warning("Made hat " + (path.empty() ? std::string("(no path)") : path) + ": " + what);
}
} // namespace

void CreatorHeadWear::SetCustomizableData(const std::string& guid, const engine::Json& node) {
    // Reset before the node is checked, so stickers listed for an earlier file never mix with
    // those of this one.
    draggableStickers.clear();
    spriteGuids.assign(renderers.size(), "none");
    if (!node.is_object()) {
        // A null node is passed over quietly, while any other non-object is logged. Both leave
        // customizedGuid as it was.
        if (!node.is_null())
            Warn(guid, "the file is not an object; the hat keeps its own look");
        return;
    }
    customizedGuid = guid;
    // The renderer's index makes the key: five renderers read "sprite0" to "sprite4". An absent
    // key leaves that renderer's picture alone.
    for (size_t i = 0; i < renderers.size(); ++i) {
        const std::string key = "sprite" + std::to_string(i);
        const engine::Json* value = engine::FindMember(node, key);
        if (!value)
            continue;
        if (!value->is_string()) {
            Warn(guid, "\"" + key + "\" is not a sprite GUID");
            continue;
        }
        std::shared_ptr<engine::Sprite> sprite = SkinHandler::FindSprite(value->get<std::string>());
        // The hat body's texture and pattern need the creator's material, which rooms do not carry.
        if (i == 1 || i == 2)
            continue;
        SkinHandler::Show(renderers[i], std::move(sprite));
    }
    // An absent or empty border keeps the present one, both the GUID and the picture.
    if (const std::optional<std::string> border = engine::GetString(node, "border"); border && !border->empty()) {
        borderGuid = *border;
        SkinHandler::Show(borderRenderer, SkinHandler::FindSprite(borderGuid));
    }
    // Places are read from index 3 on, so five renderers use "renderersPosition3" and
    // "renderersPosition4". The first three pictures stay where the hat has them.
    for (size_t i = 3; i < renderers.size(); ++i) {
        const std::string key = "renderersPosition" + std::to_string(i);
        const engine::Json* value = engine::FindMember(node, key);
        engine::SpriteRenderer* r = renderers[i].Get();
        if (!value || !r)
            continue;
        if (const std::optional<engine::Vector3> at = engine::Vector3FromJson(*value))
            r->transform()->SetLocalPosition(*at);
        else
            Warn(guid, "\"" + key + "\" is not three numbers; the picture keeps its place");
    }
    if (engine::FindMember(node, "color") && !renderers.empty()) {
        SkinHandler::Tint(renderers[0], engine::Color::white());
        const std::optional<std::string> text = engine::GetString(node, "color");
        if (const std::optional<engine::Color> color = text ? ParseLookColor(*text) : std::nullopt)
            SkinHandler::Tint(renderers[0], *color);
        else
            Warn(guid, "\"color\" is not a colour");
    }
    // Only stored here, without tinting a renderer; GetCustomizableData writes it back.
    if (engine::FindMember(node, "patternColor")) {
        const std::optional<std::string> text = engine::GetString(node, "patternColor");
        if (const std::optional<engine::Color> color = text ? ParseLookColor(*text) : std::nullopt)
            patternColor = *color;
        else
            Warn(guid, "\"patternColor\" is not a colour");
    }
    if (engine::BoxCollider2D* box = MainCollider()) {
        // Offset and size are handled separately, so a malformed one does not stop the other from
        // being applied.
        for (const char* key : {"shapeColliderOffset", "shapeColliderSize"}) {
            const engine::Json* value = engine::FindMember(node, key);
            if (!value)
                continue;
            const std::optional<engine::Vector2> v = engine::Vector2FromJson(*value);
            if (!v) {
                Warn(guid, std::string("\"") + key + "\" is not two numbers; the hat keeps its shape");
                continue;
            }
            // The string_view makes this a comparison of text; two plain char pointers would
            // compare addresses.
            if (std::string_view(key) == "shapeColliderOffset")
                box->offset = *v;
            else
                box->size = *v;
        }
    }
    const engine::Json* stickers = engine::FindMember(node, "stickerNode");
    // An absent list simply means no stickers, and only a value of another kind is logged.
    if (stickers && !stickers->is_array()) {
        Warn(guid, "\"stickerNode\" is not a list; no stickers");
        return;
    }
    if (!stickers)
        return;
    for (const engine::Json& sticker : *stickers) {
        const std::optional<std::string> stickerTemplate = engine::GetString(sticker, "guid");
        engine::GameObject* found =
            stickerTemplate ? AssetLoader::LoadAssetByGUID<engine::GameObject>(*stickerTemplate) : nullptr;
        if (!found) {
            Warn(guid, "a sticker's template is not found; the later stickers are left out");
            // Stickers made so far stay. If the second of four has no template, the hat ends up
            // with the first alone.
            break;
        }
        // The copy becomes a child of the hat, so its position is relative to the hat and defaults
        // to the hat's origin. Its scale is fixed at half size, whatever the file says.
        engine::GameObject* copy = engine::Instantiate(*found, transform());
        copy->transform()->SetLocalPosition(engine::GetVector3(sticker, "localPosition", {}));
        copy->transform()->SetLocalScale({0.5f, 0.5f, 1.0f});
        if (engine::SpriteRenderer* r = copy->GetComponent<engine::SpriteRenderer>())
            r->SetSprite(SkinHandler::FindSprite(engine::GetString(sticker, "stickerGuid", "")));
        // Only a copy with an IObject is listed, and the list is what GetCustomizableData saves;
        // another copy is shown but not written back.
        if (IObject* object = copy->GetComponent<IObject>()) {
            object->SetISystem(nullptr);
            draggableStickers.emplace_back(object);
        }
    }
}

CustomizableData CreatorHeadWear::GetCustomizableData() {
    // A hat without a GUID gets one on the first call, and later calls return the same one.
    if (customizedGuid.empty())
        customizedGuid =
            CustomAssetPaths::NewCustomGuid(std::string(CustomAssetPaths::ObjectCreator) + kObjectType + "/");
    engine::Json node = engine::Json::object();
    node["name"] = customizedGuid;
    for (size_t i = 0; i < spriteGuids.size(); ++i)
        node["sprite" + std::to_string(i)] = spriteGuids[i];
    engine::Json stickers = engine::Json::array();
    for (const engine::Ref<IObject>& ref : draggableStickers)
        if (IObject* sticker = ref.Get()) {
            engine::Json s = sticker->ToJSON(nullptr);
            // The keys below need an object to go into, so any other result is replaced by an
            // empty one. Position and picture are then taken from the live sticker, over whatever
            // its own ToJSON wrote for them.
            if (!s.is_object())
                s = engine::Json::object();
            s["localPosition"] = engine::ToJson(sticker->LocalPosition());
            engine::SpriteRenderer* r = sticker->GetComponent<engine::SpriteRenderer>();
            s["stickerGuid"] = r && r->spriteAsset.guid.size() ? r->spriteAsset.guid : std::string("none");
            stickers.push_back(std::move(s));
        }
    node["stickerNode"] = std::move(stickers);
    // Starts at 3 to match the reading side. A missing renderer leaves its key out.
    for (size_t i = 3; i < renderers.size(); ++i)
        if (engine::SpriteRenderer* r = renderers[i].Get())
            node["renderersPosition" + std::to_string(i)] = engine::ToJson(r->transform()->localPosition());
    node["border"] = borderGuid;
    // Colour and collider keys are written even without their source: a hat with no body renderer
    // saves white, and one with no main collider saves zero vectors.
    engine::SpriteRenderer* body = renderers.empty() ? nullptr : renderers[0].Get();
    node["color"] = LookColorText(body ? body->color : engine::Color::white());
    node["patternColor"] = LookColorText(patternColor);
    engine::BoxCollider2D* box = MainCollider();
    node["shapeColliderOffset"] = engine::ToJson(box ? engine::Vector2(box->offset) : engine::Vector2{});
    node["shapeColliderSize"] = engine::ToJson(box ? engine::Vector2(box->size) : engine::Vector2{});
    return {prefabGuid, customizedGuid, node};
}

} // namespace wobo
