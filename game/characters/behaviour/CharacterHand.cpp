/*
 * Takes one object into a character's hand, holds it at its grip, and puts away, releases, saves
 * or restores it. OnHandleInteractee is the way in: it parents the object, starts its slide and
 * records it in child, and IEUpdate then fades the owner's holding layer according to child alone.
 * OnChildRemoved is the way out, and the one place child is cleared. SetActiveChild parks the
 * object in hiddenChild while the hand is off, and ToJSON falls back on it. SetActiveChild and
 * FromJSON both give objects back through OnHandleInteractee, so its refusals apply to them too.
 */
#include "game/characters/behaviour/CharacterHand.h"

#include "engine/anim/Animator.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Mathf.h"
#include "engine/data/JsonHelpers.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectWorld.h"
#include "engine/physics/Collider2D.h"
#include "game/characters/behaviour/CharacterBehaviour.h"
#include "game/core/assets/AssetLoader.h"
#include "game/services/analytics/AnalyticsManager.h"
#include "game/services/analytics/EventName.h"
#include "game/services/analytics/ParameterName.h"
#include "game/world/objects/RestPoint.h"

namespace wobo {

IObject* CharacterHand::Child() const {
    return child.Get();
}

// The cast gives null when the owner is not a CharacterBehaviour; IEUpdate then still moves the
// weight but drives no animator.
void CharacterHand::Init() {
    id = ID::CHARACTER_HAND;
    characterBehaviour = dynamic_cast<CharacterBehaviour*>(character.Get());
}

void CharacterHand::IEUpdate() {
    IEntity::IEUpdate();
    const float dt = engine::Time::deltaTime();
    // A weight that has reached its end falls through to the return, so a settled hand makes no
    // animator call.
    if (child && layerWeight < 1.0f)
        layerWeight += dt * kWeightInRate;
    else if (!child && layerWeight > 0.0f)
        layerWeight -= dt * kWeightOutRate;
    else
        return;
    // A step can overshoot: an empty hand at 0.02 with a frame of 1/60 s drops by 0.075 to -0.055,
    // which becomes 0 and ends the fade.
    layerWeight = engine::Mathf::Clamp01(layerWeight);
    if (CharacterBehaviour* owner = characterBehaviour.Get())
        if (engine::Animator* animator = owner->Animator())
            animator->SetLayerWeight(isLeftHand ? CharacterBehaviour::LEFT_HAND_ANIM_LAYER
                                                : CharacterBehaviour::RIGHT_HAND_ANIM_LAYER,
                                     layerWeight);
}

bool CharacterHand::OnHandleInteractee(IObject* o) {
    // One object at a time: child must be empty before this is called, and a plaster is refused
    // even by an empty hand.
    if (!o || child || o->id == ID::PLASTER)
        return false;
    PaletteObject* owner = character.Get();
    // A person waiting on a palette page stands among the room's entities but takes nothing.
    if (owner && owner->inPalette)
        return false;
    // Switching off the owner's interactee collider also stops its hands from taking things; an
    // owner without one is no obstacle.
    engine::Collider2D* ownerInteractee = owner ? owner->InteracteeCollider() : nullptr;
    if (ownerInteractee && !ownerInteractee->enabled())
        return false;

    LerpFunction move = LerpFunction::GetLerpFunction(engine::EasingFunction::linear, kPlaceStep);
    // The slide can outlast the hand, so the callback keeps a Ref and looks it up again instead of
    // using a raw this.
    engine::Ref<CharacterHand> self(this);
    move.OnFinish = [self](IObject* placed) {
        if (CharacterHand* hand = self.Get())
            hand->OnObjectPlacedOnHand(placed);
    };
    // Parented before the move starts, because the target position and rotation below are worked
    // out in the hand's space.
    o->SetParent(this, nullptr);

    engine::Vector3 position{0.0f, 0.0f, -1.0f};
    engine::Quaternion rotation = engine::Quaternion::identity();
    if (RestPoint* rest = o->GetComponent<RestPoint>()) {
        const engine::Vector3 grip{rest->restPoint.x, rest->restPoint.y, 0.0f};
        const float d = rest->rotationInDegrees;
        if (rest->flipEntity) {
            // A left hand wants a right-facing object and a right hand a left-facing one.
            const bool matches = (!isLeftHand && !rest->isRightFacing) || (isLeftHand && rest->isRightFacing);
            rotation = engine::Quaternion::Euler(0.0f, matches ? 0.0f : 180.0f, -d);
        } else {
            // Without flipping, the two hands tilt the object by the same angle in opposite
            // directions.
            rotation = engine::Quaternion::EulerZ(isLeftHand ? d : -d);
        }
        // The grip is rotated first, so that it lands on the hand's origin whatever the tilt. With
        // a left hand, a grip of (1, 0) and 90 degrees, the rotated grip is (0, 1), the object
        // goes to (0, -1, -1) and its grip ends at (0, 0, -1).
        position = position - rotation * grip;
    }
    o->MoveTo(position, move, true);
    o->SetLocalRotationLerped(rotation);
    // From here the hand refuses other objects and the layer starts to fade in, while
    // OnChildAddedCallback waits for the slide to end.
    child = o;
    o->SetLocalScaleLerped({1.0f, 1.0f, 1.0f});
    // A water gun starts its water here once the catalogue has one.
    AnalyticsManager::Builder(EventName::PlacedInCharacterHand)
        .Add(ParameterName::Entity, std::string(isLeftHand ? "L_Hand_" : "R_Hand_") + o->gameObject()->name())
        .Send();
    return true;
}

void CharacterHand::OnObjectPlacedOnHand(IObject* /*placed*/) {
    if (OnChildAddedCallback.Count() > 0)
        OnChildAddedCallback();
}

void CharacterHand::OnChildRemoved(IEntity* removed) {
    IEntity::OnChildRemoved(removed);
    IObject* held = child.Get();
    // Other children leaving, or a second call for the same object, stop here, so the callback
    // runs once for each object held.
    if (!held || removed != held)
        return;
    held->SetLocalScaleLerped({1.0f, 1.0f, 1.0f});
    held->SetLocalRotationLerped(engine::Quaternion::identity());
    child = nullptr;
    if (OnChildRemovedCallback.Count() > 0)
        OnChildRemovedCallback();
}

void CharacterHand::SetActiveChild(bool status) {
    if (engine::BoxCollider2D* box = MainCollider())
        box->SetEnabled(status);
    if (status) {
        if (IObject* hidden = hiddenChild.Get()) {
            hidden->gameObject()->SetActive(true);
            // Emptied before the object is offered back, so it is never recorded as hidden and
            // held at once.
            hiddenChild = nullptr;
            OnHandleInteractee(hidden);
        }
        return;
    }
    IObject* held = child.Get();
    if (held && isActiveAndEnabled()) {
        // Stored before OnChildRemoved clears child; that method is called directly because the
        // object is not reparented here.
        hiddenChild = held;
        held->gameObject()->SetActive(false);
        OnChildRemoved(held);
    }
}

engine::Routine CharacterHand::RemoveItemFromHand() {
    // A local Ref, since child may be cleared once the object is unparented and the object itself
    // may be gone after the wait. Past the wait nothing of the hand is touched.
    engine::Ref<IObject> held = child.Get();
    if (!held)
        co_return;
    held->SetParent(nullptr, nullptr);
    if (PaletteObject* owner = character.Get(); owner && held)
        owner->OnObstructInteractee(held.Get());
    co_await engine::WaitSeconds{kReleaseDelay};
    if (IObject* object = held.Get())
        object->OnReleased();
}

engine::Json CharacterHand::ToJSON(engine::Json node) {
    IObject* saved = child ? child.Get() : hiddenChild.Get();
    // A baby carried in the hand keeps its place with the characters; written here too, it would come
    // back twice.
    if (!saved || saved->id == ID::CHARACTER)
        return node;
    engine::Json childNode = saved->ToJSON(nullptr);
    // An object with no template to come back from is not written.
    if (!childNode.is_object())
        return node;
    // Added on top of the object's own record; FromJSON starts the restored object from this place
    // before it slides to the grip.
    childNode["localPos"] = engine::ToJson(saved->LocalPosition());
    if (!node.is_object())
        node = engine::Json::object();
    node["child"] = std::move(childNode);
    return node;
}

void CharacterHand::FromJSON(const engine::Json* node) {
    const engine::Json* childNode = node ? engine::FindMember(*node, "child") : nullptr;
    if (!childNode || !childNode->is_object())
        return;
    // Lives until this method returns, so it also spans object->FromJSON below, where a restored
    // object may restore things of its own.
    IObject::NestedRestore nesting;
    if (nesting.TooDeep(gameObject()->name()))
        return;
    const std::string guid = engine::GetString(*childNode, "guid", "");
    AssetLoader::LoadedObject loaded;
    if (!guid.empty())
        loaded = AssetLoader::LoadObjectByGUID(guid);
    IObject* templateObject = loaded.object ? loaded.object->GetComponent<IObject>() : nullptr;
    if (!templateObject) {
        // An instance was made for this call and has to be destroyed when it is unusable; a shared
        // template is left alone.
        if (loaded.object && loaded.instance)
            engine::Destroy(loaded.object);
        engine::Log::Warning(guid + " Not found \n JSON : " + engine::DumpJson(*node));
        return;
    }
    const engine::Vector3 at = engine::Vector3FromJson(
        engine::FindMember(*childNode, "pos") ? (*childNode)["pos"] : engine::Json(), transform()->position());
    engine::GameObject* made = nullptr;
    if (loaded.instance) {
        made = loaded.object;
        made->transform()->SetParent(transform(), false);
        made->transform()->SetPosition(at);
        made->transform()->SetRotation(engine::Quaternion::identity());
    } else {
        // The copy takes the template's name, which is also the name the placing event reports.
        const std::string name = loaded.object->name();
        made = engine::Instantiate(*loaded.object, at, engine::Quaternion::identity(), transform());
        made->SetName(name);
    }
    IObject* object = made->GetComponent<IObject>();
    // The system and position are set before the object reads its record, and the hand takes it
    // last, once it is fully restored.
    object->SetISystem(OwnSystem());
    object->SetLocalPosition(IObject::LocalPositionFromNode(*childNode, transform(), object->LocalPosition()));
    object->FromJSON(childNode);
    OnHandleInteractee(object);
}

} // namespace wobo
