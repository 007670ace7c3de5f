/*
 * Runs a person in a room: set-up, the lean while dragged, what it takes and what takes it, its
 * record and its face. FromJSON has to come before Init for saved parts to return, because it
 * leaves them in partsData, which Init hands out and empties. The lean goes from OnMoved, which
 * stores the direction, to IUpdate, which builds up lerpValue, lets it decay and turns the head
 * and body parts by it. Beds, chairs, slides and trampolines change the person's state through the
 * StateManager, while clothes go to the slots of wearablesData.
 */
#include "game/characters/behaviour/CharacterBehaviour.h"

#include "engine/anim/Animator.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Mathf.h"
#include "engine/base/Random.h"
#include "engine/data/JsonHelpers.h"
#include "engine/object/GameObject.h"
#include "engine/object/Layers.h"
#include "engine/object/ObjectWorld.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/ParticleSystem.h"
#include "game/characters/behaviour/BodyPart.h"
#include "game/characters/behaviour/CharacterHand.h"
#include "game/characters/behaviour/CharacterPart.h"
#include "game/characters/expressions/AnimationInfo.h"
#include "game/characters/states/CharacterState.h"
#include "game/characters/states/CharacterStateSleep.h"
#include "game/characters/states/StateManager.h"
#include "game/characters/wear/BodyWear.h"
#include "game/core/assets/AssetLoader.h"
#include "game/core/assets/CustomAssetPaths.h"
#include "game/world/room/InteractiveSystem.h"
#include "game/world/containers/IOWrapper.h"
#include "game/world/objects/IEBed.h"
#include "game/world/surfaces/IEMainGround.h"

#include <cmath>
#include <exception>

namespace wobo {

namespace {
constexpr float kBodyWearRay = 5.0f;
constexpr size_t kBodyWearHits = 25;
// Under a thousandth of a degree at the head.
constexpr float kLeanRest = 1e-4f;
} // namespace

// Members of this class that are missing from the list start from their defaults in the copy, so a
// new member that a copy must keep has to be added here by hand.
CharacterBehaviour::CharacterBehaviour(const CharacterBehaviour& other)
    : RoomCharacter(other), paletteScaleFactor(other.paletteScaleFactor), states(other.states),
      wearablesData(other.wearablesData), skinData(other.skinData), parts(other.parts),
      headTransform(other.headTransform), headCollider(other.headCollider), bodyParts(other.bodyParts) {}

// --- set-up ---------------------------------------------------------------------------------------------

void CharacterBehaviour::Init() {
    PaletteObject::Init();
    id = ID::CHARACTER;
    TakeWalkerDrops();
    onReleaseFilter.AddInteractors({ID::CONVEYORBELT});
    StartStates();
    RandomiseOffset();
    // A slot that cannot dress the person is logged; the look and the parts still set up.
    try {
        wearablesData.UpdateHandlers(this);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("The clothes of ") + gameObject()->name() + " could not be put on: " + e.what());
    }
    skinData.Init(this);
    // A null or empty record restores nothing, and the parts stay as ReInitialize leaves them.
    const bool restoreParts = partsData.is_object() && !partsData.empty();
    for (const engine::Ref<CharacterPart>& ref : parts) {
        CharacterPart* part = ref.Get();
        if (!part)
            continue;
        // The part gets its owner before its record is read.
        part->ReInitialize(this);
        if (restoreParts)
            part->FromJSON(engine::FindMember(partsData, part->gameObject()->name()));
    }
    // Stores the resting places that TiltPart turns; a lean without this step would start from a
    // place never taken.
    for (const engine::Ref<BodyPart>& ref : bodyParts)
        if (BodyPart* part = ref.Get())
            part->Init();
    // The records are used up, so running Init again doesn't bring old ones back.
    partsData = nullptr;
    engine::Log::Info("Normal Character Init ---------------------------------- ");
}

void CharacterBehaviour::OnRegistered() {
    PaletteObject::OnRegistered();
    OnCharacterResume();
    // Gives the parts their owner again but reads no records; that is left to Init.
    for (const engine::Ref<CharacterPart>& ref : parts)
        if (CharacterPart* part = ref.Get())
            part->ReInitialize(this);
}

// --- every frame ----------------------------------------------------------------------------------------

