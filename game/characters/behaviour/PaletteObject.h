#pragma once

#include "engine/base/Json.h"
#include "engine/object/Ref.h"
#include "engine/routine/Routine.h"
#include "game/core/game/CharacterType.h"
#include "game/world/objects/IObject.h"
#include "game/world/roles/IPaletteCharacter.h"

#include <string>

namespace engine {
class Animator;
class SortingGroup;
} // namespace engine

namespace wobo {

class CharacterDatabase;
class IEBed;
class ISystemTab;
class StateManager;

// A character the character palette shows and a child drags into a room: people, babies and pets. Its
// preferred GUID keys its record in the character file and its entry in a room's system tab.
class PaletteObject : public IObject, public IPaletteCharacter {
public:
    // The character's custom file path is the entity's own customizedGuid: one key, read through
    // CustomizedGuid(), so a character restored from its custom file and one given it by the creator agree.
    CharacterType characterType = CharacterType::None;
    bool inPalette = false;
    engine::Ref<engine::SortingGroup> SortingGroup;
    // The animator and the states of people, babies and pets alike; the bed the character lies in.
    static constexpr const char* Offset = "offset";
    engine::Ref<engine::Animator> animator;
    engine::Ref<StateManager> stateManager;
    engine::Ref<IEBed> CurrentBed;

    PaletteObject() = default;
    // The animator and the states are references into the character's own tree.
    PaletteObject(const PaletteObject& other)
        : IObject(other), characterType(other.characterType), animator(other.animator),
          stateManager(other.stateManager) {}

    CharacterType GetCharacterType() const override { return characterType; }

    engine::Animator* Animator() const;
    StateManager* GetStateManager() const;
    IEBed* GetCurrentBed() const;
    void SetCurrentBed(IEBed* bed);
    // The name of the current state; empty when there is none.
    std::string CurrentStateName() const;

    // Registers the touch collider with the room (true) or takes it away (false); the palette pages keep
    // their characters out of the room's touches this way.
    void EnableTouchCollider(bool enable);

    // --- the object contract ------------------------------------------------------------------------
    void Init() override;
    void InitInCreateMode() override {}
    void InitInPlayMode() override {}
    bool OnHandleInteractee(IObject* interactee) override;
    bool OnObstructInteractee(IObject* interactee) override;
    bool IsReadyToUnload() override;
    // A finger takes the character: a seat restore still waiting lets go first.
    IObject* OnPointerDown(engine::Vector2 worldPoint, int pointerId) override;

    // --- added operations, in slot order ------------------------------------------------------------
    std::string PreferredGuid() const override;
    virtual void ScaleInPalette();
    virtual void ChangeStateTo(const std::string& state) { (void)state; }
    virtual void PlaceInsidePalette() {}
    // Sets the world position from a system tab's entry: "pos", else the older "pos_x", "pos_y", "pos_z".
    virtual void PlaceInsideScene(const engine::Json& node);
    virtual engine::Json GetSceneStateData(ISystemTab* systemTab);
    virtual void UnloadObject();

    // The saved state's seat search, run on the character so that a pick-up can stop it.
    void StartStateRestore(engine::Routine routine);
    void StopStateRestore();
    bool IsRestoringState() const { return IsRunning(stateRestore_); }

    // The room's character database, through the current character palette; none outside a room.
    static CharacterDatabase* CurrentDatabase();

protected:
    // A new random value for the animator's "offset", so characters side by side do not idle in step.
    void RandomiseOffset();
    // Hands the character to the palette page it was dropped on; false when no page takes it.
    bool HandToPalettePage();

private:
    engine::RoutineHandle stateRestore_;
};

} // namespace wobo
