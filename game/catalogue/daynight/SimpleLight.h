#pragma once

#include "engine/base/Color.h"
#include "engine/object/Component.h"
#include "engine/object/Event.h"
#include "engine/object/Ref.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routine/Routine.h"

#include <optional>

namespace wobo {

class InteractiveSystem;
class IODayNight;

enum class LightState { ONN = 0, OFF = 1 };

// One lamp sprite: lit or off, and while lit it follows the daylight, strong at night and fading towards
// plain white by day. Its sprite draws through "Sprites/LampLight", which reads "_LightColor" and
// "_BlendValue".
class SimpleLight : public engine::Component {
public:
    static constexpr const char* kShader = "Sprites/LampLight";
    static constexpr const char* kLightColor = "_LightColor";
    static constexpr const char* kBlendValue = "_BlendValue";

    // Authored.
    engine::Color onStateColor{1.0f, 0.85f, 0.45f, 1.0f};
    float onStateBlendValue = 1.0f;
    bool disableSpriteOnToggleState = false;
    engine::Ref<engine::SpriteRenderer> lightSpriteRenderer;

    engine::Color offStateColor = engine::Color::white();
    float offStateBlendValue = 0.0f;
    LightState lightState = LightState::OFF;
    float currValue = 0.2f;
    engine::Color currColor = engine::Color::white();
    std::optional<engine::MaterialPropertyBlock> mpb;
    InteractiveSystem* iSystem = nullptr;
    bool isLightInitialized = false;

    SimpleLight() = default;
    SimpleLight(const SimpleLight& other)
        : engine::Component(other), onStateColor(other.onStateColor), onStateBlendValue(other.onStateBlendValue),
          disableSpriteOnToggleState(other.disableSpriteOnToggleState),
          lightSpriteRenderer(other.lightSpriteRenderer) {}

    // Follows the room's day and night from now on (once, however often it is called).
    void Init(InteractiveSystem* system);
    void TurnOnnLight();
    void TurnOffLight();
    void UpdateLightDataBasedOnSurroundingLight(int state, float t);
    // No longer follows the daylight.
    void DestroyLight();
    // The draw effect of the lamp sprites.
    static void RegisterShader();

    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine StartUp();
    void Apply(engine::Color colour, float blend);
    void ShowSprite(bool show);
    static InteractiveSystem* CurrentRoom();

    engine::Ref<IODayNight> dayNight_;
    std::optional<engine::EventToken> token_;
};

} // namespace wobo