void CharacterBehaviour::IUpdate() {
    // The base update may end with this person destroyed. The Ref notices, and nothing below
    // touches a member that is gone.
    engine::Ref<CharacterBehaviour> self(this);
    PaletteObject::IUpdate();
    if (!self)
        return;
    for (const engine::Ref<CharacterPart>& ref : parts)
        if (CharacterPart* part = ref.Get())
            part->IEUpdate();
    // A person standing still writes nothing: its parts' transforms, and the colliders under them,
    // stay as they are instead of being marked moved every frame.
    const bool still = lerpValue == 0.0f && leanShown_ == 0.0f;
    engine::Transform* head = headTransform.Get();
    if (!still) {
        // BodyPart itself ignores the pivot and turns about its parent's origin; the pivot is
        // there for overrides.
        const engine::Vector3 pivot = head ? head->position() : Position();
        for (const engine::Ref<BodyPart>& ref : bodyParts)
            if (BodyPart* part = ref.Get())
                part->TiltPart(lerpValue * tiltAngle, pivot);
    }
    const float dt = engine::Time::deltaTime();
    // Moves the lean a share of the way back to upright: with dt * tiltSpeed at 0.1, 0.5 becomes
    // 0.45. The clamp keeps a long frame from swinging it past zero to the other side.
    lerpValue += (0.0f - lerpValue) * engine::Mathf::Clamp01(dt * tiltSpeed);
    // A lean too small to see ends, so the decay does not run on for ever.
    if (std::fabs(lerpValue) < kLeanRest)
        lerpValue = 0.0f;
    // The head turns by four fifths of the lean: tiltAngle 20 and lerpValue 0.5 give 8 degrees.
    if (head && !still)
        head->SetLocalRotation(engine::Quaternion::EulerZ(tiltAngle * lerpValue * 0.8f));
    // Stored before the drag below pushes again, so this is the lean the head was given, while
    // lerpValue may already hold the next one.
    leanShown_ = lerpValue;
    // The push comes after the decay and shows in the next frame. Its limits keep the body parts'
    // angle within tiltAngle to either side.
    if (draggingPointerId != EMPTY)
        lerpValue = engine::Mathf::Clamp(lerpValue + moveDirection * dt * tiltForce, -1.0f, 1.0f);
}

void CharacterBehaviour::OnMoved(engine::Vector2 moveVector) {
    PaletteObject::OnMoved(moveVector);
    // Sideways movement alone makes the person lean. IUpdate reads this in each frame of a drag,
    // including frames with no new move.
    moveDirection = moveVector.x;
}

void CharacterBehaviour::OnSelected() {
    PaletteObject::OnSelected();
    if (engine::Animator* a = animator.Get())
        a->Play("Idle");
    StandUp();
}

// --- drops ----------------------------------------------------------------------------------------------

bool CharacterBehaviour::OnHandleInteractor(IEntity* interactor) {
    // Held in a Ref because the base handler may leave the taker destroyed; its id is read only
    // after the test below.
    engine::Ref<IEntity> taker(interactor);
    if (!PaletteObject::OnHandleInteractor(interactor))
        return false;
    StateManager* manager = stateManager.Get();
    // The base has already accepted the drop, so a missing manager or taker skips the state change
    // but still answers true.
    if (!manager || !taker)
        return true;
    switch (taker->id) {
    case ID::BED:
        CurrentBed = dynamic_cast<IEBed*>(taker.Get());
        manager->SetState(CharacterState::SLEEP);
        break;
    case ID::CHAIR:
    case ID::SLIDE:
        // The old state is reset and the figure put back to "Idle" before sitting, so no pose from
        // the old state carries over into the new one.
        if (IState* state = manager->CurrentState())
            state->OnReset();
        if (engine::Animator* a = animator.Get())
            a->Play("Idle");
        manager->SetState(CharacterState::SIT);
        break;
    case ID::TRAMPOLINE:
        manager->SetState(CharacterState::TRAMPOLINE);
        break;
    // Other takers leave the state as it is.
    default:
        break;
    }
    return true;
}

bool CharacterBehaviour::OnHandleInteractee(IObject* interactee) {
    if (!PaletteObject::OnHandleInteractee(interactee) || !interactee)
        return false;
    if (interactee->id == ID::BODY_WEAR) {
        auto* clothes = dynamic_cast<BodyWear*>(interactee);
        // Clothes with more clothes stacked on them are refused, so a person is dressed from a
        // single piece.
        if (!clothes || clothes->IsChildStackPresent())
            return false;
        return wearablesData.bodyWearHandler.Apply(clothes, true);
    }
    // A person answers for the hat or glasses let go on it, whether or not the slot puts them on.
    WearableHandler* slot = WearSlotFor(interactee);
    if (slot)
        slot->Apply(dynamic_cast<IOSimple*>(interactee));
    return slot != nullptr;
}

