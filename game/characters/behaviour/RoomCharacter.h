#pragma once

#include "engine/base/Json.h"
#include "game/characters/behaviour/PaletteObject.h"
#include "game/characters/states/IStateManagerDelegate.h"
#include "game/core/assets/ICustomizable.h"

namespace wobo {

class WearableHandler;
class WearablesData_Base;

// What people, babies and pets do alike in a room: their record's head, their state in a room's
// system tab, the slots that wear what is let go on them, standing up again and what falls at their feet.
class RoomCharacter : public PaletteObject, public IStateManagerDelegate, public ICustomizable {
public:
    // How far below the feet what is dropped onto a character lands.
    static constexpr float kUnderFeet = 0.1f;

    // The node the last GetCustomizableData built.
    engine::Json customizedData;

    RoomCharacter() = default;
    // The animator and the states are references into the character's own tree.
    RoomCharacter(const RoomCharacter& other) : PaletteObject(other) {}

    void OnChildRemoved(IEntity* child) override;
    // The current state's node is read from and written under "CharacterState".
    void PlaceInsideScene(const engine::Json& node) override;
    engine::Json GetSceneStateData(ISystemTab* systemTab) override;

    // Forgets the current state without leaving it, stands again, and gets a new idle offset.
    void OnCharacterResume();
    void SimulateInteractionWith(IEntity* entity);

protected:
    // The character's wear slots.
    virtual WearablesData_Base& Wearables() = 0;
    // The slot that puts on what has this kind as it is let go; none for a kind nothing puts on.
    WearableHandler* WearSlotFor(const IEntity* item);
    // The release filter of people and pets: what a character that walks and sits may be let go on.
    void TakeWalkerDrops();
    // Sets the states up and stands the character.
    void StartStates();
    // Stands the character up unless it stands already.
    void StandUp();
    // "name", "path", "guid", "pos" and "rot" of the record, in that order.
    engine::Json RecordHead(engine::Json node);
    // The custom file's node of the look (and of the wear, when there is any) and its keys.
    CustomizableData CustomFile(engine::Json wearables, engine::Json skin);
    // The touch box back to its own size, after a custom file was read.
    void ResetTouchScale();
    // What comes down on the character from above lands at its feet; false for what is lower already.
    bool DropAtFeet(IObject* item);
};

} // namespace wobo
