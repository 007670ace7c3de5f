/*
 * Gives a pet its behaviour in the room and in the palette. Init prepares the drop filter, the
 * states, the wearables and the skin; after that, drops drive it: what the pet lands on picks its
 * state, and what lands on the pet is worn or put at its feet. ToJSON and FromJSON carry wearables
 * and skin through the stored record, and the customizable data does the same for custom files.
 */
#include "game/characters/pets/PetBehaviouir.h"

#include "engine/anim/Animator.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/data/JsonHelpers.h"
#include "engine/object/GameObject.h"
#include "game/characters/pets/PetPart.h"
#include "game/characters/states/PetCharacterState.h"
#include "game/characters/states/StateManager.h"
#include "game/core/assets/CustomAssetPaths.h"
#include "game/core/audio/SoundManager.h"
#include "game/world/room/InteractiveSystem.h"
#include "game/world/containers/IOWrapper.h"
#include "game/world/objects/IEBed.h"
#include "game/world/objects/IOSimple.h"
#include "game/world/surfaces/IEMainGround.h"

namespace wobo {

// Called from both Init and OnRegistered, so a part has to cope with being initialised more than
// once. Empty references are skipped.
void PetBehaviouir::ReInitializeParts() {
    for (const engine::Ref<PetPart>& ref : parts)
        if (PetPart* part = ref.Get())
            part->ReInitialize(this);
}

// --- set-up ---------------------------------------------------------------------------------------------

void PetBehaviouir::Init() {
    PaletteObject::Init();
    id = ID::CHARACTER;
    // Comes before the head is added below, which extends the filter with a taker of the pet's
    // own.
    TakeWalkerDrops();
    // A pet also rides on a person's head.
    onReleaseFilter.AddInteractors({ID::CHARACTER_HEAD});
    StartStates();
    RandomiseOffset();
    wearablesData.UpdateHandlers(this);
    skinData.Init(this);
    ReInitializeParts();
}

void PetBehaviouir::OnRegistered() {
    PaletteObject::OnRegistered();
    OnCharacterResume();
    ReInitializeParts();
}

void PetBehaviouir::OnSelected() {
    PaletteObject::OnSelected();
    // Out of the bed: a pet that is carried is no longer lying anywhere, and eats again.
    CurrentBed = nullptr;
    StandUp();
}

bool PetBehaviouir::OnTap(engine::Vector2 /*worldPos*/, int /*pointerId*/) {
    // A pet made without sounds is tapped quietly.
    if (audios.empty())
        return true;
    const std::string& sound =
        audios[static_cast<size_t>(engine::Random::Shared().Below(static_cast<int>(audios.size())))];
    // A pet outside a room, or in one without audio, makes no sound, but the tap is still taken.
    InteractiveSystem* system = ISystem();
    if (SoundManager* audio = system ? system->Audio() : nullptr)
        audio->PlayOneShot(sound, 1.0f);
    return true;
}

// --- drops ----------------------------------------------------------------------------------------------

bool PetBehaviouir::OnHandleInteractor(IEntity* interactor) {
    // Held through a Ref because the base handling runs before the taker is used; it is tested
    // again afterwards, and a taker that is gone leaves the state unchanged.
    engine::Ref<IEntity> taker(interactor);
    if (!PaletteObject::OnHandleInteractor(interactor))
        return false;
    StateManager* manager = stateManager.Get();
    if (!manager || !taker)
        return true;
    // Surfaces, seats and heads make the pet sit, a bed makes it sleep. With other takers the drop
    // still counts as handled and the state stays as it was.
    switch (taker->id) {
    case ID::GROUNDSURFACE:
    case ID::CHAIR:
    case ID::COUNTER_SURFACE:
    case ID::TRAMPOLINE:
    case ID::CHARACTER_HEAD:
        manager->SetState(PetCharacterState::SIT);
        break;
    case ID::BED:
        // Set before the state changes, so the bed is known when sleeping begins. OnSelected
        // clears it when the pet is picked up.
        CurrentBed = dynamic_cast<IEBed*>(taker.Get());
        manager->SetState(PetCharacterState::SLEEP);
        break;
    default:
        break;
    }
    return true;
}

bool PetBehaviouir::OnHandleInteractee(IObject* interactee) {
    if (!PaletteObject::OnHandleInteractee(interactee) || !interactee)
        return false;
    // Only an item with a matching slot is worn, and the slot has the last word: its Apply decides
    // whether the drop was handled.
    WearableHandler* slot = WearSlotFor(interactee);
    return slot && slot->Apply(dynamic_cast<IOSimple*>(interactee));
}

bool PetBehaviouir::OnObstructInteractee(IObject* interactee) {
    // Wrappers, toy cars and other characters are let through, and a pet in the palette obstructs
    // nothing. For the rest, DropAtFeet gives the answer.
    if (!interactee || interactee->GetComponent<IOWrapper>() || interactee->id == ID::TOYCAR || inPalette ||
        interactee->id == ID::CHARACTER)
        return false;
    return DropAtFeet(interactee);
}

void PetBehaviouir::SetParent(IEntity* newParent, engine::Transform* parentTransform) {
    // Must be tested before the base call, which is given the new parent: afterwards a pet that
    // had neither parent nor room could not be told apart.
    if (!Parent() && !OwnSystem())
        IEntity::SetISystem();
    PaletteObject::SetParent(newParent, parentTransform);
}

// --- the record -----------------------------------------------------------------------------------------

engine::Json PetBehaviouir::ToJSON(engine::Json node) {
    node = RecordHead(std::move(node));
    // Written empty, and FromJSON does not read it back.
    node["parts"] = engine::Json::object();
    node["wearables"] = wearablesData.ToJSON();
    node["skin"] = skinData.ToJSON();
    return node;
}

// A record that is not an object leaves the pet as it is.
void PetBehaviouir::FromJSON(const engine::Json* node) {
    if (!node || !node->is_object())
        return;
    wearablesData.FromJSON(engine::FindMember(*node, "wearables"));
    skinData.FromJSON(engine::FindMember(*node, "skin"));
}

// --- palette and room -----------------------------------------------------------------------------------

void PetBehaviouir::ScaleInPalette() {
    SetLocalScaleLerped({paletteScaleFactor, paletteScaleFactor, paletteScaleFactor});
}

void PetBehaviouir::ChangeStateTo(const std::string& state) {
    if (StateManager* manager = stateManager.Get())
        manager->SetState(state);
}

void PetBehaviouir::PlaceInsidePalette() {
    HandToPalettePage();
}

// --- custom files ---------------------------------------------------------------------------------------

CustomizableData PetBehaviouir::GetCustomizableData() {
    // The id is made on the first request and kept, so later calls go on using the same one rather
    // than starting a new custom file.
    if (customizedGuid.empty())
        customizedGuid = CustomAssetPaths::NewCustomGuid(kCustomFolder);
    return CustomFile(nullptr, skinData.ToJSON());
}

void PetBehaviouir::SetCustomizableData(const std::string& path, const engine::Json& node) {
    // Taken over even when the node is not an object; in that case the wearables and the skin
    // stay, and the touch scale is still reset.
    customizedGuid = path;
    if (node.is_object()) {
        wearablesData.FromJSON(engine::FindMember(node, "wearables"));
        skinData.FromJSON(engine::FindMember(node, "skin"));
    }
    ResetTouchScale();
}

} // namespace wobo
