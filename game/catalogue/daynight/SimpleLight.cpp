/*
 * Shows one lamp sprite lit or off and refreshes a lit one as the daylight changes. Init
 * subscribes to the room's IODayNight, whose event updates currColor and currValue. TurnOnnLight
 * and TurnOffLight choose between those and the off values, and Apply hands the choice to the
 * sprite for the effect set up in RegisterShader. Init comes either from an owner such as
 * IOLightTap or from StartUp, once the scene has loaded.
 */
#include "game/catalogue/daynight/SimpleLight.h"

#include "engine/base/Log.h"
#include "engine/base/Mathf.h"
#include "engine/object/GameObject.h"
#include "engine/render/RenderEffects.h"
#include "game/catalogue/daynight/IODayNight.h"
#include "game/core/scenes/SceneBuilder.h"
#include "game/world/objects/IObject.h"
#include "game/world/room/InteractiveSystem.h"

namespace wobo {

// The blend scales only the alpha, so 0 makes the sprite fully transparent and 0.2 leaves a fifth
// of its opacity. A sprite that has neither value set draws with its ordinary tint.
void SimpleLight::RegisterShader() {
    engine::RenderEffects::Register(kShader, [](engine::EffectContext& context) {
        engine::RenderEffects::TintByColor(context);
        const engine::Color light = context.GetColor(kLightColor, engine::Color::white());
        const float blend = engine::Mathf::Clamp01(context.GetFloat(kBlendValue, 1.0f));
        context.tint = {context.tint.r * light.r, context.tint.g * light.g, context.tint.b * light.b,
                        context.tint.a * light.a * blend};
    });
}

// Null when there is no builder or its scene is not an InteractiveSystem; Init accepts that.
InteractiveSystem* SimpleLight::CurrentRoom() {
    SceneBuilder* builder = SceneBuilder::Instance();
    return builder ? dynamic_cast<InteractiveSystem*>(builder->sceneDelegate.InteractiveSystem()) : nullptr;
}

void SimpleLight::Start() {
    if (!isLightInitialized)
        StartRoutine(StartUp());
}

// Serves lamps that no owner has set up by the time they start.
engine::Routine SimpleLight::StartUp() {
    if (isLightInitialized)
        co_return;
    // The lamp begins off, so a sprite that hides when off must not show during the wait.
    if (disableSpriteOnToggleState)
        ShowSprite(false);
    while (SceneBuilder* builder = SceneBuilder::Instance()) {
        if (!builder->IsSceneLoading())
            break;
        co_await engine::NextFrame{};
    }
    // Checked again because an owner may have called Init while this routine was waiting.
    if (!isLightInitialized)
        Init(CurrentRoom());
}

void SimpleLight::Init(InteractiveSystem* system) {
    iSystem = system;
    // Subscribed once: a second Init (a door that turns its light off first) must not add a second handler.
    DestroyLight();
    if (IODayNight* dayNight = system ? system->Part<IODayNight>() : nullptr) {
        dayNight_ = dayNight;
        token_ = dayNight->OnUpdatingGlobalLightEvent.Add(
            this, [this](int state, float t) { UpdateLightDataBasedOnSurroundingLight(state, t); });
    } else if (!isLightInitialized) {
        engine::Log::Info("SimpleLight: " + gameObject()->name() +
                          " has no day and night in its room; it shows its daylight look");
    }
    // Only the state is reset; the sprite's look changes with the next TurnOnnLight or
    // TurnOffLight.
    lightState = LightState::OFF;
    if (!lightSpriteRenderer)
        lightSpriteRenderer = GetComponent<engine::SpriteRenderer>();
    mpb.emplace();
    // Starts from the sprite's own properties, as Apply hands back the whole block and would
    // otherwise drop them.
    if (engine::SpriteRenderer* sprite = lightSpriteRenderer.Get())
        sprite->GetPropertyBlock(*mpb);
    isLightInitialized = true;
}

void SimpleLight::ShowSprite(bool show) {
    if (!lightSpriteRenderer)
        lightSpriteRenderer = GetComponent<engine::SpriteRenderer>();
    engine::SpriteRenderer* sprite = lightSpriteRenderer.Get();
    if (!sprite)
        return;
    // A lamp sprite of its own is hidden with its object; one on the lamp's own object only stops drawing.
    if (sprite->gameObject()->GetComponent<IObject>())
        sprite->SetEnabled(show);
    else
        sprite->gameObject()->SetActive(show);
}

// Does nothing before Init has created the block.
void SimpleLight::Apply(engine::Color colour, float blend) {
    if (!mpb)
        return;
    mpb->SetColor(kLightColor, colour);
    mpb->SetFloat(kBlendValue, blend);
    if (engine::SpriteRenderer* sprite = lightSpriteRenderer.Get())
        sprite->SetPropertyBlock(*mpb);
}

// A lamp switched before its set-up initialises itself first. Init sets lightState to OFF, so ONN
// has to be assigned after it.
void SimpleLight::TurnOnnLight() {
    if (!mpb && !isLightInitialized)
        Init(CurrentRoom());
    if (disableSpriteOnToggleState)
        ShowSprite(true);
    Apply(currColor, currValue);
    lightState = LightState::ONN;
}

// The subscription stays, so the lit values keep following the daylight and are current at the
// next switching on.
void SimpleLight::TurnOffLight() {
    if (!mpb && !isLightInitialized)
        Init(CurrentRoom());
    if (disableSpriteOnToggleState)
        ShowSprite(false);
    Apply(offStateColor, offStateBlendValue);
    lightState = LightState::OFF;
}

// At night (t = 0) the authored colour and blend apply in full; by day they reach white and 0.2,
// the same as the fields' defaults. With a blend of 1, t = 0.5 gives 0.6. A lamp that is off only
// stores the values.
void SimpleLight::UpdateLightDataBasedOnSurroundingLight(int /*state*/, float t) {
    t = engine::Mathf::Clamp01(t);
    currValue = onStateBlendValue + (0.2f - onStateBlendValue) * t;
    const engine::Color white = engine::Color::white();
    currColor = {onStateColor.r + (white.r - onStateColor.r) * t, onStateColor.g + (white.g - onStateColor.g) * t,
                 onStateColor.b + (white.b - onStateColor.b) * t, onStateColor.a + (white.a - onStateColor.a) * t};
    if (lightState == LightState::ONN)
        Apply(currColor, currValue);
}

// Can be called repeatedly, as the token is cleared. The block and isLightInitialized stay, so the
// lamp can still be switched, with the last values it received.
void SimpleLight::DestroyLight() {
    if (token_)
        if (IODayNight* dayNight = dayNight_.Get())
            dayNight->OnUpdatingGlobalLightEvent.Remove(*token_);
    token_.reset();
    dayNight_ = nullptr;
}

// The handler holds this object's pointer, so it has to be removed before the object goes.
void SimpleLight::OnDestroy() {
    DestroyLight();
}

} // namespace wobo
