/*
 * Describes the game's core components to the type registry: the game manager, scene loading,
 * screens, the interactive room system and scrolling objects. Each chained call names a type, then
 * the members that can be set by name and the methods that can be called by name. No component is
 * created here; the entries pair strings with member pointers. Those strings are what editor data,
 * buttons and animation events refer to, so they have to stay stable even when a C++ member is
 * renamed.
 */
#include "game/core/CoreTypes.h"

#include "engine/anim/Animator.h"
#include "engine/object/TypeRegistry.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/build/skins/IESkinnedBG.h"
#include "game/build/trash/IETrash.h"
#include "game/catalogue/daynight/IODayNight.h"
#include "game/catalogue/drone/DroneController.h"
#include "game/core/audio/SoundManager.h"
#include "game/core/game/GM_Delegate.h"
#include "game/core/game/GameManager.h"
#include "game/core/game/GameUpdater.h"
#include "game/world/input/IInputSystem.h"
#include "game/build/mode/CreatorSystemHandler.h"
#include "game/build/mode/GameSystemHandler.h"
#include "game/world/room/IOScrollingObject.h"
#include "game/world/room/InteractiveSystem.h"
#include "game/world/room/RoomStarter.h"
#include "game/core/scenes/SceneBuilder.h"
#include "game/core/scenes/SceneTransition.h"
#include "game/core/screens/InfoScreen.h"
#include "game/core/screens/ScreenManager.h"
#include "game/core/screens/ScreenOpener.h"
#include "game/core/screens/UIScreen.h"
#include "game/frontend/photo/ScreenShotCamera.h"
#include "game/frontend/selection/IslandTabsManager.h"
#include "game/frontend/tutorial/TutorialSystem.h"
#include "game/services/plugin/PluginManager.h"
#include "game/services/promotion/SceneMoreApps.h"
#include "game/world/surfaces/IEMainGround.h"

