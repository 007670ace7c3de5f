/*
 * Tells the engine's type registry which frontend classes exist and which of their members can be
 * reached by name. RegisterFrontendTypes is the entry point: it lists screens and buttons itself,
 * passes the registry to a selection helper and then to a town map helper, and ends with static
 * calls on two of the classes. An entry is a chain in which Register names the type, Base gives
 * its parent, Field ties a string to a data member and Operation ties one to a method. The entries
 * set no values, but they have to be kept in step with the class declarations.
 */
#include "game/frontend/FrontendTypes.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/object/TypeRegistry.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiImage.h"
#include "game/core/screens/UIScreen.h"
#include "game/creator/CharacterResetScreen.h"
#include "game/frontend/home/HomeScreenPlayBtn.h"
#include "game/frontend/home/NewContentButton.h"
#include "game/frontend/intro/SkipVideo.h"
#include "game/frontend/intro/SplashScreen.h"
#include "game/frontend/photo/PhotoWindowScreen.h"
#include "game/frontend/photo/ScreenShotCamera.h"
#include "game/frontend/screens/AgeGroupScreen.h"
#include "game/frontend/screens/BuildingEditScreen.h"
#include "game/frontend/screens/GameUpdateScreen.h"
#include "game/frontend/screens/SettingMenu.h"
#include "game/frontend/selection/CustomSelectionScreen.h"
#include "game/frontend/selection/IONextScene.h"
#include "game/frontend/selection/IOPreviousScene.h"
#include "game/frontend/selection/IslandTabsManager.h"
#include "game/frontend/selection/LevelSelectionItem.h"
#include "game/frontend/selection/RoomSelector.h"
#include "game/frontend/selection/SceneSelectionItem.h"
#include "game/frontend/selection/SceneSelectionScreen.h"
#include "game/frontend/selection/SceneTab.h"
#include "game/frontend/selection/SelectionUITabButton.h"
#include "game/frontend/selection/TabLoadingAnimation.h"
#include "game/frontend/selection/TownBuildingPopup.h"
#include "game/frontend/selection/TownBuildingSelector.h"
#include "game/frontend/selection/TownHandler.h"
#include "game/frontend/selection/TownSelectionScreen.h"
#include "game/frontend/selection/UIBasedSelectionScene.h"
#include "game/frontend/selection/UIButton.h"
#include "game/frontend/tutorial/TutorialSystem.h"
#include "game/services/promotion/WoboGlobeUrl.h"
#include "game/world/room/InteractiveSystem.h"

