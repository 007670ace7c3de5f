#include "game/characters/palette/PalettePlaceHolder.h"

#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectWorld.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneManager.h"
#include "game/characters/palette/CharacterDatabase.h"
#include "game/core/game/FW_JSONHelper.h"
#include "game/core/game/GameManager.h"
#include "game/services/analytics/AnalyticsManager.h"
#include "game/services/analytics/EventName.h"
#include "game/services/analytics/ParameterName.h"

namespace wobo {

namespace {
constexpr const char* kCreatorScene = "CharacterCreator";
}

void PalettePlaceHolder::Init() {
    PaletteObject::Init();
    // Kept inactive until UnloadObject, which has to activate it before playing it.
    if (engine::ParticleSystem* effect = poof.Get())
        effect->gameObject()->SetActive(false);
}

bool PalettePlaceHolder::OnTap(engine::Vector2 /*worldPos*/, int /*pointerId*/) {
    // A slot that stands for a real character leaves the tap unhandled.
    if (!IsEmptySlot())
        return false;
    AnalyticsManager::Builder(EventName::SceneOpened)
        .Add(ParameterName::CategoryName, std::string("Palette_CharacterCreator"))
        .Send();
    ConfigNode node = std::make_shared<engine::Json>(engine::Json::object());
    FW_JSONHelper::SetSceneIDName(*node, kCreatorScene);
    FW_JSONHelper::SetNextSceneType(*node, SceneType::CHARACTER_CREATOR);
    (*node)["CharacterCreator"] = true;
    // Set before the scene is loaded, so the type is in place when the creator starts.
    if (GameManager* manager = GameManager::Instance())
        manager->SetCharacterType(CharacterType::Adult);
    engine::SceneManager* scenes = engine::SceneManager::Current();
    // The tap still counts as handled when the scene cannot be opened.
    if (!scenes || !scenes->HasScene(kCreatorScene)) {
        // The creator is not in this game yet: the child stays in the room.
        engine::Log::Info("PalettePlaceHolder: the character creator was asked for; there is none yet, so the "
                          "room stays");
        return true;
    }
    GameManager::LoadScene(kCreatorScene, node);
    return true;
}

void PalettePlaceHolder::UnloadObject() {
    // Only the poof is seen for the 3 s it plays: the silhouette would show behind the character.
    engine::ParticleSystem* effect = poof.Get();
    // Sprites below the effect's own transform are spared. Without an effect every sprite is
    // hidden, and the object still goes after the same delay.
    for (engine::SpriteRenderer* shown : gameObject()->GetComponentsInChildren<engine::SpriteRenderer>(true))
        if (!effect || !shown->transform()->IsChildOf(effect->transform()))
            shown->SetEnabled(false);
    if (effect) {
        effect->gameObject()->SetActive(true);
        effect->Play();
    }
    // Leaves the room at once, rather than staying part of it until the delayed destruction.
    if (OwnSystem())
        SetISystem(nullptr);
    engine::Destroy(gameObject(), 3.0f);
}

// The character is remembered before LoadOriginalObject casts it. If the cast to T fails, the
// caller gets null but UnloadOriginalObject can still send the character away. A key the database
// does not know leaves nothing remembered.
PaletteObject* PalettePlaceHolder::LoadOriginal(CharacterDatabase* database) {
    if (IsEmptySlot()) {
        engine::SpriteRenderer* shown = gameObject()->GetComponentInChildren<engine::SpriteRenderer>(true);
        engine::SpriteLibrary* sprites = engine::SpriteLibrary::Current();
        if (shown && sprites && !silhouette.empty())
            shown->SetSprite(sprites->Get(silhouette.guid));
        return nullptr;
    }
    PaletteObject* character = database ? database->GetCharacterByGuid<PaletteObject>(guid) : nullptr;
    loaded = character;
    return character;
}

void PalettePlaceHolder::UnloadOriginalObject() {
    PaletteObject* character = loaded.Get();
    if (!character)
        return;
    transform()->SetPosition(character->transform()->position());
    character->UnloadObject();
    loaded = nullptr;
}

} // namespace wobo
