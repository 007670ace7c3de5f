#pragma once

#include "engine/object/Component.h"
#include "game/core/game/ConfigNode.h"

#include <string>

namespace wobo {

// The home screen's way into the rooms. Until the selection screens come, a button opens one
// ready-made room directly, in play mode, through the game manager so that back returns home.
class HomeScreenPlayBtn : public engine::Component {
public:
    static constexpr const char* kPremadeSlot = "premade_rooms/";

    // The configuration node a ready-made room is opened with: its save id is the slot followed by
    // the scene name.
    static ConfigNode RoomNode(const std::string& sceneName);
    // The game's own consent dialog comes up once, until it is accepted.
    void Start() override;
    // Opens the room scene of that name; an empty name is logged and ignored.
    void OpenRoom(std::string sceneName);
};

} // namespace wobo
