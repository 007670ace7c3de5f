/*
 * Passes dialog requests to the native dialog library and turns the tapped label back into a
 * button index through a DialogCallback; e-mail requests are only logged.
 */
#include "game/services/plugin/AndroidUI.h"

#include "engine/base/Log.h"
#include "game/services/plugin/DialogCallback.h"
#include "sdk/dialogs/NativeDialogs.h"

#include <memory>

namespace wobo {

void AndroidUI::showDialog(const std::vector<std::string>& strings, std::function<void(int)> handler) {
    if (strings.size() < 3) {
        engine::Log::Error("showDialog needs a title, a message and at least one button; nothing shown");
        return;
    }
    // The lambda below shares ownership, so the callback lives on after this method returns, for
    // as long as the dialog keeps the lambda.
    auto callback = std::make_shared<DialogCallback>();
    callback->intHandler = std::move(handler);
    // For "Quit", "Sure?", "Yes", "No" the buttons are "Yes" and "No", so a tap on "No" answers 1.
    callback->buttons.assign(strings.begin() + 2, strings.end());
    sdk::NativeDialogs::Show({strings[0], strings[1], callback->buttons,
                              [callback](const std::string& label) { callback->onButtonTapped(label); }});
}

void AndroidUI::sendEmail(const std::string& /*body*/, const std::string& subject, const std::string& sendTo) {
    engine::Log::Info("sendEmail android ui");
    engine::Log::Info("No e-mail composer on this platform; the mail \"" + subject + "\" to " + sendTo +
                      " is not sent");
}

} // namespace wobo
