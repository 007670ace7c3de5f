/*
 * Starts the scene change without a configuration node and ignores a refusal.
 */
#include "game/core/game/GM_Delegate.h"

#include "game/core/game/GameManager.h"

namespace wobo {

void GM_Delegate::Play() { GameManager::LoadScene("SelectionScreen", nullptr); }

} // namespace wobo
