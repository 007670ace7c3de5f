#include "game/frontend/FrontendTypes.h"

#include "engine/audio/AudioSource.h"
#include "engine/object/TypeRegistry.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/core/screens/UIScreen.h"
#include "game/frontend/home/HomeScreenPlayBtn.h"
#include "game/frontend/intro/SkipVideo.h"
#include "game/frontend/photo/PhotoWindowScreen.h"
#include "game/frontend/photo/ScreenShotCamera.h"
#include "game/frontend/screens/SettingMenu.h"
#include "game/frontend/selection/IONextScene.h"
#include "game/frontend/selection/IOPreviousScene.h"
#include "game/frontend/selection/LevelSelectionItem.h"
#include "game/frontend/selection/RoomSelector.h"
#include "game/frontend/selection/SceneSelectionItem.h"
#include "game/frontend/selection/SceneSelectionScreen.h"
#include "game/frontend/selection/TownSelectionScreen.h"
#include "game/frontend/tutorial/TutorialSystem.h"
#include "game/services/promotion/WoboGlobeUrl.h"

namespace wobo {

namespace {

void RegisterSelectionTypes(engine::TypeRegistry& registry) {
    registry.Register<SceneSelectionItem>("SceneSelectionItem")
        .Base<IObject>()
        .Field("bundleName", &SceneSelectionItem::bundleName)
        .Field("sceneName", &SceneSelectionItem::sceneName)
        .Field("sceneID", &SceneSelectionItem::sceneID)
        .Field("islandName", &SceneSelectionItem::islandName)
        .Field("townNames", &SceneSelectionItem::townNames)
        .Field("themePack", &SceneSelectionItem::themePack)
        .Field("createMode", &SceneSelectionItem::createMode)
        .Field("_PlayImage", &SceneSelectionItem::_PlayImage)
        .Field("deleteImage", &SceneSelectionItem::deleteImage)
        .Field("resetImage", &SceneSelectionItem::resetImage)
        .Field("path", &SceneSelectionItem::path)
        .Field("editMode", &SceneSelectionItem::editMode)
        .Field("townSelectionScreen", &SceneSelectionItem::townSelectionScreen)
        .Field("audioPlayer", &SceneSelectionItem::audioPlayer)
        .Operation("DeleteBuilding", &SceneSelectionItem::DeleteBuilding)
        .Operation("ResetBuilding", &SceneSelectionItem::ResetBuilding)
        .Operation("ToggleEditMode", &SceneSelectionItem::ToggleEditMode)
        .Operation("PlayResetParticleEffect", &SceneSelectionItem::PlayResetParticleEffect);
    registry.Register<LevelSelectionItem>("LevelSelectionItem")
        .Base<SceneSelectionItem>()
        .Field("sceneNames", &LevelSelectionItem::sceneNames)
        .Field("sceneType", &LevelSelectionItem::sceneType);
    registry.Register<SceneSelectionScreen>("SceneSelectionScreen")
        .Base<IObject>()
        .Field("sceneSelectionItems", &SceneSelectionScreen::sceneSelectionItems)
        .Field("tutorialItem", &SceneSelectionScreen::tutorialItem)
        .Field("moreAppsBuilding", &SceneSelectionScreen::moreAppsBuilding)
        .Field("ccButton", &SceneSelectionScreen::ccButton)
        .Field("objectCreatorButton", &SceneSelectionScreen::objectCreatorButton)
        .Field("ABTestBuildings", &SceneSelectionScreen::ABTestBuildings)
        .Operation("LoadCharacterCreatorScene", &SceneSelectionScreen::LoadCharacterCreatorScene)
        .Operation("LoadObjectCreatorScene", &SceneSelectionScreen::LoadObjectCreatorScene)
        .Operation("LoadWallpaperCreatorScene", &SceneSelectionScreen::LoadWallpaperCreatorScene)
        .Operation("LoadFeedback", &SceneSelectionScreen::LoadFeedback);
    registry.Register<IONextScene>("IONextScene").Base<IObject>();
    registry.Register<IOPreviousScene>("IOPreviousScene").Base<IObject>();
}

} // namespace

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
        .Field("vfxReset", &TownSelectionScreen::vfxReset)
        .Field("buildSprite", &TownSelectionScreen::buildSprite)
        .Field("audioPlayer", &TownSelectionScreen::audioPlayer)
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
    RegisterSelectionTypes(registry);
}

} // namespace wobo
