/*
 * Gives the type registry Animator's name, three of its data members and the two trigger
 * operations, so that each can be reached by a string.
 */
#include "engine/anim/AnimTypes.h"

#include "engine/anim/Animator.h"
#include "engine/object/TypeRegistry.h"

namespace engine {

void RegisterAnimTypes() {
    TypeRegistry::Instance()
        .Register<Animator>("Animator")
        .Field("controller", &Animator::controller)
        .Field("speed", &Animator::speed)
        .Field("unscaledTime", &Animator::unscaledTime)
        .Operation("SetTrigger", &Animator::SetTrigger)
        .Operation("ResetTrigger", &Animator::ResetTrigger);
}

} // namespace engine
