#pragma once

#include "engine/object/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "game/world/objects/IOSimple.h"
#include "game/world/roles/IThrownAway.h"

#include <string>
#include <vector>

namespace wobo {

class SimpleLight;

// A lamp, or a light switch: a tap switches it on (state 1) or off (0). A child's switching adds its
// light to the room's illumination or takes it out again; its lamp sprites show the lit look.
class IOLightTap : public IOSimple, public IThrownAway {
public:
    // Authored.
    float illuminateValue = 0.18f;
    std::string tapSound;
    bool playEffectOnTap = false;
    bool isHandleByCharacter = false;
    engine::Ref<engine::ParticleSystem> effect;

    int totalStates = 2;
    int currentState = 0;
    std::vector<engine::Ref<SimpleLight>> lights;

    IOLightTap() = default;
    IOLightTap(const IOLightTap& other)
        : IOSimple(other), illuminateValue(other.illuminateValue), tapSound(other.tapSound),
          playEffectOnTap(other.playEffectOnTap), isHandleByCharacter(other.isHandleByCharacter),
          effect(other.effect), currentState(other.currentState) {}

    bool IsOn() const { return currentState == 1; }
    void Init() override;
    // Applies currentState; only a child's switching (userTapped) changes the room's light and clicks.
    void UpdateState(bool userTapped);
    IObject* OnPointerDown(engine::Vector2 worldPoint, int pointerId) override;
    IObject* OnPointerDrag(engine::Vector2 worldPoint, int pointerId) override;
    IObject* OnPointerUp(engine::Vector2 worldPoint, int pointerId) override;
    bool OnTap(engine::Vector2 worldPos, int pointerId) override;
    // The object save node plus "state" ("0" or "1"); a number is read as well.
    engine::Json ToJSON(engine::Json node) override;
    void FromJSON(const engine::Json* node) override;
    // Thrown into the dustbin: a lamp that is on goes dark and takes its share of the room's light.
    void ToggleOnHandleByTrash();
    void OnThrownAway() override { ToggleOnHandleByTrash(); }

    void OnDestroy() override;

private:
    void Illuminate(float amount);
};

} // namespace wobo
