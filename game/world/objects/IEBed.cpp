#include "game/world/objects/IEBed.h"

#include "engine/anim/Animator.h"
#include "engine/object/GameObject.h"
#include "game/characters/babies/BabyCharacter.h"
#include "game/characters/behaviour/CharacterBehaviour.h"
#include "game/core/audio/SoundManager.h"
#include "game/world/room/InteractiveSystem.h"
#include "game/world/containers/IOWrapper.h"

namespace wobo {

namespace {
// Whoever it was, the bed lets go of it at the scale it lay at.
void StandUp(IObject& sleeper) {
    sleeper.SetLocalScale({1.0f, 1.0f, 1.0f});
}
} // namespace

CharacterBehaviour* IEBed::GetCharacter() const {
    return currentCharacter.Get();
}

bool IEBed::IsCharacterPresent() const {
    return static_cast<bool>(currentCharacter);
}

bool IEBed::IsAnyonePresent() const {
    return currentCharacter || _babyCharacter || petCharacter;
}

void IEBed::Init() {
    id = ID::BED;
    const engine::Vector3 at = transform()->position();
    bottomLine = at.y + baseLine.y;
    bottomZ = at.z + baseLine.z;
}

bool IEBed::OnHandleInteractee(IObject* o) {
    if (!o || IsAnyonePresent())
        return false;
    if (o->id != ID::CHARACTER && o->id != ID::BABY_CHARACTER)
        return false;
    auto* sleeper = dynamic_cast<PaletteObject*>(o);
    if (isBabyOnly && sleeper && sleeper->characterType != CharacterType::NewBorn)
        return false;

    engine::Vector3 target = sleepPoint;
    o->SetParent(this, nullptr);
    const CharacterType type = sleeper ? sleeper->characterType : CharacterType::None;
    // Every sleeper is recorded by its family, so one bed never takes two and each gets up again.
    if (auto* person = dynamic_cast<CharacterBehaviour*>(o))
        currentCharacter = person;
    else if (type == CharacterType::NewBorn)
        _babyCharacter = sleeper;
    else if (type == CharacterType::Pet)
        petCharacter = sleeper;

    // The head comes to rest on the sleep point, for a person of any age and a baby: a grandparent laid by
    // the pelvis would lie with the head past the end of the bed.
    auto* person = dynamic_cast<CharacterBehaviour*>(o);
    engine::Transform* head = person ? person->headTransform.Get() : nullptr;
    engine::Animator* figure = person ? person->Animator() : nullptr;
    if (auto* baby = dynamic_cast<BabyCharacter*>(o)) {
        head = baby->headTransform.Get();
        figure = baby->Animator();
    }
    if (head) {
        const engine::Vector3 fromBody = head->position() - o->Position();
        engine::Vector3 d{verticalScale * fromBody.x, verticalScale * fromBody.y, 0.0f};
        if (isVertical) {
            target.x -= d.x;
            target.y -= d.y;
        } else {
            d = engine::Quaternion::EulerZ(rightOriented ? 90.0f : -90.0f) * d;
            target.x += d.x;
            target.y += d.y;
            if (figure)
                target.y -= figure->transform()->localPosition().y;
        }
    }

    LerpFunction move = LerpFunction::GetLerpFunction(engine::EasingFunction::linear, kLayStep);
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

void IEBed::OnChildRemoved(IEntity* removed) {
    IEntity::OnChildRemoved(removed);
    auto* sleeper = dynamic_cast<IObject*>(removed);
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
    if (auto* person = dynamic_cast<CharacterBehaviour*>(removed); person && person->GetCurrentBed() == this)
        person->SetCurrentBed(nullptr);
    if (playAnimOnHandle)
        if (engine::Animator* a = anim.Get())
            a->Play("anim0");
}

std::string IEBed::GetPrefabGuidForStaticObject() {
    if (!prefabGuid.empty())
        return "";
    IOWrapper* group = GetComponentInParent<IOWrapper>();
    return group ? group->prefabGuid : "";
}

} // namespace wobo
