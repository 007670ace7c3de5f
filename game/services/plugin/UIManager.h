#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace wobo {

// Dialogs of the service plug-in. This platform has no native companion library: a dialog is
// logged and left unanswered, so its handler never runs (an exit question never quits).
class UIManager {
public:
    // The handler gets the tapped button's position among buttons.
    void showDialog(const std::string& title, const std::string& message, const std::vector<std::string>& buttons,
                    std::function<void(int)> handler);
    // Grants at once: there is no gate to pass.
    engine::GameObject* ShowParentalDialog(std::function<void(bool)> handler, bool delayExitPopup);
    // The in-game consent dialog is not built yet; logged, nothing shown.
    void showConsentDialog(std::function<void(std::string)> handler);
};

} // namespace wobo
