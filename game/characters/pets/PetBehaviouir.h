#pragma once

#include "engine/object/Ref.h"
#include "game/characters/behaviour/RoomCharacter.h"
#include "game/characters/wear/SkinData.h"
#include "game/characters/wear/WearablesData.h"

#include <string>
#include <vector>

namespace engine {
class Animator;
} // namespace engine

namespace wobo {

class IEBed;
class PetPart;
class StateManager;

// A pet in a room: stands, sits on floors, chairs, counters and trampolines, lies in beds, makes one of
// its sounds when tapped, wears a hat and glasses, eats through its mouth and keeps its look in its
// character record.
class PetBehaviouir : public RoomCharacter {
public:
    static constexpr const char* kCustomFolder = "CharacterBehaviour/";

    std::vector<std::string> audios;
    float paletteScaleFactor = 0.8f;
    std::vector<std::string> states{"Stand", "Sit", "Sleep"};
    PetWearablesData wearablesData;
    PetSkinData skinData;
    std::vector<engine::Ref<PetPart>> parts;

    PetBehaviouir() = default;
    // The parts, look renderers, wear anchors and states are references into the pet's own tree.
    PetBehaviouir(const PetBehaviouir& other)
        : RoomCharacter(other), audios(other.audios), paletteScaleFactor(other.paletteScaleFactor),
          states(other.states), wearablesData(other.wearablesData), skinData(other.skinData), parts(other.parts) {}

    // --- the entity and object contract ---------------------------------------------------------------
    void Init() override;
    void OnRegistered() override;
    void OnSelected() override;
    bool OnTap(engine::Vector2 worldPos, int pointerId) override;
    bool OnHandleInteractor(IEntity* interactor) override;
    bool OnHandleInteractee(IObject* interactee) override;
    bool OnObstructInteractee(IObject* interactee) override;
    void SetParent(IEntity* newParent, engine::Transform* parentTransform) override;
    engine::Json ToJSON(engine::Json node) override;
    void FromJSON(const engine::Json* node) override;

    // --- the palette object's operations ---------------------------------------------------------------
    void ScaleInPalette() override;
    void ChangeStateTo(const std::string& state) override;
    void PlaceInsidePalette() override;

    // --- IStateManagerDelegate ---------------------------------------------------------------------------
    const std::vector<std::string>& GetStates() const override { return states; }
    // A pet's states are all authored in its template: nothing is added.
    IState* AddStateComponent(engine::GameObject& /*stateObject*/) override { return nullptr; }

    // --- ICustomizable -----------------------------------------------------------------------------------
    CustomizableData GetCustomizableData() override;
    void SetCustomizableData(const std::string& path, const engine::Json& node) override;

protected:
    WearablesData_Base& Wearables() override { return wearablesData; }

private:
    void ReInitializeParts();
};

} // namespace wobo
