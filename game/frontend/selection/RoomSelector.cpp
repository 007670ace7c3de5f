/*
 * Tells a tap on a room button, which opens the player's room, from a long press, which offers to
 * reset it. Awake wires a press timer on the same object to ResetRoom. The timer's
 * longPressTriggered flag outlives the release, so the click that follows can still be recognised
 * as the end of a long press. Both paths check the room name before they use it.
 */
#include "game/frontend/selection/RoomSelector.h"

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "game/core/game/FW_JSONHelper.h"
#include "game/core/game/GameManager.h"
#include "game/core/storage/StorageManager.h"
#include "game/services/plugin/PluginManager.h"
#include "game/services/plugin/UIManager.h"

namespace wobo {

void LongPressEventTrigger::OnPointerDown(const engine::PointerEventData&) {
    timePressStarted = engine::Time::time();
    isPointerDown = true;
    longPressTriggered = false;
}

void LongPressEventTrigger::OnPointerUp(const engine::PointerEventData&) {
    isPointerDown = false;
}

void LongPressEventTrigger::OnPointerExit(const engine::PointerEventData&) {
    isPointerDown = false;
}

// The flag set here stops a second raise during the same press, and only the next OnPointerDown
// clears it. With a threshold of 1.2, a press begun at 10.0 raises on the first update past 11.2.
void LongPressEventTrigger::Update() {
    if (!isPointerDown || longPressTriggered)
        return;
    if (engine::Time::time() - timePressStarted > durationThreshold) {
        longPressTriggered = true;
        onLongPress.Raise();
    }
}

void RoomSelector::Awake() {
    LongPressEventTrigger* trigger = gameObject()->GetComponent<LongPressEventTrigger>();
    if (!trigger)
        trigger = gameObject()->AddComponent<LongPressEventTrigger>();
    longPressEventTrigger = trigger;
    trigger->durationThreshold = longPressDuration;
    engine::Ref<RoomSelector> self(this);
    trigger->onLongPress.Add(this, [self] {
        if (RoomSelector* selector = self.Get()) {
            engine::Log::Info("Long pressed " + selector->gameObject()->name());
            selector->ResetRoom();
        }
    });
}

// Slashes, backslashes and dots are refused, so a name such as "../x" cannot lead out of
// "custom_rooms/".
bool RoomSelector::HasPlainRoomId() const {
    if (!roomId.empty() && roomId.find_first_of("/\\.") == std::string::npos)
        return true;
    engine::Log::Warning("RoomSelector: \"" + roomId + "\" is not a room name; nothing happens");
    return false;
}

void RoomSelector::OnRoomSelected() {
    // The click that ends a long press is no tap: the reset dialog is up.
    if (LongPressEventTrigger* press = longPressEventTrigger.Get(); press && press->longPressTriggered)
        return;
    if (!HasPlainRoomId())
        return;
    ConfigNode node = std::make_shared<engine::Json>(engine::Json::object());
    (*node)["sceneId"] = std::string(kCustomSlot) + roomId;
    FW_JSONHelper::SetNextSceneType(*node, SceneType::GAME_SCENE);
    // The room takes its mode flags as booleans.
    (*node)["createMode"] = true;
    GameManager::LoadScene(sceneName, node);
}

void RoomSelector::ResetRoom() {
    if (!HasPlainRoomId())
        return;
    // Static, so the fallback still exists if the answer comes after this call has returned.
    static UIManager fallback;
    PluginManager* registry = PluginManager::Instance();
    UIManager* ui = registry && registry->UI ? registry->UI.get() : &fallback;
    // The callback takes its own copy of this name, so the answer needs nothing from the selector.
    const std::string room = std::string(kCustomSlot) + roomId;
    ui->showDialog(appTitle, kResetMessage, {"Yes", "Cancel"}, [room](int answer) {
        if (answer != 0)
            return;
        StorageManager::Delete(room + ".json");
        StorageManager::Delete(room + ".png");
        engine::Log::Info("RoomSelector: " + room + " is reset");
    });
}

} // namespace wobo
