/*
 * Switches a lamp's child sprites, its optional particles and its share of the room's illumination
 * together. Taps, start-up and restores set currentState and then pass through UpdateState, which
 * applies it. Only a tap adds or removes the share there, through Illuminate and the room's
 * IODayNight. Leaving by the dustbin or by destruction takes the share of a lit lamp out again.
 */
#include "game/catalogue/daynight/IOLightTap.h"

#include "engine/base/Log.h"
#include "engine/data/JsonHelpers.h"
#include "engine/object/GameObject.h"
#include "game/catalogue/daynight/IODayNight.h"
#include "game/catalogue/daynight/SimpleLight.h"
#include "game/core/audio/SoundManager.h"
#include "game/world/room/ID.h"
#include "game/world/room/InteractiveSystem.h"

#include <charconv>

namespace wobo {

void IOLightTap::Init() {
    IOSimple::Init();
    if (!isHandleByCharacter)
        onReleaseFilter.RemoveInteractors({ID::CHARACTER_HAND});
    // Emptied first, so that another Init does not list the same lamps twice.
    lights.clear();
    for (SimpleLight* light : gameObject()->GetComponentsInChildren<SimpleLight>(true)) {
        // The lamps are set up with this object's own room before UpdateState switches them; left
        // alone, they would look up the current room themselves.
        if (!light->isLightInitialized)
            light->Init(ISystem());
        lights.emplace_back(light);
    }
    UpdateState(false);
}

void IOLightTap::UpdateState(bool userTapped) {
    // Wraps the state into 0 to totalStates - 1, which needs totalStates above 0. With two states,
    // 2 becomes 0, and -1 stays -1 after the remainder and is lifted to 1.
    currentState %= totalStates;
    if (currentState < 0)
        currentState += totalStates;
    // Only a child's switching clicks: a start or a restore is silent.
    if (userTapped) {
        InteractiveSystem* room = ISystem();
        if (SoundManager* sounds = room ? room->Audio() : nullptr)
            sounds->PlayOneShot(tapSound, 1.0f);
    }
    const bool on = currentState == 1;
    // Adds the share when switched on and takes the same amount out when switched off, so a pair
    // of taps cancels out.
    if (userTapped)
        Illuminate(on ? illuminateValue : -illuminateValue);
    for (const engine::Ref<SimpleLight>& ref : lights)
        if (SimpleLight* light = ref.Get()) {
            if (on)
                light->TurnOnnLight();
            else
                light->TurnOffLight();
        }
    // Not tied to a tap: a lamp that starts or is restored lit plays its particles as well.
    if (playEffectOnTap)
        if (engine::ParticleSystem* particles = effect.Get()) {
            if (on)
                particles->Play();
            else
                particles->Stop();
        }
}

// A static lamp takes no part in dragging; any other is handled as an IOSimple. The same holds for
// the two methods below.
IObject* IOLightTap::OnPointerDown(engine::Vector2 worldPoint, int pointerId) {
    return isStatic ? nullptr : IOSimple::OnPointerDown(worldPoint, pointerId);
}
IObject* IOLightTap::OnPointerDrag(engine::Vector2 worldPoint, int pointerId) {
    return isStatic ? nullptr : IOSimple::OnPointerDrag(worldPoint, pointerId);
}
IObject* IOLightTap::OnPointerUp(engine::Vector2 worldPoint, int pointerId) {
    return isStatic ? nullptr : IOSimple::OnPointerUp(worldPoint, pointerId);
}

// In create mode a static lamp leaves the tap unhandled. Otherwise the state steps on, and
// UpdateState wraps it: 1 goes to 2 and then to 0.
bool IOLightTap::OnTap(engine::Vector2 /*worldPos*/, int /*pointerId*/) {
    InteractiveSystem* room = ISystem();
    if (isStatic && room && room->IsCreateMode())
        return false;
    currentState += 1;
    UpdateState(true);
    return true;
}

engine::Json IOLightTap::ToJSON(engine::Json node) {
    node = IOSimple::ToJSON(std::move(node));
    if (!node.is_object())
        node = engine::Json::object();
    node["state"] = std::to_string(currentState);
    return node;
}

// Accepts only 0 or 1, as a number or as text; anything else is logged and changes nothing. The
// base restore runs in each case, even for a null node.
void IOLightTap::FromJSON(const engine::Json* node) {
    if (node && node->is_object())
        if (auto it = node->find("state"); it != node->end()) {
            std::optional<int> value;
            if (it->is_number_integer()) {
                value = engine::IntFromJson(*it);
            } else if (it->is_string()) {
                const std::string& text = it->get_ref<const std::string&>();
                int parsed = 0;
                const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
                // The whole text must be the number: "1" passes, while "1x" and " 1" do not.
                if (!text.empty() && error == std::errc() && end == text.data() + text.size())
                    value = parsed;
            }
            if (value == 0 || value == 1) {
                currentState = *value;
                // The room's brightness comes back with the day and night, not from the lamp again.
                UpdateState(false);
            } else {
                engine::Log::Warning("IOLightTap: " + gameObject()->name() + " has a saved \"state\" of " +
                                     it->dump() + "; it stays " + (IsOn() ? "on" : "off"));
            }
        }
    IOSimple::FromJSON(node);
}

// A lamp that is off has no share in the room, so there is nothing to take out.
void IOLightTap::ToggleOnHandleByTrash() {
    if (!IsOn())
        return;
    for (const engine::Ref<SimpleLight>& ref : lights)
        if (SimpleLight* light = ref.Get()) {
            light->TurnOffLight();
            // Unsubscribes the sprite, so later daylight changes no longer reach it.
            light->DestroyLight();
        }
    Illuminate(-illuminateValue);
    // Its share is out of the room now; its destruction must not take it out twice.
    currentState = 0;
}

void IOLightTap::OnDestroy() {
    // A lamp that goes other than through the dustbin takes its light with it too; a room that is
    // being unloaded has been saved already.
    if (IsOn())
        Illuminate(-illuminateValue);
}

// Without a room, or without a day and night in it, the lamp still switches but the room's light
// stays the same.
void IOLightTap::Illuminate(float amount) {
    InteractiveSystem* room = ISystem();
    if (IODayNight* dayNight = room ? room->Part<IODayNight>() : nullptr)
        dayNight->IlluminateScene(amount);
}

} // namespace wobo
