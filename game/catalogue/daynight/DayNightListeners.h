#pragma once

#include "engine/anim/Animator.h"
#include "engine/object/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "game/world/objects/IObject.h"

namespace wobo {

class IODayNight;

// A lit background building: its shared material's "_LightToggle" is 1 in full night, 0 in full day.
class BgBuildingLights : public IObject {
public:
    static constexpr const char* kLightToggle = "_LightToggle";

    engine::Ref<engine::SpriteRenderer> spriteRenderer;

    BgBuildingLights() = default;
    BgBuildingLights(const BgBuildingLights& other) : IObject(other), spriteRenderer(other.spriteRenderer) {}

    void Init() override;
};

// An in-room day and night prop (a window, a switch): a tap goes to the room's day and night, and its
// animator shows "anim1" by day and "anim0" by night.
class InSceneDayNightTransition : public IObject {
public:
    engine::Ref<IODayNight> dayNightCycle;
    engine::Ref<engine::Animator> animator;

    InSceneDayNightTransition() = default;
    InSceneDayNightTransition(const InSceneDayNightTransition& other)
        : IObject(other), dayNightCycle(other.dayNightCycle), animator(other.animator) {}

    void Init() override;
    IObject* OnPointerDown(engine::Vector2, int) override { return nullptr; }
    IObject* OnPointerDrag(engine::Vector2, int) override { return nullptr; }
    IObject* OnPointerUp(engine::Vector2, int) override { return nullptr; }
    bool OnTap(engine::Vector2 worldPos, int pointerId) override;
};

} // namespace wobo
