/*
 * Turns the butterfly's drag and tilt behaviour into a balloon by adding walls to its release
 * targets, a tap that can replace it with a particle burst, and a slow linear descent.
 */
#include "game/world/smallobjects/IOBalloon.h"

#include "engine/object/GameObject.h"
#include "engine/object/ObjectWorld.h"
#include "game/world/room/InteractiveSystem.h"

namespace wobo {

namespace {
// A pop's burst is over well within this.
constexpr float kPopLifetime = 3.0f;
constexpr float kFloatStep = 0.003f;
} // namespace

void IOBalloon::Init() {
    IOButterfly::Init();
    // Must follow the base Init, which resets the filter and would wipe out WALL; afterwards it
    // holds both TRASH and WALL.
    onReleaseFilter.AddInteractors({ID::WALL});
}

bool IOBalloon::OnTap(engine::Vector2 worldPos, int pointerId) {
    engine::ParticleSystem* effect = popVfx.Get();
    if (!popOnTap || !effect)
        return IOButterfly::OnTap(worldPos, pointerId);
    InteractiveSystem* system = ISystem();
    // The copy hangs under the room, not under the balloon, so destroying the balloon below does
    // not take the burst with it.
    engine::GameObject* burst = engine::Instantiate(*effect->gameObject(), Position(), engine::Quaternion::identity(),
                                                    system ? system->transform() : nullptr);
    burst->SetActive(true);
    if (engine::ParticleSystem* particles = burst->GetComponent<engine::ParticleSystem>())
        particles->Play();
    engine::Destroy(burst, kPopLifetime);
    DestroyObject();
    // The tap ended here: it must not go on to whatever stood behind the balloon.
    return true;
}

void IOBalloon::DropTo(float worldBottom, float zOrder) {
    const engine::Vector3 target = PositionAfterSettingBottom(worldBottom);
    MoveTo({target.x, target.y, zOrder}, LerpFunction::GetLerpFunction(engine::EasingFunction::linear, kFloatStep),
           false);
}

} // namespace wobo
