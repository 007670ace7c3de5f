#pragma once

#include "engine/base/Color.h"
#include "engine/object/Ref.h"
#include "game/characters/behaviour/RoomCharacter.h"
#include "game/characters/expressions/CharacterExpression.h"
#include "game/characters/wear/SkinData.h"
#include "game/characters/wear/WearablesData.h"
#include "game/world/roles/ISleeper.h"

#include <string>
#include <vector>

namespace engine {
class Animator;
class BoxCollider2D;
class GameObject;
class Transform;
} // namespace engine

namespace wobo {

class BodyPart;
class CharacterPart;
class IEBed;
class StateManager;
struct AnimationInfo;

// A person in a room: dragged by a finger and leaning while dragged; stands, sits, lies in beds and
// bounces; holds one thing in each hand, eats with its mouth, wears clothes, and keeps its look and what
// its hands hold in its character record.
class CharacterBehaviour : public RoomCharacter, public ISleeper {
public:
    static constexpr int DEFAULT_ANIM_LAYER = 0;
    static constexpr int LEFT_HAND_ANIM_LAYER = 1;
    static constexpr int RIGHT_HAND_ANIM_LAYER = 2;
    // Shared by every person: how fast the lean fades, how far it goes, how hard a drag pushes it.
    inline static float tiltSpeed = 5.0f;
    inline static float tiltAngle = 7.0f;
    inline static float tiltForce = 75.0f;
    static constexpr const char* kCustomFolder = "CharacterBehaviour/";

    float paletteScaleFactor = 0.6f;
    engine::Ref<engine::GameObject> expressionVfx;
    std::vector<std::string> states{"Stand", "Sit", "Sleep", "Trampoline"};
    WearablesData wearablesData;
    SkinData skinData;
    std::vector<engine::Ref<CharacterPart>> parts;
    engine::Ref<engine::Transform> headTransform;
    engine::Ref<engine::BoxCollider2D> headCollider;
    std::vector<engine::Ref<BodyPart>> bodyParts;
    engine::Json partsData;
    float moveDirection = 0.0f;
    float lerpValue = 0.0f;
    // The expression the child left on the face, kept in the record under "expression".
    CharacterExpression faceExpression;

    CharacterBehaviour() = default;
    // The parts, body parts and head are references into the person's own tree.
    CharacterBehaviour(const CharacterBehaviour& other);

    // --- the entity and object contract ---------------------------------------------------------------
    void Init() override;
    void OnRegistered() override;
    void IUpdate() override;
    void OnMoved(engine::Vector2 moveVector) override;
    void OnSelected() override;
    bool OnTap(engine::Vector2 /*worldPos*/, int /*pointerId*/) override { return false; }
    bool OnHandleInteractor(IEntity* interactor) override;
    bool OnHandleInteractee(IObject* interactee) override;
    bool OnObstructInteractee(IObject* interactee) override;
    void SetParent(IEntity* newParent, engine::Transform* parentTransform) override;
    engine::Json ToJSON(engine::Json node) override;
    void FromJSON(const engine::Json* node) override;

    // --- the sleeper a bed lays down --------------------------------------------------------------------
    bool IsPerson() const override { return true; }
    engine::Transform* SleeperHead() const override { return headTransform.Get(); }
    engine::Animator* SleeperFigure() const override { return Animator(); }
    // Getting up, a person forgets the bed it lay in.
    void OnLeftBed(IEBed& bed) override;

    // --- the palette object's operations ---------------------------------------------------------------
    void ScaleInPalette() override;
    void ChangeStateTo(const std::string& state) override;
    void PlaceInsidePalette() override;

    // --- a person's own ------------------------------------------------------------------------------
    // A new expression from the expression palette: eyes, eyebrows and mouth, and an effect at the head.
    void ChangeAnimationSprite(const AnimationInfo& info);
    // The child left the expression on the face: it stays, and the record keeps it. True when it is another
    // than the one kept before.
    bool KeepExpression(const AnimationInfo& info);
    // The face back to the kept expression (the person's own face when none is kept).
    void ShowKeptExpression();
    void SetHairColor(engine::Color color);

    // --- IStateManagerDelegate ---------------------------------------------------------------------------
    const std::vector<std::string>& GetStates() const override { return states; }
    IState* AddStateComponent(engine::GameObject& stateObject) override;

    // --- ICustomizable -----------------------------------------------------------------------------------
    CustomizableData GetCustomizableData() override;
    void SetCustomizableData(const std::string& guid, const engine::Json& node) override;

protected:
    WearablesData_Base& Wearables() override { return wearablesData; }

private:
    // The lean the parts were last given; none at first, so the first frame sets them.
    float leanShown_ = -1.0f;
};

} // namespace wobo
