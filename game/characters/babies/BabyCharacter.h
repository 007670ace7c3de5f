#pragma once

#include "engine/object/Ref.h"
#include "game/characters/behaviour/RoomCharacter.h"
#include "game/characters/wear/SkinData.h"
#include "game/characters/wear/WearablesData.h"
#include "game/world/roles/ISleeper.h"

#include <string>
#include <vector>

namespace engine {
class Animator;
class Transform;
} // namespace engine

namespace wobo {

class CharacterPart;
class IEBed;
class StateManager;

// A newborn in a room: stands or lies in a bed, rides in a person's hand, wears a hat and a pacifier,
// eats with its own mouth and keeps its look in its character record. It never leans while dragged,
// never pushes aside what is dropped on it and has no seat of its own.
class BabyCharacter : public RoomCharacter, public ISleeper {
public:
    static constexpr const char* kDropSound = "character drop";

    engine::Ref<engine::Transform> headTransform;
    std::vector<engine::Ref<CharacterPart>> parts;
    NewBornSkinData skinData;
    NewBornBabyWearablesData babyWearablesData;
    std::vector<std::string> states{"Stand", "Sleep"};

    BabyCharacter() = default;
    // The parts, head, look renderers, wear anchors and states are references into the baby's own tree.
    BabyCharacter(const BabyCharacter& other)
        : RoomCharacter(other), headTransform(other.headTransform), parts(other.parts), skinData(other.skinData),
          babyWearablesData(other.babyWearablesData), states(other.states) {}

    // --- the entity and object contract ---------------------------------------------------------------
    void Init() override;
    void OnSelected() override;
    // A tap on a baby is taken and does nothing more.
    bool OnTap(engine::Vector2 /*worldPos*/, int /*pointerId*/) override { return true; }
    bool OnHandleInteractor(IEntity* interactor) override;
    bool OnHandleInteractee(IObject* interactee) override;
    bool OnObstructInteractee(IObject* /*interactee*/) override { return false; }
    void PlayGroundHitSound() override;
    engine::Json ToJSON(engine::Json node) override;
    void FromJSON(const engine::Json* node) override;

    // --- the sleeper a bed lays down --------------------------------------------------------------------
    bool IsPerson() const override { return false; }
    engine::Transform* SleeperHead() const override { return headTransform.Get(); }
    engine::Animator* SleeperFigure() const override { return Animator(); }
    // A baby keeps its bed until it is picked up.
    void OnLeftBed(IEBed& /*bed*/) override {}

    // --- the palette object's operations ---------------------------------------------------------------
    void PlaceInsidePalette() override;

    // --- a baby's own ---------------------------------------------------------------------------------
    // Back on its feet (the dustbin throws a baby back this way).
    void ChangeStateToIdle();

    // --- IStateManagerDelegate ---------------------------------------------------------------------------
    const std::vector<std::string>& GetStates() const override { return states; }
    IState* AddStateComponent(engine::GameObject& stateObject) override;

    // --- ICustomizable -----------------------------------------------------------------------------------
    CustomizableData GetCustomizableData() override;
    void SetCustomizableData(const std::string& path, const engine::Json& node) override;

protected:
    WearablesData_Base& Wearables() override { return babyWearablesData; }
};

} // namespace wobo