bool CharacterBehaviour::OnObstructInteractee(IObject* interactee) {
    if (!PaletteObject::OnObstructInteractee(interactee) || !interactee)
        return false;
    if (interactee->GetComponent<IOWrapper>())
        return false;
    // A person who has a parent turns down everything but hats and glasses here, so clothes
    // dropped on it never reach the ray below.
    if (Parent() && interactee->id != ID::HEAD_WEAR && interactee->id != ID::EYE_WEAR)
        return false;
    if (interactee->id == ID::TOYCAR)
        return false;
    if (interactee->id == ID::BODY_WEAR) {
        const engine::Vector3 from = interactee->Position();
        InteractiveSystem* system = ISystem();
        // Looks straight down from the dropped clothes, 5 units far, for others to lie on. The
        // first BodyWear hit that is neither the dropped piece itself nor already stacked answers
        // for it.
        const std::vector<engine::RaycastHit2D> hits =
            engine::Physics2D::RaycastAll({from.x, from.y}, {0.0f, -1.0f}, kBodyWearRay,
                                          engine::Layers::GetMask({"Layer_Interactable"}), kBodyWearHits);
        for (const engine::RaycastHit2D& hit : hits) {
            IEntity* entity = system ? system->GetIEntityByInstanceId(hit.collider->GetInstanceID()) : nullptr;
            auto* other = dynamic_cast<BodyWear*>(entity);
            // Only what the clothes below took is placed; answering for a refusal would leave the cloth
            // hanging where it was lifted, in front of everything.
            if (other && other != interactee && !other->IsStacked)
                return other->OnHandleInteractee(interactee);
        }
        // With no clothes below, the drop is refused here and never gets as far as DropAtFeet.
        return false;
    }
    if (interactee->id == ID::CHARACTER)
        return false;
    return DropAtFeet(interactee);
}

void CharacterBehaviour::SetParent(IEntity* newParent, engine::Transform* parentTransform) {
    // Tested before the base call sets the new parent, so this runs for a person that has neither
    // a parent nor a room yet. OwnSystem is read again afterwards because it may still be null.
    // The search below a hand also finds the hand, which is skipped.
    if (!Parent() && !OwnSystem()) {
        IEntity::SetISystem();
        // What the hands hold came with the person and joins its room with it.
        if (InteractiveSystem* system = OwnSystem())
            for (const engine::Ref<CharacterPart>& ref : parts)
                if (auto* hand = dynamic_cast<CharacterHand*>(ref.Get()))
                    for (IEntity* held : hand->gameObject()->GetComponentsInChildren<IEntity>(true))
                        if (held != hand)
                            held->SetISystem(system);
    }
    PaletteObject::SetParent(newParent, parentTransform);
}

void CharacterBehaviour::OnLeftBed(IEBed& bed) {
    // Only the bed the person is in now may clear it: after a move from bed A to bed B, a late
    // call from A leaves B in place.
    if (GetCurrentBed() == &bed)
        SetCurrentBed(nullptr);
}

// --- the record -----------------------------------------------------------------------------------------

engine::Json CharacterBehaviour::ToJSON(engine::Json node) {
    node = RecordHead(std::move(node));
    // Parts are stored under their game objects' names. One with nothing to save is left out, and
    // two with the same name would share one entry, the later replacing the earlier.
    engine::Json partNodes = engine::Json::object();
    for (const engine::Ref<CharacterPart>& ref : parts)
        if (CharacterPart* part = ref.Get())
            if (engine::Json partNode = part->ToJSON(nullptr); !partNode.is_null())
                partNodes[part->gameObject()->name()] = std::move(partNode);
    node["parts"] = std::move(partNodes);
    node["wearables"] = wearablesData.ToJSON(this);
    node["skin"] = skinData.ToJSON();
    // A person with no kept expression gets no such key, and FromJSON then passes on what
    // FindMember gives for a missing member.
    if (faceExpression.HasKept())
        node["expression"] = faceExpression.ToJSON();
    return node;
}

void CharacterBehaviour::FromJSON(const engine::Json* node) {
    if (!node || !node->is_object())
        return;
    const engine::Json* savedParts = engine::FindMember(*node, "parts");
    // Copied, since the node belongs to the caller and Init reads the parts later. A record
    // without parts clears what was waiting.
    partsData = savedParts ? *savedParts : engine::Json();
    wearablesData.FromJSON(engine::FindMember(*node, "wearables"), this);
    skinData.FromJSON(engine::FindMember(*node, "skin"));
    // A restored face is shown as it was left, with nothing reported: the child changed nothing now.
    faceExpression.FromJSON(engine::FindMember(*node, "expression"), gameObject()->name());
    faceExpression.ShowKept(*this);
}

