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
// rate screen, parental gate and consent dialog the rest of the game asks for.
class UIManager {
public:
    AndroidUI ui;

    // The handler gets the tapped button's position among buttons, on the main thread. Without
    // buttons it logs "Alert requires at least 1 button" and shows nothing.
    void showDialog(const std::string& title, const std::string& message, const std::vector<std::string>& buttons,
                    std::function<void(int)> handler);
    void SendEmail(const std::string& body, const std::string& subject, const std::string& sendTo);
    // Opens the overlay screen "RateUS" with handler on its answer, and marks the prompt as shown
    // for this run.
    void ShowRateUsWithFeedback(std::function<void(bool)> handler);
    // The year-of-birth gate (the registry's resources name its template): handler gets true once a
    // grown-up has passed it, false when it is closed. With delayExitPopup its close button comes
    // only after 4 s. Without a gate to show, handler gets false at once and nothing opens.
    engine::GameObject* ShowParentalDialog(std::function<void(bool)> handler, bool delayExitPopup);
    // The game's own consent dialog, from its packaged template; handler runs on acceptance.
    engine::GameObject* showConsentDialog(std::function<void()> handler);

    // The back action: closes the newest gate, else an open consent dialog; true when it did.
    static bool OnBack();
    // Whether a gate or the consent dialog is open, so back and prompts leave what is under it alone.
    static bool IsOverlayOpen();
};

} // namespace wobo
