#pragma once

#include "engine/anim/Animator.h"
#include "engine/base/Color.h"
#include "engine/object/Event.h"
#include "engine/object/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/Light2D.h"
#include "engine/routine/Routine.h"
#include "game/world/objects/IObject.h"

#include <optional>

namespace wobo {

// The room's day and night: a sky disc under the room camera that a tap turns from day to night and
// back in one second. It owns the room's global light and the camera's background colour; lamps that
// are switched on lift the night a little. Listeners follow OnUpdatingGlobalLightEvent.
class IODayNight : public IObject {
public:
    static constexpr const char* kDayToNight = "DayToNight";
    static constexpr const char* kNightToDay = "NightToDay";
    // Has the room file keep its "DayNightData" (at type registration).
    static void AddRoomFileSection();

    // Authored.
    engine::Color BgDayColor{0.62f, 0.85f, 0.96f, 1.0f};
    engine::Color BgNightColor{0.11f, 0.16f, 0.27f, 1.0f};
    bool fixAtOnePoint = false;
    bool isLeftSide = false;
    float entityOffset = 1.5f;
    engine::Color dayTimeLightColor = engine::Color::white();
    engine::Color NightTimeLightColor{0.35f, 0.38f, 0.55f, 1.0f};
    engine::Ref<engine::Animator> animator;

    // Run state; the phase starts at night and the initialisation turns it to day.
    int state = 0;
    engine::Ref<engine::Light2D> globalLight2D;
    float cameraWidth = 0.0f;
    float xCamLeftLimit = 0.0f;
    float xCamRightLimit = 0.0f;
    float xSceneLeftLimit = 0.0f;
    float xSceneRightLimit = 0.0f;
    float t = 0.0f;
    float newLocalX = 0.0f;
    engine::Color currentColor = engine::Color::white();
    float illuminateValue = 0.0f;

    // state: 1 day, 0 night; t: 0 at the night light's red, 1 at the day light's.
    engine::Event<int, float> OnUpdatingGlobalLightEvent;
    engine::Event<int> OnModeChanged;

    IODayNight() = default;
    IODayNight(const IODayNight& other)
        : IObject(other), BgDayColor(other.BgDayColor), BgNightColor(other.BgNightColor),
          fixAtOnePoint(other.fixAtOnePoint), isLeftSide(other.isLeftSide), entityOffset(other.entityOffset),
          dayTimeLightColor(other.dayTimeLightColor), NightTimeLightColor(other.NightTimeLightColor),
          animator(other.animator) {}

    // Joins the room it stands in, which saves it under "DayNightData".
    void Awake() override;
    void Init() override;
    void IUpdate() override;
    IObject* OnPointerDown(engine::Vector2, int) override { return nullptr; }
    IObject* OnPointerDrag(engine::Vector2, int) override { return nullptr; }
    IObject* OnPointerUp(engine::Vector2, int) override { return nullptr; }
    // Starts the one-second transition; refused while one started by a tap runs.
    bool OnTap(engine::Vector2 worldPos, int pointerId) override;

    // Adds value (negative to darken) to the room's illumination, never below 0.
    void IlluminateScene(float value);
    void UpdateColor(engine::Color colour);
    static float GetExponentialCurveY(float x);
    engine::Routine UpdateDayNightTime(float speed);
    void UpdateDayNightEntityPosition();
    bool IsTransitionRunning() const;
    bool IsDay() const { return state == 1; }
    engine::Color LightColor() const;

    // The room file's "DayNightData": "illumination", "GlobalLightColor" (a colour record's JSON text) and
    // "state". A missing node changes nothing; a restore stops a transition still running.
    engine::Json ToJSON(engine::Json node) override;
    void FromJSON(const engine::Json* node) override;

private:
    engine::Camera* ViewCamera() const;
    void SetBackground(engine::Color colour);
    void StopTransition();
    void StartTransition(float speed, bool tapped);

    std::optional<engine::RoutineHandle> transition_;
    bool tappedTransition_ = false;
    // The colour the light has when no light component is found.
    engine::Color lightColour_ = engine::Color::white();
};

} // namespace wobo
