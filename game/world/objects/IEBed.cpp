/*
 * Lets a bed take one sleeper, hold it and release it. A drop enters through OnHandleInteractee,
 * which parents the object to the bed, notes it in one of three references and starts a move that
 * ends in OnObjectPlaced. While any of those references is set, further drops are refused. Release
 * comes from IEntity::SetParent, which calls OnChildRemoved on the old holder; that call clears
 * the reference and so frees the bed. Objects that are not laid down can still be stopped at the
 * base line by OnObstructInteractee.
 */
#include "game/world/objects/IEBed.h"

#include "engine/anim/Animator.h"
#include "engine/object/GameObject.h"
#include "game/core/audio/SoundManager.h"
#include "game/world/containers/IOWrapper.h"
#include "game/world/objects/IObject.h"
#include "game/world/roles/IPaletteCharacter.h"
#include "game/world/roles/ISleeper.h"
#include "game/world/room/InteractiveSystem.h"

namespace wobo {

namespace {
// Whoever it was, the bed lets go of it at the scale it lay at.
void StandUp(IObject& sleeper) {
    sleeper.SetLocalScale({1.0f, 1.0f, 1.0f});
}
} // namespace

IObject* IEBed::GetCharacter() const {
    return currentCharacter.Get();
}

// Looks at the person reference alone: with just a newborn or a pet recorded this is false, though
// the bed is taken.
bool IEBed::IsCharacterPresent() const {
    return static_cast<bool>(currentCharacter);
}

bool IEBed::IsAnyonePresent() const {
    return currentCharacter || _babyCharacter || petCharacter;
}

// The base line is authored relative to the bed and turned into world values here: a bed at y -2
// with baseLine.y 0.5 gets bottomLine -1.5.
void IEBed::Init() {
    id = ID::BED;
    const engine::Vector3 at = transform()->position();
    bottomLine = at.y + baseLine.y;
    bottomZ = at.z + baseLine.z;
}

// The refusals all come before SetParent, so a false return leaves the object with its old holder.
bool IEBed::OnHandleInteractee(IObject* o) {
    if (!o || IsAnyonePresent())
        return false;
    if (o->id != ID::CHARACTER && o->id != ID::BABY_CHARACTER)
        return false;
    auto* character = dynamic_cast<IPaletteCharacter*>(o);
    if (isBabyOnly && character && character->GetCharacterType() != CharacterType::NewBorn)
        return false;

    engine::Vector3 target = sleepPoint;
    o->SetParent(this, nullptr);
    const CharacterType type = character ? character->GetCharacterType() : CharacterType::None;
    auto* sleeper = dynamic_cast<ISleeper*>(o);
    // Every sleeper is recorded by its family, so one bed never takes two and each gets up again.
    if (sleeper && sleeper->IsPerson())
        currentCharacter = o;
    else if (type == CharacterType::NewBorn)
        _babyCharacter = o;
    else if (type == CharacterType::Pet)
        petCharacter = o;

    // The head comes to rest on the sleep point, for a person of any age and a baby: a grandparent laid by
    // the pelvis would lie with the head past the end of the bed.
    engine::Transform* head = sleeper ? sleeper->SleeperHead() : nullptr;
    engine::Animator* figure = sleeper ? sleeper->SleeperFigure() : nullptr;
    if (head) {
        // Only x and y of the body-to-head offset count, so the depth stays that of sleepPoint.
        // Upright, with the head 1.2 above the body, verticalScale 1 and sleepPoint.y 0.5, the
        // body goes to y -0.7.
        const engine::Vector3 fromBody = head->position() - o->Position();
        engine::Vector3 d{verticalScale * fromBody.x, verticalScale * fromBody.y, 0.0f};
        if (isVertical) {
            target.x -= d.x;
            target.y -= d.y;
        } else {
            // Adding the offset turned one way equals subtracting it turned the other way, as the
            // lying body is. Right oriented, an offset of (0, 1.2) becomes (-1.2, 0): the body
            // rests 1.2 left of the sleep point.
            d = engine::Quaternion::EulerZ(rightOriented ? 90.0f : -90.0f) * d;
            target.x += d.x;
            target.y += d.y;
            if (figure)
                target.y -= figure->transform()->localPosition().y;
        }
    }

    LerpFunction move = LerpFunction::GetLerpFunction(engine::EasingFunction::linear, kLayStep);
    // The bed may be gone before the move ends, so the callback holds a reference it can test
    // instead of a bare this.
    engine::Ref<IEBed> self(this);
    move.OnFinish = [self](IObject* laid) {
        if (IEBed* bed = self.Get())
            bed->OnObjectPlaced(laid);
    };
    o->MoveTo(target, move, true);

    InteractiveSystem* system = ISystem();
    if (SoundManager* audio = system ? system->Audio() : nullptr; audio && !CharSleepSound.empty())
        audio->PlayOneShot(CharSleepSound, 1.0f);
    if (playAnimOnHandle)
        if (engine::Animator* a = anim.Get())
            a->Play("anim1");
    return true;
}

void IEBed::OnObjectPlaced(IObject* /*interactee*/) {
    if (playAnimOnHandle)
        if (engine::Animator* a = anim.Get())
            a->Play("anim1");
}

bool IEBed::OnObstructInteractee(IObject* o) {
    if (!o || !ObstructHandle)
        return false;
    if (o->Bottom() < bottomLine)
        return false;
    bottomLine = transform()->position().y + baseLine.y;
    o->DropTo(bottomLine, bottomZ);
    return true;
}

// SetParent calls this after the transform has moved to its new parent, so the scale set here
// applies under that parent.
void IEBed::OnChildRemoved(IEntity* removed) {
    IEntity::OnChildRemoved(removed);
    auto* sleeper = dynamic_cast<IObject*>(removed);
    // Without the sleeper test, a null argument would equal an empty reference and StandUp would
    // get a null object.
    const bool isPerson = sleeper && currentCharacter.Get() == removed;
    const bool isBaby = sleeper && _babyCharacter.Get() == removed;
    const bool isPet = sleeper && petCharacter.Get() == removed;
    if (isPerson || isBaby || isPet)
        StandUp(*sleeper);
    if (isPerson)
        currentCharacter = nullptr;
    if (isBaby)
        _babyCharacter = nullptr;
    if (isPet)
        petCharacter = nullptr;
    // Whatever lay here no longer does, of any age or family.
    if (auto* sleeper = dynamic_cast<ISleeper*>(removed))
        sleeper->OnLeftBed(*this);
    if (playAnimOnHandle)
        if (engine::Animator* a = anim.Get())
            a->Play("anim0");
}

// A bed with a guid of its own answers with an empty string; one without answers for the group
// around it.
std::string IEBed::GetPrefabGuidForStaticObject() {
    if (!prefabGuid.empty())
        return "";
    IOWrapper* group = GetComponentInParent<IOWrapper>();
    return group ? group->prefabGuid : "";
}

} // namespace wobo
