/*
 * Runs a building of a selection scene: a tap opens its room, and a confirmed question deletes or
 * resets the room's saved files. Awake hides ready-made items whose scene is missing, and Init
 * links the item to the town screen, which supplies the audio player, the build picture and the
 * reset sparkle. A tap goes through OnTap and OpenRoom to BuildRoomNode, whose node travels on to
 * GameManager::LoadScene. Delete and reset change nothing until the question screen runs their
 * callback, which holds a Ref to the item.
 */
#include "game/frontend/selection/SceneSelectionItem.h"

#include "game/frontend/screens/BuildingEditScreen.h"

#include "engine/anim/Tweens.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Log.h"
#include "engine/data/SettingsStore.h"
#include "engine/object/Scene.h"
#include "engine/platform/Engine.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneManager.h"
#include "game/core/audio/SoundManager.h"
#include "game/core/game/FW_JSONHelper.h"
#include "game/core/game/GameManager.h"
#include "game/world/room/InteractiveSystem.h"
#include "game/core/scenes/SceneBuilder.h"
#include "game/core/screens/ScreenManager.h"
#include "game/core/storage/StorageManager.h"
#include "game/core/util/EnumText.h"
#include "game/frontend/screens/BuildingEditScreen.h"
#include "game/frontend/selection/TownSelectionScreen.h"
#include "game/services/analytics/AnalyticsManager.h"
#include "game/services/analytics/EventName.h"
#include "game/services/analytics/ParameterName.h"

