/*
 * Loads a screen by name and makes it current, unless loading gives null.
 */
#include "game/core/screens/ScreenOpener.h"

#include "game/core/screens/ScreenManager.h"

namespace wobo {

void ScreenOpener::OpenScreen(std::string screenName) {
    if (UIScreen* screen = ScreenManager::LoadScreen(screenName))
        ScreenManager::SetScreen(screen);
}

} // namespace wobo
