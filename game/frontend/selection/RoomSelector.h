#pragma once

#include "engine/object/Component.h"
#include "engine/object/Event.h"
#include "engine/object/Ref.h"
#include "engine/ui/PointerHandlers.h"

#include <string>

namespace wobo {

// Raises onLongPress once per press held longer than durationThreshold seconds.
class LongPressEventTrigger : public engine::Component,
                              public engine::IPointerDownHandler,
                              public engine::IPointerUpHandler,
                              public engine::IPointerExitHandler {
public:
    float durationThreshold = 1.0f;
    engine::Event<> onLongPress;
    bool isPointerDown = false;
    bool longPressTriggered = false;
    float timePressStarted = 0.0f;

    void OnPointerDown(const engine::PointerEventData& data) override;
    void OnPointerUp(const engine::PointerEventData& data) override;
    void OnPointerExit(const engine::PointerEventData& data) override;
    void Update() override;
};

// A button standing for one of the player's own rooms: a tap opens it in build mode, a long press
// offers to reset it.
class RoomSelector : public engine::Component {
public:
    static constexpr const char* kCustomSlot = "custom_rooms/";
    static constexpr const char* kResetMessage = "Do you want to reset this room?";

    // The room's name: its save id is "custom_rooms/" followed by it.
    std::string roomId;
    float longPressDuration = 1.2f;
    engine::Ref<LongPressEventTrigger> longPressEventTrigger;
    // The build-mode scene the room opens in.
    std::string sceneName = "SceneCreator";
    // The dialog's title.
    std::string appTitle = "Wobo";
    std::string path;
    std::string roomSelectClip;

    void Awake() override;
    void OnRoomSelected();
    void ResetRoom();

private:
    // The name becomes part of a save path: only a plain name is taken.
    bool HasPlainRoomId() const;
};

} // namespace wobo
