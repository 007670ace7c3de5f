/*
 * Gives overlay screens their default way out: back and close ask the screen manager for no
 * screen, and the exit it then runs destroys the object.
 */
#include "game/core/screens/UIScreen.h"

#include "engine/object/GameObject.h"
#include "engine/object/ObjectWorld.h"
#include "game/core/screens/ScreenManager.h"

namespace wobo {

void UIScreen::OnExit(UIScreen* /*next*/) {
    engine::Destroy(gameObject());
}

bool UIScreen::OnBack() {
    ScreenManager::SetScreen(nullptr);
    return true;
}

void UIScreen::Close() {
    if (ScreenManager::CurrentScreen() == this)
        ScreenManager::SetScreen(nullptr);
}

} // namespace wobo
