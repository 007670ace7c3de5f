/*
 * Runs a newborn in a room: sets up its states, clothes, skin and parts, changes its state when
 * something takes it, and saves and restores its look. OnHandleInteractor lays it to sleep in a
 * bed, and OnSelected clears CurrentBed again, which BabyMouth reads before the baby may eat. The
 * room record and the custom file are read back by the same two keys, "wearables" and "skin".
 */
#include "game/characters/babies/BabyCharacter.h"

#include "engine/anim/Animator.h"
#include "engine/base/Guid.h"
#include "engine/base/Log.h"
#include "engine/data/JsonHelpers.h"
#include "engine/object/GameObject.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SortingLayers.h"
#include "game/characters/behaviour/CharacterPart.h"
#include "game/characters/looks/CustomLook.h"
#include "game/characters/states/NewBornSleepState.h"
#include "game/characters/states/NewBornState.h"
#include "game/characters/states/StateManager.h"
#include "game/core/audio/SoundManager.h"
#include "game/world/room/InteractiveSystem.h"
#include "game/world/objects/IEBed.h"
#include "game/world/objects/IOSimple.h"

namespace wobo {

void BabyCharacter::Init() {
    PaletteObject::Init();
    id = ID::CHARACTER;
    onReleaseFilter.AddInteractors({ID::CHARACTER_PALETTE, ID::WALL, ID::GROUND, ID::CHAIR, ID::BED, ID::TRAMPOLINE,
                                    ID::SLIDE, ID::BOUNDARIES, ID::CHARACTER_SCAN_MACHINE, ID::COUNTER_SURFACE,
                                    ID::CHARACTER_HAND, ID::TRASH, ID::OBSTRUCTAREA, ID::CONVEYORBELT});
    StartStates();
    babyWearablesData.UpdateHandlers(this);
    skinData.Init(this);
    // Empty references in the list are skipped; the others get this baby as their owner.
    for (const engine::Ref<CharacterPart>& ref : parts)
        if (CharacterPart* part = ref.Get())
            part->ReInitialize(this);
    engine::Log::Info("Baby Character Init ---------------------------------- ");
}

void BabyCharacter::OnSelected() {
    PaletteObject::OnSelected();
    // Out of the bed: a baby that is carried is no longer lying anywhere, and eats again.
    CurrentBed = nullptr;
    StandUp();
}

void BabyCharacter::ChangeStateToIdle() {
    if (StateManager* manager = stateManager.Get())
        manager->SetState(NewBornState::STAND);
}

bool BabyCharacter::OnHandleInteractor(IEntity* interactor) {
    // The base handler runs first and may leave the taker destroyed, so it is held in a Ref and
    // tested again before its id is read.
    engine::Ref<IEntity> taker(interactor);
    if (!PaletteObject::OnHandleInteractor(interactor))
        return false;
    if (!taker)
        return true;
    engine::SortingGroup* group = SortingGroup.Get();
    // In the palette the baby is drawn on kNoLighting. On the way out, just that layer is turned
    // back to kDefault, so a layer set for another reason stays.
    if (taker->id == ID::CHARACTER_PALETTE)
        UpdateSortingGroup(engine::SortingLayers::kNoLighting);
    else if (group && group->sortingLayerName == engine::SortingLayers::kNoLighting)
        UpdateSortingGroup(engine::SortingLayers::kDefault);
    if (taker->id == ID::BED) {
        // The cast gives null if the taker is no IEBed; the sleep state is set either way.
        CurrentBed = dynamic_cast<IEBed*>(taker.Get());
        if (StateManager* manager = stateManager.Get())
            manager->SetState(NewBornState::SLEEP);
    }
    return true;
}

bool BabyCharacter::OnHandleInteractee(IObject* interactee) {
    if (!PaletteObject::OnHandleInteractee(interactee) || !interactee)
        return false;
    WearableHandler* slot = WearSlotFor(interactee);
    // The slot's own answer is returned, so an item it turns down counts as not taken.
    return slot && slot->Apply(dynamic_cast<IOSimple*>(interactee));
}

void BabyCharacter::PlayGroundHitSound() {
    InteractiveSystem* system = ISystem();
    // Without a room or a sound manager the baby lands silently.
    if (SoundManager* audio = system ? system->Audio() : nullptr)
        audio->PlayOneShot(kDropSound, 1.0f);
}

// --- the record -----------------------------------------------------------------------------------------

engine::Json BabyCharacter::ToJSON(engine::Json node) {
    node = RecordHead(std::move(node));
    node["wearables"] = babyWearablesData.ToJSON(this);
    node["skin"] = skinData.ToJSON();
    return node;
}

void BabyCharacter::FromJSON(const engine::Json* node) {
    // A missing or malformed record leaves the baby's look as it is.
    if (!node || !node->is_object())
        return;
    babyWearablesData.FromJSON(engine::FindMember(*node, "wearables"), this);
    skinData.FromJSON(engine::FindMember(*node, "skin"));
}

// --- palette and room -----------------------------------------------------------------------------------

void BabyCharacter::PlaceInsidePalette() {
    HandToPalettePage();
}

IState* BabyCharacter::AddStateComponent(engine::GameObject& stateObject) {
    // The object's name decides: the sleep name gets NewBornSleepState, any other name the plain
    // NewBornState.
    if (stateObject.name() == NewBornState::SLEEP)
        return stateObject.AddComponent<NewBornSleepState>();
    return stateObject.AddComponent<NewBornState>();
}

// --- custom files ---------------------------------------------------------------------------------------

CustomizableData BabyCharacter::GetCustomizableData() {
    // Made when first needed and then kept, so later saves of this baby use the same path.
    if (customizedGuid.empty())
        customizedGuid =
            NewCustomCharacterPath(CustomCharacterFolder(), gameObject()->name());
    return CustomFile(babyWearablesData.ToJSON(this), skinData.ToJSON());
}

void BabyCharacter::SetCustomizableData(const std::string& path, const engine::Json& node) {
    // Stored even when the node can't be used, so a later GetCustomizableData makes no new path
    // unless this one is empty.
    customizedGuid = path;
    if (!node.is_object())
        return;
    babyWearablesData.FromJSON(engine::FindMember(node, "wearables"), this);
    skinData.FromJSON(engine::FindMember(node, "skin"));
}

} // namespace wobo
