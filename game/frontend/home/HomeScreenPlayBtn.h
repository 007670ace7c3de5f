#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "game/core/game/ConfigNode.h"

#include <string>

namespace wobo {

// The home screen's way into the rooms. Until the selection screens come, a button opens one
// ready-made room directly, in play mode, through the game manager so that back returns home. It also
// sets up the strip of the maker's other apps.
class HomeScreenPlayBtn : public engine::Component {
public:
    // The strip's row of thumbnails and its panel.
    engine::Ref<engine::GameObject> moreAppsContent;
    engine::Ref<engine::GameObject> moreAppsCanvas;

    // Sets up the strip (its chain runs on this screen, so it stops when the screen goes), on the
    // first launch reports its achievement ("GameLaunchFirstTime" goes from 0 to 1), and brings up the
    // game's own consent dialog until it is accepted.
    void Start() override;

    static constexpr const char* kPremadeSlot = "premade_rooms/";

    // The configuration node a ready-made room is opened with: its save id is the slot followed by
    // the scene name.
    static ConfigNode RoomNode(const std::string& sceneName);
    // Opens the room scene of that name; an empty name is logged and ignored.
    void OpenRoom(std::string sceneName);
    // The games service's achievements screen, signing in first when needed.
    void OpenAchievementsUI();

private:
    void ReportFirstLaunch();
};

} // namespace wobo
