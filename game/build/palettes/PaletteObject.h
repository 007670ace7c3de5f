#pragma once

#include "engine/base/Json.h"
#include "engine/object/Ref.h"
#include "game/characters/behaviour/CharacterType.h"
#include "game/world/objects/IObject.h"

#include <string>

namespace engine {
class SortingGroup;
}

namespace wobo {

class ISystemTab;

// A character that can stand in a room and sit in the character palette. People, babies and pets
// derive from it; the palette, the character database and the system tabs move it between a palette
// page and a room through the operations below.
class PaletteObject : public IObject {
public:
    wobo::CharacterType characterType = wobo::CharacterType::None;
    bool inPalette = false;
    engine::Ref<engine::SortingGroup> SortingGroup;

    PaletteObject() = default;
    PaletteObject(const PaletteObject& other) : IObject(other), characterType(other.characterType) {}

    wobo::CharacterType CharacterType() const { return characterType; }

    void Init() override;
    void InitInCreateMode() override {}
    void InitInPlayMode() override {}
    // A character on a palette page takes nothing and stands in no drop's way.
    bool OnHandleInteractee(IObject* interactee) override;
    bool OnObstructInteractee(IObject* interactee) override;
    bool IsReadyToUnload() override;

    // Registered with the room (room touches reach it) or not (it sits on a page); nothing without a room.
    void EnableTouchCollider(bool enable);

    // --- the character's own contract, in slot order ------------------------------------------
    virtual void ScaleInPalette();
    virtual void ChangeStateTo(const std::string& /*state*/) {}
    virtual void PlaceInsidePalette() {}
    // Its place from a system tab's scene-state node: "pos", else the legacy "pos_x", "pos_y", "pos_z".
    virtual void PlaceInsideScene(const engine::Json& node);
    virtual engine::Json GetSceneStateData(ISystemTab* systemTab);
    // Its record into the current room's character database, then out of the room and destroyed.
    virtual void UnloadObject();
};

} // namespace wobo
