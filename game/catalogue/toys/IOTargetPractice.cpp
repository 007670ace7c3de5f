/*
 * Plays an animation and an effect when the target is hit; either is skipped if its reference is
 * empty, and Init looks for an animator on the target itself if none is set.
 */
#include "game/catalogue/toys/IOTargetPractice.h"

namespace wobo {

void IOTargetPractice::Init() {
    IOSimple::Init();
    id = ID::TARGET_PRACTICE;
    if (!animator)
        animator = GetComponent<engine::Animator>();
}

void IOTargetPractice::GetHit() {
    if (engine::Animator* anim = animator.Get())
        anim->Play("anim1", 0, 0.0f);
    if (engine::ParticleSystem* effect = hitEffect.Get())
        effect->Play();
}

} // namespace wobo
