#include "game/services/plugin/UIManager.h"

#include "engine/base/Log.h"

namespace wobo {

void UIManager::showDialog(const std::string& title, const std::string& message,
                           const std::vector<std::string>& buttons, std::function<void(int)> handler) {
    if (buttons.empty()) {
        engine::Log::Error("Alert requires at least 1 button");
        return;
    }
    std::vector<std::string> strings = {title, message};
    strings.insert(strings.end(), buttons.begin(), buttons.end());
    ui.showDialog(strings, std::move(handler));
}

void UIManager::SendEmail(const std::string& body, const std::string& subject, const std::string& sendTo) {
    ui.sendEmail(body, subject, sendTo);
}

engine::GameObject* UIManager::ShowParentalDialog(std::function<void(bool)> handler, bool /*delayExitPopup*/) {
    if (handler)
        handler(true);
    return nullptr;
}

void UIManager::showConsentDialog(std::function<void(std::string)> /*handler*/) {
    engine::Log::Info("Consent dialog requested; there is none on this platform yet");
}

} // namespace wobo
