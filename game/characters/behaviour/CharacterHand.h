#pragma once

#include "engine/object/Event.h"
#include "engine/routine/Routine.h"
#include "game/characters/behaviour/CharacterPart.h"
#include "game/world/roles/IHoldingHand.h"

namespace wobo {

class CharacterBehaviour;

// A hand: holds one object at its rest point and blends the owner's holding layer in while it does.
class CharacterHand : public CharacterPart, public IHoldingHand {
public:
    // The holding layer fades in over about 0.29 s and out over about 0.22 s.
    static constexpr float kWeightInRate = 3.5f;
    static constexpr float kWeightOutRate = 4.5f;
    static constexpr float kPlaceStep = 0.1f;
    static constexpr float kReleaseDelay = 0.7f;

    bool isLeftHand = false;
    float layerWeight = 0.0f;
    engine::Ref<IObject> child;
    engine::Ref<IObject> hiddenChild;
    engine::Ref<CharacterBehaviour> characterBehaviour;
    engine::Event<> OnChildAddedCallback;
    engine::Event<> OnChildRemovedCallback;

    CharacterHand() = default;
    CharacterHand(const CharacterHand& other) : CharacterPart(other), isLeftHand(other.isLeftHand) {}

    bool IsLeftHand() const { return isLeftHand; }
    IObject* Child() const;

    void Init() override;
    void IEUpdate() override;
    bool OnHandleInteractee(IObject* interactee) override;
    void OnChildRemoved(IEntity* removed) override;
    engine::Json ToJSON(engine::Json node) override;
    void FromJSON(const engine::Json* node) override;
    std::string_view HeldKey() const override { return "child"; }

    // The end of the move into the hand.
    void OnObjectPlacedOnHand(IObject* placed);
    // Switches the hand off (putting away what it holds) or on again (taking it back).
    void SetActiveChild(bool status);
    // Lets go of what the hand holds: under the owner's feet when it obstructs, released 0.7 s later.
    engine::Routine RemoveItemFromHand();
};

} // namespace wobo
