/*
 * Swaps clothes between a folded picture and a figure wearing their pieces, and reads and writes
 * their custom pictures. OnSelected hides the folded picture and attaches the figure; OnReleased
 * undoes both unless the clothes hang by then. Custom pictures enter through SetCustomizableData,
 * which passes each known key to UpdateSprite and on to ApplySprite, where the sprite field and
 * the JSON record change together.
 */
#include "game/characters/wear/BodyWear.h"

#include "engine/base/Log.h"
#include "engine/data/JsonHelpers.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectWorld.h"
#include "game/characters/wear/Mannequin.h"
#include "game/characters/behaviour/PaletteObject.h"
#include "game/characters/looks/SkinHandler.h"
#include "game/core/assets/AssetLoader.h"
#include "game/core/assets/CustomAssetPaths.h"
#include "game/core/audio/SoundManager.h"
#include "game/world/room/InteractiveSystem.h"

namespace wobo {

namespace {
// The keys looked up in a custom file. Each needs its own branch in UpdateSprite, which returns
// null without a message for a key it does not know.
constexpr const char* kSpriteKeys[] = {"RHand", "LHand", "shirt", "folded", "RLeg", "LLeg", "Drape", "Lower"};
} // namespace

std::shared_ptr<engine::Sprite> BodyWear::SpriteOf(const engine::AssetRef& sprite) {
    return SkinHandler::FindSprite(sprite.guid);
}

void BodyWear::Init() {
    IOStack::Init();
    id = ID::BODY_WEAR;
    onReleaseFilter.RemoveInteractors({ID::CHARACTER_HAND, ID::CHARACTER_HEAD});
    onReleaseFilter.AddInteractors({ID::CHARACTER, ID::BODYWEAR_HANGER, ID::BODY_WEAR});
    // A renderer that is already set wins over the inherited one.
    if (!renderer)
        renderer = spriteRenderer;
    ShowFolded();
}

void BodyWear::ShowFolded() {
    if (!folded.empty())
        SkinHandler::Show(renderer, SpriteOf(folded));
}

bool BodyWear::OnHandleInteractee(IObject* interactee) {
    if (isHanged)
        return false;
    return IOStack::OnHandleInteractee(interactee);
}

bool BodyWear::OnHandleInteractor(IEntity* interactor) {
    // The base handling may destroy the receiver, so it is held by reference and read again
    // afterwards. The sound is for a character only; a hanger or another piece of clothing takes
    // these clothes silently.
    engine::Ref<IEntity> receiver(interactor);
    if (!IOStack::OnHandleInteractor(interactor))
        return false;
    if (dynamic_cast<PaletteObject*>(receiver.Get()) && !characterHandleAudio.empty()) {
        InteractiveSystem* system = ISystem();
        if (SoundManager* audio = system ? system->Audio() : nullptr)
            audio->PlayOneShot(characterHandleAudio, 1.0f);
    }
    return true;
}

void BodyWear::OnSelected() {
    IOStack::OnSelected();
    // In this case the folded picture stays visible and no figure is made.
    if (IsChildStackPresent())
        return;
    if (engine::SpriteRenderer* r = renderer.Get())
        r->SetEnabled(false);
    SetMannequin();
}

void BodyWear::SetMannequin() {
    // A figure that still exists is kept, so selecting twice before a release does not stack up
    // copies.
    if (mannequin)
        return;
    InteractiveSystem* system = ISystem();
    // The system's own figure comes first and the asset is loaded only without one. Either serves
    // as a template: the clothes get a copy, and the template itself stays unchanged.
    Mannequin* figure = system ? system->Part<Mannequin>() : nullptr;
    if (!figure)
        figure = AssetLoader::LoadAssetByPath<Mannequin>(std::string(kDefaultFolder) + "Mannequin",
                                                         AssetLoader::Missing::Quiet);
    if (!figure) {
        // Without a figure the clothes are carried as they lie.
        if (engine::SpriteRenderer* r = renderer.Get())
            r->SetEnabled(true);
        return;
    }
    engine::GameObject* copy = engine::Instantiate(*figure->gameObject(), transform());
    copy->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
    mannequin = copy->GetComponent<Mannequin>();
    if (Mannequin* m = mannequin.Get())
        m->SetBodyWear(this);
}

void BodyWear::OnReleased() {
    IOStack::OnReleased();
    // Tested after the base release, so a hanging that happens during it counts. Hanged clothes
    // keep their renderer and figure as they are.
    if (isHanged)
        return;
    if (engine::SpriteRenderer* r = renderer.Get())
        r->SetEnabled(true);
    ShowFolded();
    if (Mannequin* m = mannequin.Get())
        engine::Destroy(m->gameObject());
    // Cleared so that the next SetMannequin builds a new figure.
    mannequin = nullptr;
}

std::string BodyWear::PrefferedGuid() const {
    return customizedGuid.empty() ? prefabGuid : customizedGuid;
}

// Returns the record itself, not a copy, so ApplySprite can write into it. Anything that is not an
// object is replaced by a new record holding just the preferred GUID.
engine::Json& BodyWear::CustomizedData() {
    if (!customizedData.is_object())
        customizedData = engine::Json{{"PrefferedGuid", PrefferedGuid()}};
    return customizedData;
}

std::string BodyWear::GetNewCustomizableGuid() {
    return CustomAssetPaths::NewCustomGuid(CustomAssetPaths::BodyWear);
}

// The GUID is made once and reused by later calls. It has to be set before CustomizedData runs,
// because a record created there stores the custom GUID only if there is one by then.
CustomizableData BodyWear::GetCustomizableData() {
    if (customizedGuid.empty())
        customizedGuid = GetNewCustomizableGuid();
    return {prefabGuid, customizedGuid, CustomizedData()};
}

void BodyWear::SetCustomizableData(const std::string& guid, const engine::Json& node) {
    // Taken before the node is checked, so the clothes carry this GUID even when the file is
    // unusable.
    customizedGuid = guid;
    if (!node.is_object()) {
        engine::Log::Warning("Clothes " + guid + ": the file is not an object; they keep their own look");
        return;
    }
    for (const char* key : kSpriteKeys) {
        const engine::Json* value = engine::FindMember(node, key);
        if (!value)
            continue;
        if (!value->is_string()) {
            engine::Log::Warning("Clothes " + guid + ": \"" + key + "\" is not a sprite GUID; that picture is kept");
            continue;
        }
        UpdateSprite(key, value->get<std::string>());
    }
    if (folded.guid.size())
        ShowFolded();
}

std::shared_ptr<engine::Sprite> BodyWear::UpdateSprite(const std::string& key, const std::string& guid) {
    engine::AssetRef* target = key == "RHand"    ? &rightHand
                               : key == "LHand"  ? &leftHand
                               : key == "shirt"  ? &shirt
                               : key == "folded" ? &folded
                               : key == "RLeg"   ? &rightLeg
                               : key == "LLeg"   ? &leftLeg
                               : key == "Drape"  ? &drape
                               : key == "Lower"  ? &lower
                                                 : nullptr;
    if (!target)
        return nullptr;
    return ApplySprite(guid, key, *target);
}

// An empty guid changes nothing and just returns the present sprite. "none" or a GUID without a
// sprite empties the field, yet the record keeps the text as given: "none" for "shirt" leaves
// shirt.guid empty and stores "shirt": "none".
std::shared_ptr<engine::Sprite> BodyWear::ApplySprite(const std::string& guid, const std::string& key,
                                                      engine::AssetRef& targetSprite) {
    if (!guid.empty()) {
        std::shared_ptr<engine::Sprite> found = guid == "none" ? nullptr : SkinHandler::FindSprite(guid);
        targetSprite.guid = found ? guid : std::string();
        CustomizedData()[key] = guid;
    }
    return SpriteOf(targetSprite);
}

} // namespace wobo
