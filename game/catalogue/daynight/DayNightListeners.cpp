/*
 * Keeps room props in step with the room's day and night. Each Init finds an IODayNight and
 * subscribes to OnUpdatingGlobalLightEvent, whose calls then set a material value or play an
 * animation. A tap on the animated prop travels the other way, into IODayNight::OnTap, and its
 * effect comes back through the same event.
 */
#include "game/catalogue/daynight/DayNightListeners.h"

#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/render/Material.h"
#include "game/catalogue/daynight/IODayNight.h"
#include "game/world/room/InteractiveSystem.h"

namespace wobo {

namespace {

// Null, after a warning, when the object has no room or the room has no day and night; the callers
// then subscribe to nothing.
IODayNight* RoomDayNight(IObject& object, const char* what) {
    InteractiveSystem* room = object.ISystem();
    IODayNight* dayNight = room ? room->Part<IODayNight>() : nullptr;
    if (!dayNight)
        engine::Log::Warning(std::string(what) + ": " + object.gameObject()->name() +
                             " has no day and night in its room; it stays as it is");
    return dayNight;
}

} // namespace

void BgBuildingLights::Init() {
    IObject::Init();
    isStatic = true;
    if (!spriteRenderer)
        spriteRenderer = GetComponent<engine::SpriteRenderer>();
    if (IODayNight* dayNight = RoomDayNight(*this, "BgBuildingLights"))
        dayNight->OnUpdatingGlobalLightEvent.Add(this, [this](int /*state*/, float t) {
            // The material is shared, so other sprites drawing with it change too. A t of 0.25
            // gives 0.75.
            if (engine::SpriteRenderer* sprite = spriteRenderer.Get())
                if (std::shared_ptr<engine::Material> material = sprite->sharedMaterial())
                    material->SetFloat(kLightToggle, 1.0f - t);
        });
}

void InSceneDayNightTransition::Init() {
    IObject::Init();
    isStatic = true;
    if (!animator)
        animator = GetComponent<engine::Animator>();
    if (!dayNightCycle)
        dayNightCycle = RoomDayNight(*this, "InSceneDayNightTransition");
    if (IODayNight* dayNight = dayNightCycle.Get())
        dayNight->OnUpdatingGlobalLightEvent.Add(this, [this](int state, float /*t*/) {
            // state flips as a transition begins, so the new look shows from its first light
            // update.
            if (engine::Animator* anim = animator.Get())
                anim->Play("anim" + std::to_string(state));
        });
}

bool InSceneDayNightTransition::OnTap(engine::Vector2 worldPos, int pointerId) {
    IODayNight* dayNight = dayNightCycle.Get();
    return dayNight && dayNight->OnTap(worldPos, pointerId);
}

} // namespace wobo
