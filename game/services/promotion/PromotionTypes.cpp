/*
 * Makes the fields and operations of seven promotion component types known to the type registry by
 * name. Each Register call starts one type, and the chain after it ties strings to member
 * pointers. The string is the registered name, so renaming a C++ member alone leaves that name as
 * it was. State that a component works out while running is mostly left out of the chains.
 */
#include "game/services/promotion/PromotionTypes.h"

#include "engine/anim/Animator.h"
#include "engine/object/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/services/promotion/DynamicURLHandler.h"
#include "game/services/promotion/IconLoader.h"
#include "game/services/promotion/MoreAppsVideo.h"
#include "game/services/promotion/RotatingMoreApps.h"
#include "game/services/promotion/SceneMoreApps.h"
#include "game/services/promotion/SelectionSceneMoreApps.h"
#include "game/services/promotion/WoboGlobeUrl.h"

namespace wobo {

void RegisterPromotionTypes(engine::TypeRegistry& registry) {
    // The moreappdata field is a list of MoreAppData, whose JSON keys are set in
    // PromotionRecords.h. LoadMoreApp is the one operation of the three that is also reached
    // through a base class, IPromotionCard.
    registry.Register<SceneMoreApps>("SceneMoreApps")
        .Field("bgUI", &SceneMoreApps::bgUI)
        .Field("clickButton", &SceneMoreApps::clickButton)
        .Field("text", &SceneMoreApps::text)
        .Field("moreappdata", &SceneMoreApps::moreappdata)
        .Operation("LoadMoreApp", &SceneMoreApps::LoadMoreApp)
        .Operation("OpenLink", &SceneMoreApps::OpenLink)
        .Operation("CloseMoreApp", &SceneMoreApps::CloseMoreApp);
    registry.Register<DynamicURLHandler>("DynamicURLHandler")
        .Field("parentalGateAge", &DynamicURLHandler::parentalGateAge)
        .Field("urlList", &DynamicURLHandler::urlList)
        .Field("packagedCards", &DynamicURLHandler::packagedCards)
        .Field("thumbContent", &DynamicURLHandler::thumbContent)
        .Field("thumbPanel", &DynamicURLHandler::thumbPanel)
        .Operation("OpenURL", &DynamicURLHandler::OpenURL)
        .Operation("LoadHomeScene", &DynamicURLHandler::LoadHomeScene);
    // _currentIndex is listed, so the app that a tap opens first can be set; OpenLink wraps an
    // index past the end of the list. _isRotating and the two rotation events are left out, as the
    // turn itself drives them.
    registry.Register<RotatingMoreApps>("RotatingMoreApps")
        .Field("_rotationInterval", &RotatingMoreApps::_rotationInterval)
        .Field("_rotationAngle", &RotatingMoreApps::_rotationAngle)
        .Field("_rotationDuration", &RotatingMoreApps::_rotationDuration)
        .Field("_currentIndex", &RotatingMoreApps::_currentIndex)
        .Field("AdTag", &RotatingMoreApps::AdTag)
        .Field("RotatingWheelObject", &RotatingMoreApps::RotatingWheelObject)
        .Field("rotatingMoreAppsUrlList", &RotatingMoreApps::rotatingMoreAppsUrlList)
        .Field("GP", &RotatingMoreApps::GP)
        .Field("AMAZON", &RotatingMoreApps::AMAZON)
        .Field("IOS", &RotatingMoreApps::IOS)
        .Operation("OpenLink", &RotatingMoreApps::OpenLink);
    // Icons and links come in pairs, one pair for each of the three suffixes, so a further suffix
    // needs both of its fields here.
    registry.Register<IconLoader>("IconLoader")
        .Field("parentalGateAge", &IconLoader::parentalGateAge)
        .Field("icon_For_GP", &IconLoader::icon_For_GP)
        .Field("url_For_GP", &IconLoader::url_For_GP)
        .Field("icon_For_iOS", &IconLoader::icon_For_iOS)
        .Field("url_For_iOS", &IconLoader::url_For_iOS)
        .Field("icon_For_Amazon", &IconLoader::icon_For_Amazon)
        .Field("url_For_Amazon", &IconLoader::url_For_Amazon)
        .Operation("OnButtonClick", &IconLoader::OnButtonClick)
        .Operation("TestOnButtonClick", &IconLoader::TestOnButtonClick);
    // isScrollingDown is listed and so decides which way the first automatic scroll goes.
    // isMoreAppPanelOn, startPosition and isAutoScrollStop are run-time state and have no entry.
    registry.Register<SelectionSceneMoreApps>("SelectionSceneMoreApps")
        .Field("scrollRect", &SelectionSceneMoreApps::scrollRect)
        .Field("scrollSpeed", &SelectionSceneMoreApps::scrollSpeed)
        .Field("waitTimeAtTop", &SelectionSceneMoreApps::waitTimeAtTop)
        .Field("waitTimeAtBottom", &SelectionSceneMoreApps::waitTimeAtBottom)
        .Field("isScrollingDown", &SelectionSceneMoreApps::isScrollingDown)
        .Field("animRigg", &SelectionSceneMoreApps::animRigg)
        .Field("showMoreAppButton", &SelectionSceneMoreApps::showMoreAppButton)
        .Field("moreAppButton", &SelectionSceneMoreApps::moreAppButton)
        .Operation("ToggleMoreAppPanel", &SelectionSceneMoreApps::ToggleMoreAppPanel)
        .Operation("PlayAnimation", &SelectionSceneMoreApps::PlayAnimation);
    registry.Register<MoreAppsVideo>("MoreAppsVideo").Field("vidTexture", &MoreAppsVideo::vidTexture);
    // This is the one chain here that names a base type, IObject. The url member has no entry
    // because Init builds it from androidAppUrl, and a value set beforehand would be overwritten.
    registry.Register<WoboGlobeUrl>("WoboGlobeUrl")
        .Base<IObject>()
        .Field("disableInPlayMode", &WoboGlobeUrl::disableInPlayMode)
        .Field("disableInBuildMode", &WoboGlobeUrl::disableInBuildMode)
        .Field("iOSAppUrl", &WoboGlobeUrl::iOSAppUrl)
        .Field("amazonAppUrl", &WoboGlobeUrl::amazonAppUrl)
        .Field("androidAppUrl", &WoboGlobeUrl::androidAppUrl);
}

} // namespace wobo
