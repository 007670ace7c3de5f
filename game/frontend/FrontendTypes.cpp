#include "game/frontend/FrontendTypes.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/object/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiImage.h"
#include "game/core/screens/UIScreen.h"
#include "game/frontend/home/HomeScreenPlayBtn.h"
#include "game/frontend/home/NewContentButton.h"
#include "game/frontend/intro/SkipVideo.h"
#include "game/frontend/intro/SplashScreen.h"
#include "game/frontend/photo/PhotoWindowScreen.h"
#include "game/frontend/photo/ScreenShotCamera.h"
#include "game/frontend/screens/AgeGroupScreen.h"
#include "game/frontend/screens/BuildingEditScreen.h"
#include "game/frontend/screens/CharacterResetScreen.h"
#include "game/frontend/screens/GameUpdateScreen.h"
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
    registry.Register<SkipVideo>("SkipVideo")
        .Field("loadingPanel", &SkipVideo::loadingPanel)
        .Field("skipButton", &SkipVideo::skipButton)
        .Operation("NextLevel", &SkipVideo::NextLevel);
    registry.Register<SplashScreen>("SplashScreen")
        .Field("exit", &SplashScreen::exit)
        .Field("loadingPanel", &SplashScreen::loadingPanel)
        .Field("vp", &SplashScreen::vp)
        .Operation("StartVideo", &SplashScreen::StartVideo);
    registry.Register<SplashScreenLegacy>("SplashScreenLegacy")
        .Field("loadingDelay", &SplashScreenLegacy::loadingDelay);
    registry.Register<SettingMenu>("SettingMenu")
        .Base<UIScreen>()
        .Field("versionText", &SettingMenu::versionText)
        .Field("resetGameText", &SettingMenu::resetGameText)
        .Field("privacyPolicyText", &SettingMenu::privacyPolicyText)
        .Field("musicButton", &SettingMenu::musicButton)
        .Field("musicOnSprite", &SettingMenu::musicOnSprite)
        .Field("musicOffSprite", &SettingMenu::musicOffSprite)
        .Operation("CloseSettings", &SettingMenu::CloseSettings)
        .Operation("UpdateConsent", &SettingMenu::UpdateConsent)
        .Operation("ResetGame", &SettingMenu::ResetGame)
        .Operation("ToggleSound", &SettingMenu::ToggleSound)
        .Operation("OpenFeedBackPanel", &SettingMenu::OpenFeedBackPanel)
        .Operation("LoadTutorial", &SettingMenu::LoadTutorial)
        .Operation("RateUs", &SettingMenu::RateUs)
        .Operation("OpenFeedback", &SettingMenu::OpenFeedback)
        .Operation("OpenRateUs", &SettingMenu::OpenRateUs);
    registry.Register<GameUpdateScreen>("GameUpdateScreen")
        .Base<UIScreen>()
        .Field("popup", &GameUpdateScreen::popup)
        .Field("resetAnim", &GameUpdateScreen::resetAnim)
        .Field("resetTitleText", &GameUpdateScreen::resetTitleText)
        .Field("resetDescText", &GameUpdateScreen::resetDescText)
        .Field("okText", &GameUpdateScreen::okText)
        .Field("maxAnimationWait", &GameUpdateScreen::maxAnimationWait)
        .Operation("ResetGame", &GameUpdateScreen::ResetGame)
        .Operation("Dismiss", &GameUpdateScreen::Dismiss)
        .Operation("AE_AnimationEnd", &GameUpdateScreen::AE_AnimationEnd);
    registry.Register<ResetAnimationEvents>("ResetAnimationEvents")
        .Field("screen", &ResetAnimationEvents::screen)
        .Operation("AE_AnimationEnd", &ResetAnimationEvents::AE_AnimationEnd);
    registry.Register<BuildingEditScreen>("BuildingEditScreen")
        .Base<UIScreen>()
        .Field("descriptionText", &BuildingEditScreen::descriptionText)
        .Field("yesText", &BuildingEditScreen::yesText)
        .Field("noText", &BuildingEditScreen::noText)
        .Field("yesButton", &BuildingEditScreen::yesButton)
        .Field("noButton", &BuildingEditScreen::noButton)
        .Field("buildingImage", &BuildingEditScreen::buildingImage)
        .Operation("OnYes", &BuildingEditScreen::OnYes)
        .Operation("OnNo", &BuildingEditScreen::OnNo);
    registry.Register<CharacterResetScreen>("CharacterResetScreen")
        .Base<UIScreen>()
        .Operation("OnReset", &CharacterResetScreen::OnReset)
        .Operation("OnCancel", &CharacterResetScreen::OnCancel);
    registry.Register<ClearBuildingSlot>("ClearBuildingSlot")
        .Base<UIScreen>()
        .Operation("OnYes", &ClearBuildingSlot::OnYes)
        .Operation("OnNo", &ClearBuildingSlot::OnNo);
    registry.Register<CharacterSave>("CharacterSave")
        .Base<UIScreen>()
        .Operation("OnSave", &CharacterSave::OnSave)
        .Operation("OnCancel", &CharacterSave::OnCancel)
        .Operation("OnCross", &CharacterSave::OnCross);
    registry.Register<AgeGroupScreen>("AgeGroupScreen")
        .Base<UIScreen>()
        .Field("ageToggleButtons", &AgeGroupScreen::ageToggleButtons)
        .Field("submitButton", &AgeGroupScreen::submitButton)
        .Field("selectedSprite", &AgeGroupScreen::selectedSprite)
        .Field("unSelectSprite", &AgeGroupScreen::unSelectSprite)
        .Operation("OnSubmitButtonClicked", &AgeGroupScreen::OnSubmitButtonClicked)
        .Operation("OnButtonClicked", &AgeGroupScreen::OnButtonClicked);
    registry.Register<ScrollBottomToTop>("ScrollBottomToTop")
        .Field("scrollRect", &ScrollBottomToTop::scrollRect)
        .Field("scrollDuration", &ScrollBottomToTop::scrollDuration);
    registry.Register<PhotoWindowScreen>("PhotoWindowScreen")
        .Base<UIScreen>()
        .Field("photoImage", &PhotoWindowScreen::photoImage)
        .Field("animator", &PhotoWindowScreen::animator)
        .Operation("Close", &PhotoWindowScreen::Close);
    registry.Register<HomeScreenPlayBtn>("HomeScreenPlayBtn")
        .Field("sceneName", &HomeScreenPlayBtn::sceneName)
        .Field("playButton", &HomeScreenPlayBtn::playButton)
        .Field("ccButton", &HomeScreenPlayBtn::ccButton)
        .Field("settingsButtons", &HomeScreenPlayBtn::settingsButtons)
        .Field("privacyPolicyText", &HomeScreenPlayBtn::privacyPolicyText)
        .Field("resetGameText", &HomeScreenPlayBtn::resetGameText)
        .Field("audioSource", &HomeScreenPlayBtn::audioSource)
        .Field("animator", &HomeScreenPlayBtn::animator)
        .Field("musicButton", &HomeScreenPlayBtn::musicButton)
        .Field("musicOnSprite", &HomeScreenPlayBtn::musicOnSprite)
        .Field("musicOffSprite", &HomeScreenPlayBtn::musicOffSprite)
        .Field("content_scroll", &HomeScreenPlayBtn::content_scroll)
        .Field("contentCanvas", &HomeScreenPlayBtn::contentCanvas)
        .Operation("StartGame", &HomeScreenPlayBtn::StartGame)
        .Operation("OpenCharacterCreator", &HomeScreenPlayBtn::OpenCharacterCreator)
        .Operation("OnButtonClick", &HomeScreenPlayBtn::OnButtonClick)
        .Operation("OpenSettings", &HomeScreenPlayBtn::OpenSettings)
        .Operation("CloseSettings", &HomeScreenPlayBtn::CloseSettings)
        .Operation("ResetWoboWorld", &HomeScreenPlayBtn::ResetWoboWorld)
        .Operation("ToggleSound", &HomeScreenPlayBtn::ToggleSound)
        .Operation("UpdateSoundButtons", &HomeScreenPlayBtn::UpdateSoundButtons)
        .Operation("LoadFeedBackPanel", &HomeScreenPlayBtn::LoadFeedBackPanel)
        .Operation("LoadTutorial", &HomeScreenPlayBtn::LoadTutorial)
        .Operation("OpenAchievementsUI", &HomeScreenPlayBtn::OpenAchievementsUI)
        .Operation("InitMoreApps", &HomeScreenPlayBtn::InitMoreApps)
        .Operation("OpenMoreApp", &HomeScreenPlayBtn::OpenMoreApp)
        .Operation("OpenInspector", &HomeScreenPlayBtn::OpenInspector)
        .Operation("OpenRoom", &HomeScreenPlayBtn::OpenRoom);
    registry.Register<NewContentButton>("NewContentButton")
        .Field("rectTransform", &NewContentButton::rectTransform)
        .Field("buildingImage", &NewContentButton::buildingImage)
        .Field("sceneList", &NewContentButton::sceneList)
        .Field("index", &NewContentButton::index)
        .Operation("OnTap", &NewContentButton::OnTap);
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
