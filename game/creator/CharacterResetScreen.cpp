/*
 * Holds the button handlers of two confirmation screens: closing means setting the current screen
 * to null, and the actual work is left to callbacks that may be empty.
 */
#include "game/creator/CharacterResetScreen.h"

#include "game/core/game/GameManager.h"
#include "game/core/screens/ScreenManager.h"

namespace wobo {

bool CharacterResetScreen::OnBack() {
    ScreenManager::SetScreen(nullptr);
    return true;
}

void CharacterResetScreen::OnReset() {
    // The local copy keeps the function alive even if the callback reassigns callBack while
    // running.
    std::function<void()> run = callBack;
    if (run)
        run();
    OnBack();
}

bool CharacterSave::OnBack() {
    ScreenManager::SetScreen(nullptr);
    return false;
}

void CharacterSave::OnSave() {
    std::function<void()> run = callBack;
    if (run)
        run();
}

void CharacterSave::OnCancel() {
    std::function<void()> run = cancelCallBack;
    if (run)
        run();
    if (GameManager* manager = GameManager::Instance())
        manager->OnBack();
}

void CharacterSave::OnCross() {
    ScreenManager::SetScreen(nullptr);
}

} // namespace wobo
