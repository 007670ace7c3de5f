/*
 * Fills in the feedback screen's labels and sends what was typed. Send reads the input, builds the
 * message and address, closes the screen and starts PostForm on the game manager. PostForm waits
 * for the answer through the shared form-post helper and logs the result, so the player sees the
 * screen close without waiting for the network.
 */
#include "game/services/feedback/FeedbackForm.h"

#include "engine/base/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Engine.h"
#include "engine/ui/Text.h"
#include "game/core/game/GameManager.h"
#include "game/core/screens/ScreenManager.h"
#include "game/services/feedback/AppFacts.h"
#include "game/services/feedback/FormPost.h"
#include "game/services/feedback/TextInputField.h"
#include "game/services/plugin/PluginManager.h"
#include "sdk/ServicesConfig.h"

#include <memory>

namespace wobo {

// Each label is optional: a reference that is not set is skipped and the others are still filled
// in.
void FeedbackForm::Init() {
    if (engine::Text* title = titleText.Get())
        title->text = PluginManager::Text("feedback_popup", "We would love to here from you");
    if (engine::Text* hint = placeHolderText.Get())
        hint->text = PluginManager::Text("feedback_message", "Your Message Here") + "...";
    if (engine::Text* label = submitText.Get())
        label->text = PluginManager::Text("submit", "Submit");
}

bool FeedbackForm::OnBack() {
    // Leaving means having no current screen; the previous one is not brought back.
    ScreenManager::SetScreen(nullptr);
    return true;
}

std::string FeedbackForm::Message(const std::string& typed) {
    const engine::DeviceInfo& device = engine::Application::device();
    // Each detail line starts with its own line feed, so these three leave three blank lines
    // between the typed text and the first detail.
    std::string message = typed + "\n\n\n";
    message += "\nApp Name - " + std::string(AppFacts::kProductName);
    message += "\nApp version - " + std::string(AppFacts::kVersion);
    message += "\nDevice Model - " + device.model;
    message += "\nDevice Type - " + device.deviceType;
    message += "\nOperating System - " + device.operatingSystem;
    message += "\nSystem Memory Size - " + std::to_string(device.systemMemoryMB) + " MB";
    message += "\nProcessor Type - " + device.processorType;
    message += "\nGraphics Device Name - " + device.graphicsDeviceName;
    message += "\nGraphics Memory Size - " + std::to_string(device.graphicsMemoryMB) + " MB";
    return message;
}

std::string FeedbackForm::Endpoint() {
    const sdk::ServicesConfig& settings = sdk::ServicesConfig::Get();
    return settings.Url(settings.String("feedback.path", kDefaultPath));
}

void FeedbackForm::Send() {
    TextInputField* input = feedback.Get();
    // A missing input field is treated like an empty one: the screen closes and nothing is posted.
    // Text made of spaces alone is not empty and is sent.
    const std::string typed = input ? input->text() : std::string();
    if (typed.empty()) {
        engine::Log::Info("***** feedback is empty *****");
        OnBack();
        return;
    }
    // The form and the address are complete before OnBack, so nothing of this screen is read once
    // it has closed.
    engine::WebRequests::FormFields fields = {{"message", Message(typed)}};
    const std::string url = Endpoint();
    OnBack();
    // The game manager hosts the post, so it goes on once this screen is gone.
    if (GameManager* host = GameManager::instance.Get())
        host->StartRoutine(PostForm(url, std::move(fields)));
    else
        engine::Log::Warning("FeedbackForm: there is no game manager to send the feedback; it is not sent");
}

// Static and with parameters taken by value: the routine's frame owns the address and fields,
// which must outlast both Send and the screen.
engine::Routine FeedbackForm::PostForm(std::string url, engine::WebRequests::FormFields fields) {
    // Shared with the request's callback. If the post ends early because no engine is running,
    // this stays a default response and is logged as such.
    auto answer = std::make_shared<engine::WebResponse>();
    engine::Routine post = PostFormAndWait(std::move(url), std::move(fields), answer);
    co_await post;
    LogPostResult(*answer);
}

} // namespace wobo