// --- palette and room -----------------------------------------------------------------------------------

void CharacterBehaviour::ScaleInPalette() {
    SetLocalScale({paletteScaleFactor, paletteScaleFactor, paletteScaleFactor});
}

void CharacterBehaviour::ChangeStateTo(const std::string& state) {
    // Standing has its animation started here, before the state changes; for other states just the
    // manager is told.
    if (state == CharacterState::STAND)
        if (engine::Animator* a = animator.Get())
            a->Play("Idle");
    if (StateManager* manager = stateManager.Get())
        manager->SetState(state);
}

void CharacterBehaviour::PlaceInsidePalette() {
    // The hands start letting go of their items before the person is handed to the palette page.
    for (const engine::Ref<CharacterPart>& ref : parts)
        if (auto* hand = dynamic_cast<CharacterHand*>(ref.Get()))
            StartRoutine(hand->RemoveItemFromHand());
    HandToPalettePage();
}

void CharacterBehaviour::ChangeAnimationSprite(const AnimationInfo& info) {
    if (engine::GameObject* running = expressionVfx.Get()) {
        if (engine::ParticleSystem* particles = running->GetComponent<engine::ParticleSystem>())
            particles->Stop();
        // Each new expression brings its own effect; the old one would otherwise stay for the visit.
        engine::Destroy(running);
    }
    // Cleared at once, so that an expression without an effect, which returns early below, leaves
    // no reference to the old one.
    expressionVfx = nullptr;
    // The sprites and face change before the effect is looked up, so they change even if the
    // effect has no path or fails to load.
    skinData.ChangeExpressionSprites(info);
    faceExpression.Show(*this, info);
    if (info.particleEffectsPath.empty())
        return;
    engine::GameObject* effect = AssetLoader::LoadAssetByPath<engine::GameObject>(info.particleEffectsPath);
    if (!effect)
        return;
    engine::Transform* head = headTransform.Get();
    const engine::Vector3 at = head ? head->position() : Position();
    // Starts at the head's position but hangs under the person's own transform, so it moves with
    // the person.
    engine::GameObject* copy = engine::Instantiate(*effect, at, engine::Quaternion::identity(), transform());
    expressionVfx = copy;
    if (engine::ParticleSystem* particles = copy->GetComponent<engine::ParticleSystem>())
        particles->Play();
}

bool CharacterBehaviour::KeepExpression(const AnimationInfo& info) {
    // The answer says whether keeping changed anything; the kept face is shown either way,
    // replacing one that was merely tried.
    const bool changed = faceExpression.Keep(info);
    faceExpression.ShowKept(*this);
    return changed;
}

void CharacterBehaviour::ShowKeptExpression() {
    faceExpression.ShowKept(*this);
}

void CharacterBehaviour::SetHairColor(engine::Color color) {
    engine::Log::Info("SetHairColor :::::: ---------- " + engine::Color::ToHtmlStringRGBA(color));
    skinData.hairHandler.SetHairColor(color);
}

IState* CharacterBehaviour::AddStateComponent(engine::GameObject& stateObject) {
    // The object's name decides the class: the sleep name gets CharacterStateSleep, any other the
    // plain CharacterState.
    if (stateObject.name() == CharacterState::SLEEP)
        return stateObject.AddComponent<CharacterStateSleep>();
    return stateObject.AddComponent<CharacterState>();
}

// --- custom files ---------------------------------------------------------------------------------------

CustomizableData CharacterBehaviour::GetCustomizableData() {
    // Made when first needed and then kept, so saving the same person again uses the same guid.
    if (customizedGuid.empty())
        customizedGuid = CustomAssetPaths::NewCustomGuid(kCustomFolder);
    return CustomFile(wearablesData.ToJSON(this), skinData.ToJSON());
}

void CharacterBehaviour::SetCustomizableData(const std::string& guid, const engine::Json& node) {
    // The guid is taken over even when the node is no object; the clothes and skin then stay as
    // they are.
    customizedGuid = guid;
    if (node.is_object()) {
        wearablesData.FromJSON(engine::FindMember(node, "wearables"), this);
        skinData.FromJSON(engine::FindMember(node, "skin"));
    }
    // Runs after the clothes and skin are read, and also when there was nothing to read.
    ResetTouchScale();
}

} // namespace wobo