namespace wobo {

namespace {
// The town map: its tabs, curtains, buildings and their slots.
void RegisterTownMapTypes(engine::TypeRegistry& registry) {
    // Both calls are static, so they need no screen object and run once per pass through this
    // function. They stand ahead of the TownSelectionScreen entry, so they have finished before
    // this function makes that type known to the registry.
    TownSelectionScreen::RegisterTintShader();
    TownSelectionScreen::InstallBackStep();
    // The compiler checks the member pointer but not the string beside it. Renaming a member such
    // as editMode stops the build here until the pointer is updated, while changing just the
    // string compiles and cuts off whatever looks the field up under the old name. The two
    // operations also read alike, ToggleBuildingsEditMode and ToggleBuildingEditBtn, so check
    // which one is meant before binding a button to it.
    registry.Register<TownSelectionScreen>("TownSelectionScreen")
        .Field("data", &TownSelectionScreen::data)
        .Field("vfxPoof", &TownSelectionScreen::vfxPoof)
        .Field("vfxReset", &TownSelectionScreen::vfxReset)
        .Field("buildingEditBtn", &TownSelectionScreen::buildingEditBtn)
        .Field("buildingEditImage", &TownSelectionScreen::buildingEditImage)
        .Field("editSprite", &TownSelectionScreen::editSprite)
        .Field("doneSprite", &TownSelectionScreen::doneSprite)
        .Field("buildSprite", &TownSelectionScreen::buildSprite)
        .Field("editMode", &TownSelectionScreen::editMode)
        .Field("audioPlayer", &TownSelectionScreen::audioPlayer)
        .Operation("ToggleBuildingsEditMode", &TownSelectionScreen::ToggleBuildingsEditMode)
        .Operation("ToggleBuildingEditBtn", &TownSelectionScreen::ToggleBuildingEditBtn);
    // The entry adds no names of its own. What a building shares with other selectable items, such
    // as bundleName or ResetBuilding, is listed once at SceneSelectionItem, so a change there
    // concerns this type as well. A member that exists just on TownBuildingSelector would have to
    // be listed here.
    registry.Register<TownBuildingSelector>("TownBuildingSelector").Base<SceneSelectionItem>();
    registry.Register<TownBuildingPopup>("TownBuildingPopup")
        .Base<UIScreen>()
        .Field("data", &TownBuildingPopup::data)
        .Field("building", &TownBuildingPopup::building)
        .Field("grid", &TownBuildingPopup::grid)
        .Field("handTapRectTransform", &TownBuildingPopup::handTapRectTransform)
        .Operation("BackButtonClick", &TownBuildingPopup::BackButtonClick);
    // This entry and the SceneTab entry below it have fields but no operations, so their methods
    // cannot be called by name through what is listed here. The tab's data sits in sceneTabData on
    // the button, while SceneTab itself carries a sceneTabName.
    registry.Register<SelectionUITabButton>("SelectionUITabButton")
        .Field("toggle", &SelectionUITabButton::toggle)
        .Field("bgImage", &SelectionUITabButton::bgImage)
        .Field("iconImage", &SelectionUITabButton::iconImage)
        .Field("sceneTabData", &SelectionUITabButton::sceneTabData);
    registry.Register<SceneTab>("SceneTab")
        .Field("boxCollider2D", &SceneTab::boxCollider2D)
        .Field("sceneTabName", &SceneTab::sceneTabName);
    // Fading in and fading out have separate durations and eases, so one can be tuned without
    // touching the other. Their starting values come from the class, not from this entry. FadeIn,
    // FadeOut and FadePanel are three operations of their own, and a caller by name has to pick
    // the right one.
    registry.Register<TabLoadingAnimation>("TabLoadingAnimation")
        .Field("panelLeft", &TabLoadingAnimation::panelLeft)
        .Field("panelRight", &TabLoadingAnimation::panelRight)
        .Field("panels", &TabLoadingAnimation::panels)
        .Field("colors", &TabLoadingAnimation::colors)
        .Field("panel01FadeInDuration", &TabLoadingAnimation::panel01FadeInDuration)
        .Field("panel01FadeOutDuration", &TabLoadingAnimation::panel01FadeOutDuration)
        .Field("panel01FadeInEase", &TabLoadingAnimation::panel01FadeInEase)
        .Field("panel01FadeOutEase", &TabLoadingAnimation::panel01FadeOutEase)
        .Field("scaleUp", &TabLoadingAnimation::scaleUp)
        .Field("scaleDown", &TabLoadingAnimation::scaleDown)
        .Field("leftPivot", &TabLoadingAnimation::leftPivot)
        .Field("rightPivot", &TabLoadingAnimation::rightPivot)
        .Operation("FadeIn", &TabLoadingAnimation::FadeIn)
        .Operation("FadeOut", &TabLoadingAnimation::FadeOut)
        .Operation("FadePanel", &TabLoadingAnimation::FadePanel);
    // The manager is set up through its fields alone, with no operation to call by name. It keeps
    // a selected and an unselected colour, and separate fields for the first tab button and the
    // first scene tab. The class comes up once more at the end of RegisterFrontendTypes, where its
    // static AddRoomFileSection is called.
    registry.Register<IslandTabsManager>("IslandTabsManager")
        .Field("townSelectionScreen", &IslandTabsManager::townSelectionScreen)
        .Field("selectionTabDataSo", &IslandTabsManager::selectionTabDataSo)
        .Field("tabButtonTemplate", &IslandTabsManager::tabButtonTemplate)
        .Field("tabParentTransform", &IslandTabsManager::tabParentTransform)
        .Field("selectedColor", &IslandTabsManager::selectedColor)
        .Field("unSelectedColor", &IslandTabsManager::unSelectedColor)
        .Field("firstTabButton", &IslandTabsManager::firstTabButton)
        .Field("firstSceneTab", &IslandTabsManager::firstSceneTab)
        .Field("tabLoadingAnimation", &IslandTabsManager::tabLoadingAnimation)
        .Field("iSystem", &IslandTabsManager::iSystem);
}

// Registers the types used for picking a scene, with parents ahead of the types that name them:
// SceneSelectionItem comes before LevelSelectionItem, and CustomSelectionScreenPopupAnimation
// before the two popup types built on it. Put a new derived type below its parent to keep that
// order.
void RegisterSelectionTypes(engine::TypeRegistry& registry) {
    // Two other types name this one as their base, LevelSelectionItem and TownBuildingSelector, so
    // renaming or removing an entry here reaches further than plain scene items. The strings
    // follow the members letter for letter, which is why _PlayImage keeps its underscore and its
    // capital.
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
    // The item has sceneNames of its own next to the sceneName listed at its base. The two differ
    // by one letter and are separate fields, so a mistyped name can reach the wrong one without
    // looking wrong.
    registry.Register<LevelSelectionItem>("LevelSelectionItem")
        .Base<SceneSelectionItem>()
        .Field("sceneNames", &LevelSelectionItem::sceneNames)
        .Field("sceneType", &LevelSelectionItem::sceneType);
    // LoadCharacterCreatorScene and LoadObjectCreatorScene are also operations of
    // UIBasedSelectionScene. The entries are independent, each bound to the method of its own
    // class, so changing one screen's entry leaves the other as it was.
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
    // No member of this type or of IOPreviousScene needs a name, but the entries still matter:
    // without them the registry would not know either type, nor that both derive from IObject.
    registry.Register<IONextScene>("IONextScene").Base<IObject>();
    registry.Register<IOPreviousScene>("IOPreviousScene").Base<IObject>();
    registry.Register<UIButton>("UIButton")
        .Field("Button", &UIButton::Button)
        .Field("panelIndex", &UIButton::panelIndex);
    // CategoryButtonClicked is bound to the method CategoryButtonClickedFor, the one entry in
    // these tables whose string and member differ. A search for the string alone will not lead to
    // the method, and making the two agree by editing the string would break callers that use the
    // present name. The fields also include working state, currentBgIndex and isShowingA, beside
    // the two background images, so setting them by name changes what the scene takes as its
    // current background.
    registry.Register<UIBasedSelectionScene>("UIBasedSelectionScene")
        .Field("scrollRect", &UIBasedSelectionScene::scrollRect)
        .Field("viewport", &UIBasedSelectionScene::viewport)
        .Field("content", &UIBasedSelectionScene::content)
        .Field("items", &UIBasedSelectionScene::items)
        .Field("ease", &UIBasedSelectionScene::ease)
        .Field("categoryButtons", &UIBasedSelectionScene::categoryButtons)
        .Field("selectedSprite", &UIBasedSelectionScene::selectedSprite)
        .Field("unselectedSprite", &UIBasedSelectionScene::unselectedSprite)
        .Field("bgSprites", &UIBasedSelectionScene::bgSprites)
        .Field("bgImageA", &UIBasedSelectionScene::bgImageA)
        .Field("bgImageB", &UIBasedSelectionScene::bgImageB)
        .Field("currentBgIndex", &UIBasedSelectionScene::currentBgIndex)
        .Field("isShowingA", &UIBasedSelectionScene::isShowingA)
        .Field("scrollIndexKey", &UIBasedSelectionScene::scrollIndexKey)
        .Operation("ScrollToIndex", &UIBasedSelectionScene::ScrollToIndex)
        .Operation("CategoryButtonClicked", &UIBasedSelectionScene::CategoryButtonClickedFor)
        .Operation("LoadScene", &UIBasedSelectionScene::LoadScene)
        .Operation("LoadLevelSelectionScene", &UIBasedSelectionScene::LoadLevelSelectionScene)
        .Operation("LoadMainRoomCraft", &UIBasedSelectionScene::LoadMainRoomCraft)
        .Operation("LoadCharacterCreatorScene", &UIBasedSelectionScene::LoadCharacterCreatorScene)
        .Operation("LoadObjectCreatorScene", &UIBasedSelectionScene::LoadObjectCreatorScene)
        .Operation("SaveLastIndex", &UIBasedSelectionScene::SaveLastIndex);
    // This is the one type in these tables based on IEntity; the selection items and screens
    // around it that name a parent lead back to IObject. Keep that in mind when copying an entry
    // as a pattern. It has three separate texts, for play, build and the creator button, and three
    // matching load operations are not implied: they are LoadTown, LoadCc and LoadSceneSelection.
    registry.Register<TownHandler>("TownHandler")
        .Base<IEntity>()
        .Field("setButtonTransform", &TownHandler::setButtonTransform)
        .Field("townButtons", &TownHandler::townButtons)
        .Field("spacing", &TownHandler::spacing)
        .Field("buttonSize", &TownHandler::buttonSize)
        .Field("playText", &TownHandler::playText)
        .Field("buildText", &TownHandler::buildText)
        .Field("ccText", &TownHandler::ccText)
        .Field("lockCameraX", &TownHandler::lockCameraX)
        .Operation("LoadTown", &TownHandler::LoadTown)
        .Operation("LoadCc", &TownHandler::LoadCc)
        .Operation("LoadSceneSelection", &TownHandler::LoadSceneSelection);
    registry.Register<CustomSelectionScreen>("CustomSelectionScreen")
        .Base<IObject>()
        .Field("townHandler", &CustomSelectionScreen::townHandler)
        .Field("openScene", &CustomSelectionScreen::openScene);
    // Holds what opening and closing popups have in common, so popUp and popupDuration are listed
    // once for both derived types. Mind the spelling: the first has a capital U and the second
    // does not.
    registry.Register<CustomSelectionScreenPopupAnimation>("CustomSelectionScreenPopupAnimation")
        .Base<IObject>()
        .Field("popUp", &CustomSelectionScreenPopupAnimation::popUp)
        .Field("popupDuration", &CustomSelectionScreenPopupAnimation::popupDuration);
    // Reaches IObject through CustomSelectionScreenPopupAnimation, so it needs no Base call for
    // IObject itself. Its one addition is popUpBg.
    registry.Register<CustomSelectionScreenPopup>("CustomSelectionScreenPopup")
        .Base<CustomSelectionScreenPopupAnimation>()
        .Field("popUpBg", &CustomSelectionScreenPopup::popUpBg);
    // Works with the inherited popUp and popupDuration alone, so the entry consists of a name and
    // a parent.
    registry.Register<CustomSelectionScreenPopupClose>("CustomSelectionScreenPopupClose")
        .Base<CustomSelectionScreenPopupAnimation>();
}

} // namespace

// Run this before anything asks the registry for one of these types by name, since a type listed
// here becomes known through this function when its entry is reached. A new frontend type needs an
// entry in this function or in one of the two helpers.
void RegisterFrontendTypes() {
    // The registry is bound by reference and passed on by reference, so the entries made here and
    // in both helpers land in the same object and not in a copy.
    engine::TypeRegistry& registry = engine::TypeRegistry::Instance();
    // Taking a picture, saving it and discarding it are separate operations, so a button can be
    // bound to one step without starting the others. The isShowing state is listed as a field next
    // to the images it goes with.
    registry.Register<ScreenShotCamera>("ScreenShotCamera")
        .Field("cameraButton", &ScreenShotCamera::cameraButton)
        .Field("rectTransform", &ScreenShotCamera::rectTransform)
        .Field("ssBg", &ScreenShotCamera::ssBg)
        .Field("alphaBg", &ScreenShotCamera::alphaBg)
        .Field("displayImage", &ScreenShotCamera::displayImage)
        .Field("cameraFlashImage", &ScreenShotCamera::cameraFlashImage)
        .Field("isShowing", &ScreenShotCamera::isShowing)
        .Operation("ToggleButtonVisibility", &ScreenShotCamera::ToggleButtonVisibility)
        .Operation("TakeScreenShot", &ScreenShotCamera::TakeScreenShot)
        .Operation("SaveImageToDevice", &ScreenShotCamera::SaveImageToDevice)
        .Operation("DiscardImage", &ScreenShotCamera::DiscardImage);
    registry.Register<TutorialSystem>("TutorialSystem")
        .Field("isGameTutorialActive", &TutorialSystem::isGameTutorialActive);
    // SkipVideo and SplashScreen both have a loadingPanel. The name is resolved within its type,
    // so the two fields are set separately and may point to different panels.
    registry.Register<SkipVideo>("SkipVideo")
        .Field("loadingPanel", &SkipVideo::loadingPanel)
        .Field("skipButton", &SkipVideo::skipButton)
        .Operation("NextLevel", &SkipVideo::NextLevel);
    registry.Register<SplashScreen>("SplashScreen")
        .Field("exit", &SplashScreen::exit)
        .Field("loadingPanel", &SplashScreen::loadingPanel)
        .Field("vp", &SplashScreen::vp)
        .Operation("StartVideo", &SplashScreen::StartVideo);
    // No Base call links this type to SplashScreen, so the fields and the StartVideo operation
    // listed there do not carry over. Its one named field is loadingDelay.
    registry.Register<SplashScreenLegacy>("SplashScreenLegacy")
        .Field("loadingDelay", &SplashScreenLegacy::loadingDelay);
    // Some operations differ by very little: OpenFeedBackPanel and OpenFeedback are two methods,
    // and so are RateUs and OpenRateUs. A button bound to the wrong one still finds a valid
    // method, so the mix-up shows up only when it is pressed.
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
    // AE_AnimationEnd is an operation here and on ResetAnimationEvents below, which has a screen
    // field beside it. An animation event finds its method by this name, so the string has to
    // match the one stored in the animation clip, on whichever of the two types receives it.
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
    // OnYes and OnNo are listed for ClearBuildingSlot too. The type name keeps the two questions
    // apart, so a yes button has to be bound to the screen it belongs to as well as to the method
    // name.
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
    // Has operations but no fields of its own, so its buttons can call it by name while nothing on
    // it beyond the UIScreen part can be set by name.
    registry.Register<CharacterResetScreen>("CharacterResetScreen")
        .Base<UIScreen>()
        .Operation("OnReset", &CharacterResetScreen::OnReset)
        .Operation("OnCancel", &CharacterResetScreen::OnCancel);
    registry.Register<ClearBuildingSlot>("ClearBuildingSlot")
        .Base<UIScreen>()
        .Operation("OnYes", &ClearBuildingSlot::OnYes)
        .Operation("OnNo", &ClearBuildingSlot::OnNo);
    // Cancel and cross are two operations, not one, so the closing cross can be given a different
    // outcome from the cancel button. Binding both to the same name would lose that difference.
    registry.Register<CharacterSave>("CharacterSave")
        .Base<UIScreen>()
        .Operation("OnSave", &CharacterSave::OnSave)
        .Operation("OnCancel", &CharacterSave::OnCancel)
        .Operation("OnCross", &CharacterSave::OnCross);
    // OnButtonClicked and OnSubmitButtonClicked are easy to confuse: the second belongs with
    // submitButton, the first with the age toggles. Both sprites, selected and not selected, are
    // fields, so the look of a choice can be changed without code.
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
    // Much of this entry has a counterpart in SettingMenu: the music button with its two sprites,
    // the privacy and reset texts, CloseSettings, ToggleSound and LoadTutorial. Other operations
    // carry different names, such as LoadFeedBackPanel here and OpenFeedBackPanel there, or
    // ResetWoboWorld here and ResetGame there. The classes are listed separately with no common
    // base named, so a change to one has to be repeated by hand in the other if both should offer
    // it.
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
    // The button has both a sceneList and an index, two fields set separately, so after the list
    // is changed the index should be checked against it.
    registry.Register<NewContentButton>("NewContentButton")
        .Field("rectTransform", &NewContentButton::rectTransform)
        .Field("buildingImage", &NewContentButton::buildingImage)
        .Field("sceneList", &NewContentButton::sceneList)
        .Field("index", &NewContentButton::index)
        .Operation("OnTap", &NewContentButton::OnTap);
    // This threshold is independent of the longPressDuration that RoomSelector lists for itself
    // below. Changing one does not alter the other, so long presses can take different times in
    // the two places.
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
    // The selection types go first, so SceneSelectionItem is already registered when the town map
    // helper names it as the base of TownBuildingSelector. Swapping the two calls would turn that
    // order round.
    RegisterSelectionTypes(registry);
    RegisterTownMapTypes(registry);
    // These last two calls are static steps, not entries: they need no object and return nothing
    // that is used here. They stand after both helpers, so IslandTabsManager and ScreenShotCamera
    // are already registered when their own setup runs. Keep new steps of this kind below the
    // entries they depend on.
    IslandTabsManager::AddRoomFileSection();
    ScreenShotCamera::FollowPlayMode();
}

} // namespace wobo
