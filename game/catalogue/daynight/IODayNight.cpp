/*
 * Turns a room between day and night with one routine at a time, which blends the camera
 * background and the global light. Light changes go through UpdateColor, which also tells the
 * listeners how far the light is towards day. Lamps call IlluminateScene to raise the night colour
 * that the routine heads for. Init starts a fast turn to day, and FromJSON stops it before putting
 * a saved phase in its place.
 */
#include "game/catalogue/daynight/IODayNight.h"

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Mathf.h"
#include "engine/data/JsonHelpers.h"
#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"
#include "game/world/room/IOScrollingObject.h"
#include "game/world/room/InteractiveSystem.h"
#include "game/world/room/RoomFile.h"

#include <cmath>

namespace wobo {

// A room without a day and night gives no value to save, and a restore passes it by.
void IODayNight::AddRoomFileSection() {
    RoomFile::AddSection({
        "DayNightData",
        [](InteractiveSystem& room) -> std::optional<engine::Json> {
            IODayNight* dayNight = room.Part<IODayNight>();
            return dayNight ? std::optional<engine::Json>(dayNight->ToJSON(nullptr)) : std::nullopt;
        },
        [](InteractiveSystem& room, const engine::Json* value) {
            if (IODayNight* dayNight = room.Part<IODayNight>())
                dayNight->FromJSON(value);
        },
    });
}

void IODayNight::Awake() {
    IObject::Awake();
    InteractiveSystem::JoinRoom(*this);
}

namespace {

// Extrapolates outside 0 to 1, so callers clamp k first.
engine::Color LerpUnclamped(engine::Color a, engine::Color b, float k) {
    return {a.r + (b.r - a.r) * k, a.g + (b.g - a.g) * k, a.b + (b.b - a.b) * k, a.a + (b.a - a.a) * k};
}

} // namespace

void IODayNight::Init() {
    IObject::Init();
    isStatic = true;
    if (!globalLight2D)
        globalLight2D = GetComponent<engine::Light2D>();
    if (!animator)
        animator = GetComponent<engine::Animator>();
    InteractiveSystem* room = ISystem();
    cameraWidth = room ? room->CameraSize().x : 0.0f;
    // Only a fixed disc uses entityOffset; a gliding one keeps 1.5 from the view's edges. With a
    // camera width of 20 the gliding limits are -8.5 and 8.5.
    const float inset = fixAtOnePoint ? entityOffset : 1.5f;
    xCamLeftLimit = inset - cameraWidth / 2.0f;
    xCamRightLimit = cameraWidth / 2.0f - inset;
    UpdateDayNightEntityPosition();
    // state is still 0 here, so this also puts the night colour on the light, and the turn to day
    // starts from it.
    IlluminateScene(illuminateValue);
    // Every room first turns to day; a saved phase follows with the room file.
    StartTransition(20.0f, false);
}

void IODayNight::IUpdate() {
    IObject::IUpdate();
    UpdateDayNightEntityPosition();
}

// A gliding disc crosses the view in proportion to the camera's way through the scene. With view
// limits -8.5 and 8.5, scene limits 0 and 40 and the camera at 10, t is 0.25 and the disc stands
// at -4.25. Without a scroller the scene limits keep their last values.
void IODayNight::UpdateDayNightEntityPosition() {
    InteractiveSystem* room = ISystem();
    if (IOScrollingObject* scroller = room ? room->Scroller() : nullptr) {
        xSceneLeftLimit = scroller->leftLimit;
        xSceneRightLimit = scroller->rightLimit;
    }
    engine::Vector3 local = transform()->localPosition();
    if (fixAtOnePoint) {
        local.x = isLeftSide ? xCamLeftLimit : xCamRightLimit;
    } else {
        const float cameraX = room ? room->CameraPosition().x : 0.0f;
        const float span = xSceneRightLimit - xSceneLeftLimit;
        // A scene with no width would divide by zero; the disc then stays at the left limit.
        t = span == 0.0f ? 0.0f : engine::Mathf::Clamp01((cameraX - xSceneLeftLimit) / span);
        newLocalX = xCamLeftLimit + t * (xCamRightLimit - xCamLeftLimit);
        local = {newLocalX, local.y, 100.0f};
    }
    transform()->SetLocalPosition(local);
}

// Only a tapped transition blocks a tap. The start-up turn can be cut short, and as it has already
// set state to 1, that tap leads to night.
bool IODayNight::OnTap(engine::Vector2 /*worldPos*/, int /*pointerId*/) {
    if (IsTransitionRunning() && tappedTransition_)
        return false;
    StartTransition(1.0f, true);
    return true;
}

bool IODayNight::IsTransitionRunning() const {
    return transition_ && IsRunning(*transition_);
}

// Leaves state as the routine set it: a transition cut short is not turned back, and its
// OnModeChanged is not raised.
void IODayNight::StopTransition() {
    if (transition_)
        StopRoutine(*transition_);
    transition_.reset();
    tappedTransition_ = false;
}

void IODayNight::StartTransition(float speed, bool tapped) {
    // The start-up turn to day may still be running: two transitions would fight over the light.
    StopTransition();
    tappedTransition_ = tapped;
    const engine::RoutineHandle handle = StartRoutine(UpdateDayNightTime(speed));
    // A handle is kept only while its routine runs; otherwise the tapped mark is dropped, so that
    // it cannot outlive the transition.
    if (IsRunning(handle))
        transition_ = handle;
    else
        tappedTransition_ = false;
}

// Flips state first and blends afterwards, so listeners get the new phase with the first light
// update. speed is the share of the blend done per second: 1 takes one second, 20 about a
// twentieth.
engine::Routine IODayNight::UpdateDayNightTime(float speed) {
    float progress = 0.0f;
    // Starting from the present light avoids a jump when an earlier transition was cut short.
    const engine::Color start = LightColor();
    state = (state + 1) % 2;
    if (engine::Animator* anim = animator.Get())
        anim->Play(state == 1 ? kNightToDay : kDayToNight);
    while (progress <= 1.0f) {
        progress += engine::Time::deltaTime() * speed;
        // The cube makes the sky brighten late and darken early. Halfway to day it is 0.125 of the
        // way from night to day; halfway to night it is also down to 0.125. The last step can pass
        // 1, which the clamps absorb.
        const float x = state == 1 ? progress : 1.0f - progress;
        SetBackground(LerpUnclamped(BgNightColor, BgDayColor, engine::Mathf::Clamp01(x * x * x)));
        // currentColor is read again each frame, so a lamp switched during nightfall moves the
        // colour the night ends on.
        const engine::Color target = state == 1 ? dayTimeLightColor : currentColor;
        UpdateColor(LerpUnclamped(start, target, engine::Mathf::Clamp01(progress)));
        co_await engine::NextFrame{};
    }
    OnModeChanged(state);
    transition_.reset();
    tappedTransition_ = false;
}

engine::Color IODayNight::LightColor() const {
    if (const engine::Light2D* light = globalLight2D.Get())
        return light->color;
    return lightColour_;
}

void IODayNight::UpdateColor(engine::Color colour) {
    if (engine::Light2D* light = globalLight2D.Get())
        light->color = colour;
    lightColour_ = colour;
    float k = 0.0f;
    if (NightTimeLightColor.r != dayTimeLightColor.r) {
        k = (colour.r - NightTimeLightColor.r) / (dayTimeLightColor.r - NightTimeLightColor.r);
        k = k < 0.0f ? 0.0f : std::min(k, 1.0f);
    }
    OnUpdatingGlobalLightEvent(state, k);
}

float IODayNight::GetExponentialCurveY(float x) {
    return 1.0f - std::exp(-1.2f * x);
}

// The sum is kept by day as well, but the light itself moves only at night; by day the new
// currentColor waits for the next nightfall. One lamp of 0.18 lifts a night red of 0.35 to about
// 0.48.
void IODayNight::IlluminateScene(float value) {
    illuminateValue = std::max(0.0f, illuminateValue + value);
    const float k = engine::Mathf::Clamp01(GetExponentialCurveY(illuminateValue));
    currentColor = LerpUnclamped(NightTimeLightColor, dayTimeLightColor, k);
    if (state != 1)
        UpdateColor(currentColor);
}

engine::Camera* IODayNight::ViewCamera() const {
    InteractiveSystem* room = ISystem();
    return room ? room->Camera() : nullptr;
}

void IODayNight::SetBackground(engine::Color colour) {
    if (engine::Camera* camera = ViewCamera())
        camera->backgroundColor = colour;
}

// A node that is not an object, such as the null from the room file section, is replaced by a
// fresh one.
engine::Json IODayNight::ToJSON(engine::Json node) {
    if (!node.is_object())
        node = engine::Json::object();
    const engine::Color light = LightColor();
    node["illumination"] = illuminateValue;
    const engine::Json colour = {{"r", light.r}, {"g", light.g}, {"b", light.b}, {"a", light.a}};
    node["GlobalLightColor"] = colour.dump();
    node["state"] = state;
    return node;
}

void IODayNight::FromJSON(const engine::Json* node) {
    if (!node)
        return;
    if (!node->is_object()) {
        engine::Log::Warning("IODayNight: \"DayNightData\" is not an object; the room stays in its day");
        return;
    }
    // A restore that meets the start-up turn to day would be overwritten by it.
    StopTransition();
    // The phase is restored before the colour, because UpdateColor passes state on to the
    // listeners. Without the key the present phase stays.
    if (auto it = node->find("state"); it != node->end()) {
        const std::optional<int> saved = it->is_number_integer() ? engine::IntFromJson(*it) : std::nullopt;
        state = saved == 0 ? 0 : 1;
        if (saved != 0 && saved != 1)
            engine::Log::Warning("IODayNight: a saved \"state\" of " + it->dump() + " is no phase; it is day");
    }
    if (auto it = node->find("GlobalLightColor");
        it != node->end() && it->is_string() && !it->get_ref<const std::string&>().empty()) {
        const engine::Json colour = engine::ParseJson(it->get_ref<const std::string&>()).value_or(engine::Json());
        const engine::Color was = LightColor();
        // A channel that is missing, not a number or not finite keeps the light's present value,
        // so a partly damaged colour still restores the rest.
        auto channel = [&colour](const char* key, float fallback) {
            const auto c = colour.find(key);
            return c != colour.end() && c->is_number() && std::isfinite(c->get<float>()) ? c->get<float>() : fallback;
        };
        if (colour.is_object())
            UpdateColor({channel("r", was.r), channel("g", was.g), channel("b", was.b), channel("a", was.a)});
        else
            engine::Log::Warning("IODayNight: \"GlobalLightColor\" is not a colour; the light keeps its colour");
    }
    // The saved sum replaces the present one instead of adding to it; a missing or non-finite
    // value counts as 0, a negative one too.
    illuminateValue = 0.0f;
    if (auto it = node->find("illumination"); it != node->end() && it->is_number()) {
        const float saved = it->get<float>();
        illuminateValue = std::isfinite(saved) ? std::max(0.0f, saved) : 0.0f;
    }
    currentColor = LerpUnclamped(NightTimeLightColor, dayTimeLightColor, engine::Mathf::Clamp01(illuminateValue));
    if (engine::Animator* anim = animator.Get())
        anim->Play(state == 1 ? kNightToDay : kDayToNight, 0, 1.0f);
    SetBackground(state == 1 ? BgDayColor : BgNightColor);
}

} // namespace wobo