namespace wobo {

namespace {

// Null for an empty reference or when there is no current sprite library; Init then leaves the
// icon's picture alone.
std::shared_ptr<engine::Sprite> SpriteOf(const engine::AssetRef& sprite) {
    if (sprite.empty())
        return nullptr;
    engine::SpriteLibrary* sprites = engine::SpriteLibrary::Current();
    return sprites ? sprites->Get(sprite.guid) : nullptr;
}

// With both overloads, Init can pass buildSprite whether it is an asset reference or an already
// loaded sprite.
[[maybe_unused]] std::shared_ptr<engine::Sprite> SpriteOf(const std::shared_ptr<engine::Sprite>& sprite) {
    return sprite;
}

bool TutorialRuns() {
    GameManager* manager = GameManager::instance.Get();
    return manager && manager->IsTutorialModeActive();
}

} // namespace

// Custom items skip the check, because their sceneName is a save name and need not be an engine
// scene. A ready-made item is also hidden when there is no current scene manager to ask.
void SceneSelectionItem::Awake() {
    IObject::Awake();
    if (createMode)
        return;
    engine::SceneManager* scenes = engine::SceneManager::Current();
    if (scenes && scenes->HasScene(sceneName))
        return;
    engine::Log::Warning(sceneName + kNotAdded + " (" + gameObject()->name() + ")");
    gameObject()->SetActive(false);
}

TownSelectionScreen* SceneSelectionItem::FindTownScreen() const {
    if (TownSelectionScreen* known = townSelectionScreen.Get())
        return known;
    // The town screen lives in the map scene beside its interactive system; tabs loaded into the map
    // later find it there too.
    InteractiveSystem* room = ISystem();
    const engine::Scene* scene = room ? room->gameObject()->scene() : nullptr;
    return scene ? scene->FindComponent<TownSelectionScreen>() : nullptr;
}

// Without a town screen the item keeps its own audio player and play icon. The town's player
// replaces the item's only when it is set, and only custom items get the build picture.
void SceneSelectionItem::Init() {
    TownSelectionScreen* screen = FindTownScreen();
    townSelectionScreen = screen;
    if (!screen)
        return;
    if (screen->audioPlayer.Get())
        audioPlayer = screen->audioPlayer;
    if (!createMode)
        return;
    if (engine::GameObject* play = _PlayImage.Get())
        if (engine::SpriteRenderer* renderer = play->GetComponent<engine::SpriteRenderer>())
            if (std::shared_ptr<engine::Sprite> sprite = SpriteOf(screen->buildSprite))
                renderer->SetSprite(std::move(sprite));
}

bool SceneSelectionItem::OnTap(engine::Vector2, int) {
    if (!editMode)
        OpenRoom();
    return true;
}

// A missing builder, node or slot id, or an empty one, falls through to OwnSlotId. The result
// therefore depends on the scene running at the time of the call, not on the item alone.
std::string SceneSelectionItem::SlotId() const {
    if (SceneBuilder* builder = SceneBuilder::Instance())
        if (const ConfigNode& current = builder->currentConfigData)
            if (std::optional<std::string> slot = FW_JSONHelper::GetSlotID(*current); slot && !slot->empty())
                return *slot;
    return OwnSlotId();
}

// A missing engine, an unset setting and an unknown building name all end at the apartment.
std::string SceneSelectionItem::TutorialRoomId() {
    std::string building = "DefaultBuilding";
    if (engine::Engine* running = engine::Engine::Current())
        building = running->settings().GetString(kTutorialBuildingKey, "DefaultBuilding");
    if (building == "TutorialGarden")
        return "Garden_Tutorial";
    if (building == "TutorialModernHome")
        return "ModernHome01_v1_Tutorial";
    return "Apartment_Tutorial";
}

ConfigNode SceneSelectionItem::BuildRoomNode() {
    const std::string slot = SlotId();
    // Joined without a separator, so the slot must bring its own: "a/" and "Den" give "a/Den". It
    // is worked out anew on each call because SlotId can change with the current scene.
    sceneID = slot + sceneName;
    ConfigNode node = NewConfigNode();
    engine::Json& json = *node;
    json[FW_JSONHelper::slotID] = slot;
    json["playMode"] = true;
    // During the tutorial the node names the tutorial's room while sceneID keeps the item's own,
    // so the two can differ.
    json[FW_JSONHelper::sceneId] = TutorialRuns() ? TutorialRoomId() : sceneID;
    json[FW_JSONHelper::bundleName] = bundleName;
    json[FW_JSONHelper::worldName] = wobo::ToString(islandName);
    json[FW_JSONHelper::townName] = wobo::ToString(townNames);
    json[FW_JSONHelper::nextSceneType] = wobo::ToString(SceneType::GAME_SCENE);
    if (islandName == IslandNames::CharacterCreator)
        json["CharacterCreator"] = true;
    return node;
}

// The engine scene is chosen by islandName; which saved room goes into it is told only by the
// node. The slot is read back from that node, so the reported mode matches the room being opened.
void SceneSelectionItem::OpenRoom() {
    ConfigNode node = BuildRoomNode();
    const std::string slot = (*node)[FW_JSONHelper::slotID].get<std::string>();
    AnalyticsManager::Builder(EventName::SceneOpened)
        .Add(ParameterName::SceneName, sceneName + "_" + TownType::ModeOf(slot))
        .Send();
    GameManager::LoadScene(wobo::ToString(islandName), node);
}

void SceneSelectionItem::PopIcon(engine::GameObject* icon, engine::TweenHandle& tween) {
    if (!icon)
        return;
    // A second toggle within the one-second tween would otherwise leave two tweens driving the
    // same scale. Both branches below set their own starting scale, since the killed tween may
    // have stopped anywhere in between.
    tween.Kill();
    engine::Transform* t = icon->transform();
    if (editMode) {
        icon->SetActive(true);
        t->SetLocalScale({0.0f, 0.0f, 0.0f});
        tween = engine::Tweens::Scale(t, 1.0f, 1.0f).SetEase(engine::Ease::OutElastic);
    } else {
        t->SetLocalScale({1.0f, 1.0f, 1.0f});
        // The icon goes at once, as the play icon comes back; its shrink runs on it while hidden.
        icon->SetActive(false);
        tween = engine::Tweens::Scale(t, 0.0f, 1.0f).SetEase(engine::Ease::InElastic);
    }
}

// The flag flips first because PopIcon reads it to choose between showing and hiding.
void SceneSelectionItem::ToggleEditMode() {
    editMode = !editMode;
    PopIcon(deleteImage.Get(), deleteTween_);
    PopIcon(resetImage.Get(), resetTween_);
    if (engine::GameObject* play = _PlayImage.Get())
        play->SetActive(!editMode);
}

std::shared_ptr<engine::Sprite> SceneSelectionItem::ItemSprite() const {
    if (engine::SpriteRenderer* renderer = gameObject()->GetComponent<engine::SpriteRenderer>())
        return renderer->sprite();
    return nullptr;
}

void SceneSelectionItem::ShowBuildingEditScreen(const std::string& text, std::function<void()> callback) {
    // The cast gives null both when no screen is loaded and when it is of another type; either way
    // the callback is dropped without running. The data goes in before the screen is set, so it
    // never opens without its question.
    if (auto* screen = dynamic_cast<BuildingEditScreen*>(ScreenManager::LoadScreen("BuildingEditScreen"))) {
        screen->SetData(ItemSprite(), text, std::move(callback));
        ScreenManager::SetScreen(screen);
        return;
    }
    engine::Log::Warning("SceneSelectionItem: the screen \"BuildingEditScreen\" cannot be opened; " +
                         gameObject()->name() + " stays as it is");
}

// No separator is added, so a path that names a folder must end in one: "a/" and "Den" give
// "a/Den.json".
std::string SceneSelectionItem::RoomFile(const std::string& name) const {
    return path + name + ".json";
}

std::string SceneSelectionItem::GetPath() const {
    return StorageManager::ExternalLocation() + RoomFile();
}

// Only a trailing ".json" is cut: "a/Den.json" gives "a/Den.png", and a bare "Den" gives
// "Den.png".
std::string SceneSelectionItem::PictureOf(const std::string& roomFile) {
    static constexpr std::string_view kJson = ".json";
    std::string picture = roomFile;
    if (picture.size() >= kJson.size() && picture.compare(picture.size() - kJson.size(), kJson.size(), kJson) == 0)
        picture.resize(picture.size() - kJson.size());
    return picture + ".png";
}

bool SceneSelectionItem::DeleteRoomFiles(const std::string& roomFile) {
    // A custom room keeps its picture beside its file; leaving it would show a room that is gone.
    const bool file = StorageManager::Delete(roomFile);
    const bool picture = StorageManager::Delete(PictureOf(roomFile));
    // Both deletes have already run here. Calling them inside this expression would skip the
    // picture whenever the file was deleted.
    return file || picture;
}

// Stays silent when the player, the sound manager or the clip is missing, so a delete or reset
// still goes through without sound.
void SceneSelectionItem::PlayClip(const char* clip) {
    engine::AudioSource* source = audioPlayer.Get();
    GameManager* manager = GameManager::instance.Get();
    SoundManager* sounds = manager ? manager->soundManager.Get() : nullptr;
    if (!source || !sounds)
        return;
    if (std::shared_ptr<engine::AudioClip> audio = sounds->GetAudioClip(clip))
        source->PlayOneShot(audio);
}

void SceneSelectionItem::DeleteBuilding() {
    // The answer comes after this call, so the callback looks the item up again and does nothing
    // if it is gone by then.
    engine::Ref<SceneSelectionItem> self(this);
    ShowBuildingEditScreen(kDeleteQuestion, [self] {
        if (SceneSelectionItem* item = self.Get())
            item->OnDeleteConfirmed();
    });
}

void SceneSelectionItem::OnDeleteConfirmed() {
    SetAsSlot();
    DeleteRoomFiles(RoomFile());
    PlayClip(kDeleteClip);
}

void SceneSelectionItem::ResetBuilding() {
    engine::Ref<SceneSelectionItem> self(this);
    ShowBuildingEditScreen(kResetQuestion, [self] {
        // A virtual call: a subclass with its own OnResetConfirmed has that one run.
        if (SceneSelectionItem* item = self.Get())
            item->OnResetConfirmed();
    });
}

// Unlike a delete, this does not call SetAsSlot, so the building keeps its place. The reported
// name ends in "_CR" for a custom item and "_PR" for a ready-made one.
void SceneSelectionItem::OnResetConfirmed() {
    DeleteRoomFiles(RoomFile());
    PlayResetParticleEffect();
    AnalyticsManager::Builder(EventName::BuildingReset)
        .Add(ParameterName::Category_01, sceneName + "_" + (createMode ? "CR" : "PR"))
        .Send();
}

// Reads the town screen stored by Init; without it or its sparkle only the sound plays.
void SceneSelectionItem::PlayResetParticleEffect() {
    TownSelectionScreen* screen = townSelectionScreen.Get();
    if (engine::ParticleSystem* sparkle = screen ? screen->vfxReset.Get() : nullptr) {
        engine::Vector3 at = transform()->position();
        // The depth is fixed, whatever the item's own. The test below takes the pivot's height
        // above the sprite's bottom edge: a pivot of 0.1 on a height of 3 gives 0.3, under 0.35,
        // so the sparkle moves up by 1.
        at.z = -40.0f;
        // A sprite standing on its bottom edge would sparkle at its feet.
        if (std::shared_ptr<engine::Sprite> sprite = ItemSprite();
            sprite && sprite->pivot.y * sprite->rect.height < 0.35f)
            at.y += 1.0f;
        sparkle->transform()->SetPosition(at);
        sparkle->gameObject()->SetActive(true);
        sparkle->Play();
    }
    PlayClip(kResetClip);
}

} // namespace wobo
