/*
 * Sets up the small worn things and swaps the pictures of those that have more than one. Each Init
 * runs its base Init first, then stamps the object's own kind into id and adjusts which kinds its
 * release filter accepts. Picture changes look a sprite up by GUID and hand it to a renderer; an
 * empty reference skips the change, so the last picture stays.
 */
#include "game/characters/wear/SmallWear.h"

#include "engine/anim/Animator.h"
#include "engine/base/Log.h"
#include "game/characters/looks/SkinHandler.h"
#include "game/characters/wear/EyeWear.h"

namespace wobo {

void EyeWear::Init() {
    WornObject::Init();
    id = ID::EYE_WEAR;
    onReleaseFilter.RemoveInteractors({ID::CHARACTER_HEAD});
    onReleaseFilter.AddInteractors({ID::CHARACTER});
}

void EyeWearAdvance::Init() {
    EyeWear::Init();
    id = ID::EYE_WEAR;
    // Emptied first, so a second Init does not list the same renderers twice.
    spriteRenderers.clear();
    for (engine::SpriteRenderer* r : gameObject()->GetComponentsInChildren<engine::SpriteRenderer>(true))
        spriteRenderers.emplace_back(r);
}

// The order asked for is ignored: after starting "anim1", each renderer gathered by Init that
// still exists gets animatingSortingOrder instead.
void EyeWearAdvance::SetSortingOrder(int /*sortingOrder*/) {
    if (engine::Animator* a = animator.Get())
        a->Play("anim1");
    for (const engine::Ref<engine::SpriteRenderer>& ref : spriteRenderers)
        if (engine::SpriteRenderer* r = ref.Get())
            r->sortingOrder = animatingSortingOrder;
}

// Starts "anim0" before the base handles the press; the base alone decides which object is
// returned.
IObject* EyeWearAdvance::OnPointerDown(engine::Vector2 worldPoint, int pointerId) {
    engine::Log::Info("checkings EyeWear ==");
    if (engine::Animator* a = animator.Get())
        a->Play("anim0");
    return EyeWear::OnPointerDown(worldPoint, pointerId);
}

void MaskWear::Init() {
    WornObject::Init();
    id = ID::MASKWEAR;
    onReleaseFilter.RemoveInteractors({ID::CHARACTER_HAND});
    onReleaseFilter.AddInteractors({ID::CHARACTER});
}

void NeckWear::Init() {
    WornObject::Init();
    id = ID::NECKWEAR;
    onReleaseFilter.RemoveInteractors({ID::CHARACTER_HAND});
    onReleaseFilter.AddInteractors({ID::CHARACTER});
}

void IOPacifier::Init() {
    WornObject::Init();
    id = ID::BABY_PACIFIER;
    // Babies carry the characters' own kind; the baby hands a pacifier to its slot and people refuse it.
    onReleaseFilter.AddInteractors({ID::CHARACTER, ID::NEW_BORN_BABY_CHARACTER, ID::BABY_CHARACTER});
    SetSprite(0);
}

// Zero picks the first picture and any other number the second, so 2 or -1 also shows secSprite.
void IOPacifier::SetSprite(int i) {
    const engine::AssetRef& pick = i != 0 ? secSprite : firstSprite;
    if (!pick.empty())
        SkinHandler::Show(renderer, SkinHandler::FindSprite(pick.guid));
}

void BandAid::Init() {
    WornObject::Init();
    id = ID::BANDAID;
    onReleaseFilter.AddInteractors({ID::CHARACTER});
}

void NewBornBabyWear::Init() {
    IOSimple::Init();
    id = ID::NEW_BORN_BABY_WEAR;
    onReleaseFilter.RemoveInteractors({ID::CHARACTER_HAND});
    onReleaseFilter.AddInteractors({ID::BABY_CHARACTER, ID::NEW_BORN_BABY_CHARACTER});
    if (!folded.empty())
        SkinHandler::Show(spriteRenderer, SkinHandler::FindSprite(folded.guid));
}

// Swaps to the hanging picture after the base has handled the selection; OnReleased puts the
// folded one back.
void NewBornBabyWear::OnSelected() {
    IOSimple::OnSelected();
    if (!hanged.empty())
        SkinHandler::Show(spriteRenderer, SkinHandler::FindSprite(hanged.guid));
}

void NewBornBabyWear::OnReleased() {
    IOSimple::OnReleased();
    if (!folded.empty())
        SkinHandler::Show(spriteRenderer, SkinHandler::FindSprite(folded.guid));
}

void FootWear::Init() {
    IOSimple::Init();
    id = ID::FOOT_WEAR;
    onReleaseFilter.RemoveInteractors({ID::CHARACTER_HAND});
    onReleaseFilter.AddInteractors({ID::CHARACTER});
}

void FootWear::SetParent(IEntity* newParent, engine::Transform* parentTransform) {
    IOSimple::SetParent(newParent, parentTransform);
    // Comes after the base call so that the shoe ends up unrotated relative to its new parent.
    SetLocalRotation(engine::Quaternion::identity());
}

} // namespace wobo
