/*
 * Goes from the promotion page to the home screen through a routine, which loads the scene and
 * then waits one frame.
 */
#include "game/services/promotion/DynamicURLHandler.h"

#include "game/core/game/GameManager.h"

namespace wobo {

void DynamicURLHandler::LoadHomeScene() { StartRoutine(LoadHomeSceneRoutine()); }

engine::Routine DynamicURLHandler::LoadHomeSceneRoutine() {
    GameManager::LoadScene("HomeScreen", nullptr);
    co_await engine::NextFrame{};
}

} // namespace wobo
