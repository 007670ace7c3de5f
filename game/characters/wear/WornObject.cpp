/*
 * Keeps an item's rotation, sorting order and release right as it moves between a character and
 * the room. Init records the resting order that SetParent later restores, so Init has to run
 * first.
 */
#include "game/characters/wear/WornObject.h"

#include "game/characters/behaviour/PaletteObject.h"
#include "game/core/audio/SoundManager.h"
#include "game/world/room/InteractiveSystem.h"

namespace wobo {

void WornObject::Init() {
    IOSimple::Init();
    if (!renderer)
        renderer = GetComponent<engine::SpriteRenderer>();
    if (!renderer)
        renderer = GetComponentInChildren<engine::SpriteRenderer>();
    engine::SpriteRenderer* r = renderer.Get();
    // Also 0 when neither the object nor its children have a renderer.
    restingSortingOrder = RestsAtOwnOrder() && r ? r->sortingOrder : 0;
}

bool WornObject::IsWorn() const {
    IEntity* holder = Parent();
    return holder && holder->id == ID::CHARACTER;
}

void WornObject::SetParent(IEntity* newParent, engine::Transform* parentTransform) {
    IOSimple::SetParent(newParent, parentTransform);
    SetLocalRotation(engine::Quaternion::identity());
    // On a character the order is left alone, for the slot to set.
    if (!newParent || newParent->id != ID::CHARACTER)
        SetSortingOrder(restingSortingOrder);
}

void WornObject::OnReleased() {
    // A worn item stays in its slot when a drag over it ends.
    if (ReleaseInertWhileWorn() && IsWorn())
        return;
    IOSimple::OnReleased();
}

void WornObject::SetSortingOrder(int sortingOrder) {
    if (engine::SpriteRenderer* r = renderer.Get())
        r->sortingOrder = sortingOrder;
}

void WornObject::PlayAttachedSound(IEntity* receiver, const std::string& sound) {
    // A null receiver fails the cast too, so nothing plays unless a character takes the item.
    if (sound.empty() || !dynamic_cast<PaletteObject*>(receiver))
        return;
    InteractiveSystem* system = ISystem();
    if (SoundManager* audio = system ? system->Audio() : nullptr)
        audio->PlayOneShot(sound, 1.0f);
}

} // namespace wobo