namespace wobo {

void RegisterCoreTypes() {
    // Taken by reference because the entries must land in the shared registry; a copy would be
    // lost on return.
    engine::TypeRegistry& registry = engine::TypeRegistry::Instance();
    // The compiler checks the member pointers but not the strings. A renamed member stops the
    // build here until its pointer is corrected, while a mistyped string compiles and only shows
    // when something tries to bind to it. Both have to be looked at when this list changes.
    registry.Register<GameManager>("GameManager")
        .Field("backButton", &GameManager::backButton)
        .Field("interstitialInterval", &GameManager::interstitialInterval)
        .Field("soundManager", &GameManager::soundManager)
        .Field("pluginManager", &GameManager::pluginManager)
        .Field("screenManager", &GameManager::screenManager)
        .Field("SceneMoreApp", &GameManager::SceneMoreApp)
        .Field("moreAppsBtn", &GameManager::moreAppsBtn)
        .Field("moreAppsPanel", &GameManager::moreAppsPanel)
        .Field("gameSceneData", &GameManager::gameSceneData)
        .Field("screenShotCamera", &GameManager::screenShotCamera)
        .Field("tutorialSystemTemplate", &GameManager::tutorialSystemTemplate)
        .Field("InternetRequest", &GameManager::InternetRequest)
        .Field("exitDialogPanel", &GameManager::exitDialogPanel)
        .Field("ShowTutorialSkipButton", &GameManager::ShowTutorialSkipButton)
        .Field("characterType", &GameManager::characterType)
        .Field("objectType", &GameManager::objectType)
        .Field("isBackButtonShowing", &GameManager::isBackButtonShowing)
        .Operation("OnBack", &GameManager::OnBack)
        .Operation("ToggleBackButtonVisibility", &GameManager::ToggleBackButtonVisibility)
        .Operation("ToggleBackButtonInteraction", &GameManager::ToggleBackButtonInteraction)
        .Operation("ResetBackButtonVisual", &GameManager::ResetBackButtonVisual)
        .Operation("MoveUIButtonsUp", &GameManager::MoveUIButtonsUp)
        .Operation("MoveUIButtonsDown", &GameManager::MoveUIButtonsDown)
        .Operation("OpenMoreAppsPanel", &GameManager::OpenMoreAppsPanel)
        .Operation("CloseMoreAppsPanel", &GameManager::CloseMoreAppsPanel)
        .Operation("CheckExitPanel", &GameManager::CheckExitPanel)
        .Operation("ShowExitPanel", &GameManager::ShowExitPanel)
        .Operation("CloseExitPanel", &GameManager::CloseExitPanel)
        .Operation("ExitGame", &GameManager::ExitGame)
        .Operation("ShowExitDialog", &GameManager::ShowExitDialog)
        .Operation("UpdateConsent", &GameManager::UpdateConsent)
        .Operation("LoadTutorialSystem", &GameManager::LoadTutorialSystem)
        .Operation("SetCharacterType", &GameManager::SetCharacterType)
        .Operation("SetObjectType", &GameManager::SetObjectType);
    // The keys and the version are fields, so their values can come from editor data instead of
    // code. The two operations let the buttons of a panel reach ResetData and CloseResetPanel by
    // name.
    registry.Register<GameUpdater>("GameUpdater")
        .Field("resetKey", &GameUpdater::resetKey)
        .Field("resetValue", &GameUpdater::resetValue)
        .Field("versionKey", &GameUpdater::versionKey)
        .Field("newAvailableVersion", &GameUpdater::newAvailableVersion)
        .Field("resetPanel", &GameUpdater::resetPanel)
        .Field("resetAnim", &GameUpdater::resetAnim)
        .Operation("ResetData", &GameUpdater::ResetData)
        .Operation("CloseResetPanel", &GameUpdater::CloseResetPanel);
    // Nothing to set, just one method to call: the entry is needed so that Play can be bound by
    // name.
    registry.Register<GM_Delegate>("GM_Delegate").Operation("Play", &GM_Delegate::Play);

    // Init is listed as an operation, so it can be triggered by a binding as well as by a direct
    // call.
    registry.Register<SceneBuilder>("SceneBuilder")
        .Field("fakeLoadingPanel", &SceneBuilder::fakeLoadingPanel)
        .Field("LoadingScreenTemplate", &SceneBuilder::LoadingScreenTemplate)
        .Operation("Init", &SceneBuilder::Init);
    // The two operations are reachable by name, as an animation event needs; a clip that names
    // them depends on these exact strings.
    registry.Register<SceneTransition>("SceneTransition")
        .Field("animator", &SceneTransition::animator)
        .Field("loadingPanel", &SceneTransition::loadingPanel)
        .Field("finishTimeout", &SceneTransition::finishTimeout)
        .Operation("OnEnterFinish", &SceneTransition::OnEnterFinish)
        .Operation("OnExitFinish", &SceneTransition::OnExitFinish);

    // Fields only, so no button can bind to the manager itself. The bindable ways to open and
    // close a screen are OpenScreen of ScreenOpener and Close of UIScreen, registered below.
    registry.Register<ScreenManager>("ScreenManager")
        .Field("screens", &ScreenManager::screens)
        .Field("_canvas", &ScreenManager::_canvas);
    registry.Register<UIScreen>("UIScreen").Operation("Close", &UIScreen::Close);
    // Base links this entry to that of UIScreen, so Close need not be listed a second time. Only
    // what InfoScreen adds is given here.
    registry.Register<InfoScreen>("InfoScreen")
        .Base<UIScreen>()
        .Field("questionTitle", &InfoScreen::questionTitle)
        .Field("question", &InfoScreen::question)
        .Field("answers", &InfoScreen::answers)
        .Field("answerLabel", &InfoScreen::answerLabel)
        .Operation("Ask", &InfoScreen::Ask);
    registry.Register<ScreenOpener>("ScreenOpener").Operation("OpenScreen", &ScreenOpener::OpenScreen);
    // The registered names differ from the members here: "sceneId" stands for sceneId_, and
    // "SceneName" for sceneName_ with a capital as well. Data has to use the string on the left,
    // so a new field needs its name chosen with care and not copied from the member.
    registry.Register<InteractiveSystem>("InteractiveSystem")
        .Field("SceneName", &InteractiveSystem::sceneName_)
        .Field("sceneId", &InteractiveSystem::sceneId_)
        .Field("multilevelCameraTracks", &InteractiveSystem::multilevelCameraTracks_)
        .Field("ignoreCamControlAndPopinterEvents", &InteractiveSystem::ignoreCamControlAndPopinterEvents_)
        .Field("mainGround", &InteractiveSystem::mainGround_)
        .Field("scrollingListner", &InteractiveSystem::scrollingListner_)
        .Field("islandTabsManager", &InteractiveSystem::islandTabsManager_)
        .Field("bubbleSpawner", &InteractiveSystem::bubbleSpawner_)
        .Field("sceneItems", &InteractiveSystem::sceneItems_)
        .Field("skinnedBgs", &InteractiveSystem::skinnedBgs_)
        .Field("trash", &InteractiveSystem::trash_)
        .Operation("ToggleSystemHandler", &InteractiveSystem::ToggleSystemHandler)
        .Operation("StartPanning", &InteractiveSystem::StartPanning)
        .Operation("SortOnInitialize", &InteractiveSystem::SortOnInitialize);
    // The room's configuration arrives through this one field, so a scene can supply it without
    // code.
    registry.Register<RoomStarter>("RoomStarter").Field("configData", &RoomStarter::configData);
    // The fields are those the class adds to IObject; a new tuning value must be listed here
    // before editor data can set it.
    registry.Register<IOScrollingObject>("IOScrollingObject")
        .Base<IObject>()
        .Field("autoScrollThreshold", &IOScrollingObject::autoScrollThreshold)
        .Field("lockX", &IOScrollingObject::lockX)
        .Field("lockY", &IOScrollingObject::lockY)
        .Field("multiLevelScrolThreshold", &IOScrollingObject::multiLevelScrolThreshold)
        .Field("autoMultiLevelScrollingTime", &IOScrollingObject::autoMultiLevelScrollingTime)
        .Field("friction", &IOScrollingObject::friction);
    // Adds no fields of its own and relies on Base for the scrolling ones. It still needs an
    // entry, because a component is looked up by its registered name.
    registry.Register<IONoScrollingObject>("IONoScrollingObject").Base<IOScrollingObject>();
}

} // namespace wobo
