#include "game/frontend/FrontendTypes.h"

#include "engine/object/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "game/core/screens/UIScreen.h"
#include "game/frontend/home/HomeScreenPlayBtn.h"
#include "game/frontend/intro/SkipVideo.h"
#include "game/frontend/photo/PhotoWindowScreen.h"
#include "game/frontend/photo/ScreenShotCamera.h"
#include "game/frontend/screens/SettingMenu.h"
#include "game/frontend/selection/RoomSelector.h"
#include "game/frontend/selection/TownSelectionScreen.h"
#include "game/frontend/tutorial/TutorialSystem.h"

namespace wobo {

void RegisterFrontendTypes() {
    engine::TypeRegistry& registry = engine::TypeRegistry::Instance();
    registry.Register<ScreenShotCamera>("ScreenShotCamera")
        .Field("button", &ScreenShotCamera::button)
        .Field("state", &ScreenShotCamera::state)
        .Operation("ToggleButtonVisibility", &ScreenShotCamera::ToggleButtonVisibility);
    registry.Register<TutorialSystem>("TutorialSystem")
        .Field("isGameTutorialActive", &TutorialSystem::isGameTutorialActive);
    registry.Register<TownSelectionScreen>("TownSelectionScreen")
        .Field("editMode", &TownSelectionScreen::editMode)
        .Operation("ToggleBuildingsEditMode", &TownSelectionScreen::ToggleBuildingsEditMode);
    registry.Register<SkipVideo>("SkipVideo");
    registry.Register<SettingMenu>("SettingMenu")
        .Base<UIScreen>()
        .Operation("OpenFeedback", &SettingMenu::OpenFeedback)
        .Operation("OpenRateUs", &SettingMenu::OpenRateUs);
    registry.Register<PhotoWindowScreen>("PhotoWindowScreen")
        .Base<UIScreen>()
        .Field("photoImage", &PhotoWindowScreen::photoImage)
        .Field("animator", &PhotoWindowScreen::animator)
        .Operation("Close", &PhotoWindowScreen::Close);
    registry.Register<HomeScreenPlayBtn>("HomeScreenPlayBtn")
        .Field("moreAppsContent", &HomeScreenPlayBtn::moreAppsContent)
        .Field("moreAppsCanvas", &HomeScreenPlayBtn::moreAppsCanvas)
        .Operation("OpenRoom", &HomeScreenPlayBtn::OpenRoom)
        .Operation("OpenAchievementsUI", &HomeScreenPlayBtn::OpenAchievementsUI);
    registry.Register<LongPressEventTrigger>("LongPressEventTrigger")
        .Field("durationThreshold", &LongPressEventTrigger::durationThreshold);
    registry.Register<RoomSelector>("RoomSelector")
        .Field("roomId", &RoomSelector::roomId)
        .Field("longPressDuration", &RoomSelector::longPressDuration)
        .Field("sceneName", &RoomSelector::sceneName)
        .Field("appTitle", &RoomSelector::appTitle)
        .Field("path", &RoomSelector::path)
        .Operation("OnRoomSelected", &RoomSelector::OnRoomSelected)
        .Operation("ResetRoom", &RoomSelector::ResetRoom);
}

} // namespace wobo
