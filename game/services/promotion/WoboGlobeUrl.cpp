/*
 * Turns a tap on a room object into a gated store link, which Init builds once from androidAppUrl;
 * later changes to that field have no effect until Init runs again.
 */
#include "game/services/promotion/WoboGlobeUrl.h"

#include "engine/object/GameObject.h"
#include "game/world/room/InteractiveSystem.h"
#include "game/services/promotion/PromotionLinks.h"

namespace wobo {

void WoboGlobeUrl::Init() {
    InteractiveSystem* system = ISystem();
    const std::string mode = system ? system->TownMode() : std::string();
    if ((disableInPlayMode && mode == "PR") || (disableInBuildMode && mode == "CR"))
        gameObject()->SetActive(false);
    isStatic = true;
    url = PromotionLinks::WithReferrer(androidAppUrl, PromotionLinks::kSelectionScreenReferrer);
}

bool WoboGlobeUrl::OnTap(engine::Vector2 /*worldPos*/, int /*pointerId*/) {
    PromotionLinks::OpenStoreLink(url);
    // The tap counts as handled even when the link was refused or the gate is still open.
    return true;
}

IObject* WoboGlobeUrl::OnPointerDown(engine::Vector2 /*worldPoint*/, int /*pointerId*/) {
    return nullptr;
}
IObject* WoboGlobeUrl::OnPointerDrag(engine::Vector2 /*worldPoint*/, int /*pointerId*/) {
    return nullptr;
}
IObject* WoboGlobeUrl::OnPointerUp(engine::Vector2 /*worldPoint*/, int /*pointerId*/) {
    return nullptr;
}

} // namespace wobo
