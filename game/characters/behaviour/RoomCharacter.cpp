/*
 * Adds to a palette character what it needs in a room: its state travels in the room's saved entry
 * beside its position, and its wear slots hear when an item leaves. The state manager is optional,
 * and without one the state steps are skipped. The record helpers fill JSON nodes that a derived
 * character completes, and the slots come from that derived class through Wearables.
 */
#include "game/characters/behaviour/RoomCharacter.h"

#include "engine/data/JsonHelpers.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "game/characters/states/CharacterStateOf.h"
#include "game/characters/states/StateManager.h"
#include "game/characters/wear/WearablesData.h"
#include "game/world/room/InteractiveSystem.h"
#include "game/world/surfaces/IEMainGround.h"

namespace wobo {

// The base class handles the removal first, then the slot for the item's kind is told that it
// went. WearSlotFor reads the item's id, so a null child must be filtered out here.
void RoomCharacter::OnChildRemoved(IEntity* child) {
    PaletteObject::OnChildRemoved(child);
    if (WearableHandler* slot = child ? WearSlotFor(child) : nullptr)
        slot->OnRemoveExternally(dynamic_cast<IOSimple*>(child));
}

// The place is set before the state is read. An entry without "CharacterState" reaches FromJSON as
// null.
void RoomCharacter::PlaceInsideScene(const engine::Json& node) {
    PaletteObject::PlaceInsideScene(node);
    StateManager* manager = stateManager.Get();
    if (IState* state = manager ? manager->CurrentState() : nullptr)
        state->FromJSON(engine::FindMember(node, "CharacterState"));
}

engine::Json RoomCharacter::GetSceneStateData(ISystemTab* systemTab) {
    engine::Json node = PaletteObject::GetSceneStateData(systemTab);
    StateManager* manager = stateManager.Get();
    if (IState* state = manager ? manager->CurrentState() : nullptr)
        node["CharacterState"] = state->ToJSON();
    return node;
}

void RoomCharacter::OnCharacterResume() {
    StateManager* manager = stateManager.Get();
    if (!manager)
        return;
    // Forgetting first makes STAND a fresh entry even for a character that stood already, which
    // StandUp would skip.
    manager->ForgetCurrentState();
    manager->SetState(CharacterStateNames::STAND);
    RandomiseOffset();
}

void RoomCharacter::SimulateInteractionWith(IEntity* entity) {
    OnSelected();
    OnHandleInteractor(entity);
}

WearableHandler* RoomCharacter::WearSlotFor(const IEntity* item) {
    return Wearables().SlotFor(item->id);
}

void RoomCharacter::TakeWalkerDrops() {
    // Cleared first, so the filter ends up with exactly the kinds below, whatever it held before.
    onReleaseFilter.Reset();
    onReleaseFilter.AddInteractors({ID::CHARACTER_PALETTE, ID::WALL, ID::GROUND, ID::OBSTRUCTWALL, ID::CHAIR, ID::BED,
                                    ID::TRAMPOLINE, ID::SLIDE, ID::BOUNDARIES, ID::CHARACTER_SCAN_MACHINE,
                                    ID::COUNTER_SURFACE, ID::PORTAL, ID::TRASH, ID::GROUNDSURFACE, ID::TOYCAR,
                                    ID::HOVER_ANIM, ID::OBSTRUCTAREA});
}

void RoomCharacter::StartStates() {
    if (StateManager* manager = stateManager.Get()) {
        manager->Init();
        manager->SetState(CharacterStateNames::STAND);
    }
}

void RoomCharacter::StandUp() {
    if (StateManager* manager = stateManager.Get(); manager && CurrentStateName() != CharacterStateNames::STAND)
        manager->SetState(CharacterStateNames::STAND);
}

// Keys already in an object node are kept unless they are written here; a node of another type is
// replaced by an empty object. The name joins category and object name, so "pets" and "cat" give
// "pets/cat".
engine::Json RoomCharacter::RecordHead(engine::Json node) {
    if (!node.is_object())
        node = engine::Json::object();
    node["name"] = category + "/" + gameObject()->name();
    node["path"] = path;
    node["guid"] = prefabGuid;
    node["pos"] = engine::ToJson(Position());
    node["rot"] = engine::ToJson(transform()->rotation());
    return node;
}

// The node is built afresh on each call, so nothing of an earlier look stays in it. A null
// wearables node leaves its key out, while "skin" is written even when null.
CustomizableData RoomCharacter::CustomFile(engine::Json wearables, engine::Json skin) {
    customizedData = engine::Json::object();
    if (!wearables.is_null())
        customizedData["wearables"] = std::move(wearables);
    customizedData["skin"] = std::move(skin);
    return {prefabGuid, customizedGuid, customizedData};
}

void RoomCharacter::ResetTouchScale() {
    if (engine::Collider2D* touch = TouchCollider())
        touch->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
}

// An item whose bottom is level with the feet still counts as above. With the feet at 2.0 it lands
// at 1.9, and the main ground gives the depth for that landing height; without a ground the item
// keeps its own depth.
bool RoomCharacter::DropAtFeet(IObject* item) {
    if (item->Bottom() < Bottom())
        return false;
    const float bottom = Bottom() - kUnderFeet;
    InteractiveSystem* system = ISystem();
    IEMainGround* ground = system ? system->MainGround() : nullptr;
    item->DropTo(bottom, ground ? ground->GetZOrder(bottom) : item->Position().z);
    return true;
}

} // namespace wobo
