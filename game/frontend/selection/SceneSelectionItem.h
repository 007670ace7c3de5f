#pragma once

#include "engine/anim/TweenHandle.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "game/core/game/ConfigNode.h"
#include "game/core/game/IslandNames.h"
#include "game/core/game/ThemePack.h"
#include "game/core/game/TownNames.h"
#include "game/frontend/selection/TownType.h"
#include "game/world/objects/IObject.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {
class AudioSource;
class Sprite;
} // namespace engine

namespace wobo {

class TownSelectionScreen;

// A building or door of a selection scene that leads into a room: it never lifts, and a tap opens
// its room with a configuration node. In edit mode (the town map's) it shows its delete and reset
// icons instead of its play icon.
class SceneSelectionItem : public IObject {
public:
    static constexpr const char* kDefaultBundle = "Bundle_1";
    static constexpr const char* kNotAdded = " Not Added";
    static constexpr const char* kDeleteQuestion = "Delete?";
    static constexpr const char* kResetQuestion = "Reset?";
    static constexpr const char* kDeleteClip = "sfx_delete building";
    static constexpr const char* kResetClip = "sfx_reset building";
    // The stored setting that picks the tutorial's room.
    static constexpr const char* kTutorialBuildingKey = "tutorial_building";

    std::string bundleName = kDefaultBundle;
    // The room's save name; for ready-made rooms also the engine scene that must be in the build.
    std::string sceneName;
    // The save id of the room opened last: slot id followed by sceneName.
    std::string sceneID;
    // The room's engine scene is this value's name.
    IslandNames islandName = IslandNames::Apartment;
    // Blank marks an empty building slot.
    TownNames townNames = TownNames::RoomCraft;
    ThemePack themePack = ThemePack::General;
    // A custom (build-mode) room unless the scene says otherwise.
    bool createMode = true;
    engine::Ref<engine::GameObject> _PlayImage;
    engine::Ref<engine::GameObject> deleteImage;
    engine::Ref<engine::GameObject> resetImage;
    // The folder of the room's file below the save folder (hides the entity's template path, which a
    // scene-built item never has).
    std::string path = TownType::PremadeTown;
    bool editMode = false;
    engine::Ref<TownSelectionScreen> townSelectionScreen;
    engine::Ref<engine::AudioSource> audioPlayer;

    // --- operations it adds, in slot order --------------------------------------------------------
    // A building slot clears itself; an ordinary item has nothing to clear.
    virtual void SetAsSlot() {}
    // Asks "Reset?"; yes runs OnResetConfirmed.
    virtual void ResetBuilding();
    // What yes to the reset does: deletes the room's file and picture, sparkles and reports it.
    virtual void OnResetConfirmed();

    // --- the object slots it overrides --------------------------------------------------------------
    // The object's creation step; a ready-made item whose scene is not in the build switches itself off.
    void Awake() override;
    void Init() override;
    engine::Vector3 OnPositionUpdate(engine::Vector3 newPosition) override { return newPosition; }
    IObject* OnPointerDown(engine::Vector2, int) override { return nullptr; }
    IObject* OnPointerDrag(engine::Vector2, int) override { return nullptr; }
    IObject* OnPointerUp(engine::Vector2, int) override { return nullptr; }
    // Outside edit mode opens the room; always takes the tap.
    bool OnTap(engine::Vector2 worldPos, int pointerId) override;

    // --- plain operations -----------------------------------------------------------------------------
    void ToggleEditMode();
    // Asks "Delete?"; yes runs OnDeleteConfirmed.
    void DeleteBuilding();
    // What yes to the delete does: clears a slot, deletes the room's file and picture, plays the delete sound.
    void OnDeleteConfirmed();
    // The question screen with the item's picture; yes runs callback. Nothing changes when it cannot open.
    void ShowBuildingEditScreen(const std::string& text, std::function<void()> callback);
    // The room's save file, full path.
    std::string GetPath() const;
    void PlayResetParticleEffect();
    void SetSceneName(std::string str) { sceneName = std::move(str); }
    IslandNames IslandName() const { return islandName; }

    // The slot id the item gives by itself: its createMode's.
    std::string OwnSlotId() const { return TownType::SlotOf(createMode); }
    // The current scene's "slotID" when it has one, else OwnSlotId().
    std::string SlotId() const;
    // The tutorial's room, by the stored "tutorial_building".
    static std::string TutorialRoomId();
    // The node a tap opens the room with (sets sceneID on the way).
    ConfigNode BuildRoomNode();
    // What a tap outside edit mode does: the analytics event, then the scene change.
    void OpenRoom();
    // The room file's name relative to the save folder, and its picture beside it.
    std::string RoomFile() const { return RoomFile(sceneName); }
    std::string RoomFile(const std::string& name) const;
    static std::string PictureOf(const std::string& roomFile);
    // Deletes a room's file and its picture; true when anything went.
    static bool DeleteRoomFiles(const std::string& roomFile);
    // The picture the item shows (its own sprite renderer's), for the question screen.
    std::shared_ptr<engine::Sprite> ItemSprite() const;

protected:
    void PlayClip(const char* clip);
    // The town screen of the scene the item belongs to, when it has one.
    TownSelectionScreen* FindTownScreen() const;

private:
    void PopIcon(engine::GameObject* icon, engine::TweenHandle& tween);
    engine::TweenHandle deleteTween_;
    engine::TweenHandle resetTween_;
};

} // namespace wobo
