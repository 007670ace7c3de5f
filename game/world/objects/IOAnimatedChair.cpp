/*
 * Extends the chair with an animation and an optional moving seat: each override runs IOChair's
 * step first, then plays "anim1" on arrival or "anim0" on removal.
 */
#include "game/world/objects/IOAnimatedChair.h"

#include "engine/anim/Animator.h"
#include "engine/object/Transform.h"

namespace wobo {

void IOAnimatedChair::Init() {
    IOChair::Init();
}

void IOAnimatedChair::OnObjectPlaced(IObject* interactee) {
    IOChair::OnObjectPlaced(interactee);
    if (!interactee)
        return;
    if (engine::Transform* seat = parentTransform.Get()) {
        // Carried by the moving seat, while the chair stays its holder.
        interactee->transform()->SetParent(seat, true);
        interactee->SetLocalScaleLerped({scaleFactor, scaleFactor, scaleFactor});
    }
    if (engine::Animator* a = anim.Get())
        a->Play("anim1");
}

void IOAnimatedChair::OnChildRemoved(IEntity* removed) {
    IOChair::OnChildRemoved(removed);
    if (engine::Animator* a = anim.Get())
        a->Play("anim0");
    // Applies to whichever object leaves, recorded as the seated child or not, so none keeps the
    // tilt or scale of the seat.
    if (auto* object = dynamic_cast<IObject*>(removed)) {
        object->SetLocalRotation(engine::Quaternion::identity());
        object->SetLocalScaleLerped({1.0f, 1.0f, 1.0f});
    }
}

} // namespace wobo
