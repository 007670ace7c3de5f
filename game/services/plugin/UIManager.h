#pragma once

#include "game/services/plugin/AndroidUI.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace wobo {

// Dialogs of the service plug-in: native ones through the companion library, and the in-game
// gates the rest of the game asks for.
class UIManager {
public:
    AndroidUI ui;

    // The handler gets the tapped button's position among buttons, on the main thread. Without
    // buttons it logs "Alert requires at least 1 button" and shows nothing.
    void showDialog(const std::string& title, const std::string& message, const std::vector<std::string>& buttons,
                    std::function<void(int)> handler);
    void SendEmail(const std::string& body, const std::string& subject, const std::string& sendTo);
    // Grants at once: there is no gate to pass.
    engine::GameObject* ShowParentalDialog(std::function<void(bool)> handler, bool delayExitPopup);
    // The in-game consent dialog is not built yet; logged, nothing shown.
    void showConsentDialog(std::function<void(std::string)> handler);
};

} // namespace wobo
