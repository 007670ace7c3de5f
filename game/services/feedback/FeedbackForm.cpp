#include "game/services/feedback/FeedbackForm.h"

#include "engine/base/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Engine.h"
#include "engine/ui/Text.h"
#include "game/core/game/GameManager.h"
#include "game/core/screens/ScreenManager.h"
#include "game/services/feedback/AppFacts.h"
#include "game/services/feedback/TextInputField.h"
#include "game/services/plugin/PluginManager.h"
#include "sdk/ServicesConfig.h"

#include <memory>

namespace wobo {

namespace {

std::string Text(const char* key, const char* fallback) {
    PluginManager* registry = PluginManager::Instance();
    return registry && registry->Localization ? registry->Localization->GetText(key, fallback) : fallback;
}

// A request in flight; cancelled when the routine waiting for it is dropped.
struct PendingPost {
    engine::WebRequests::Id id = 0;
    bool done = false;
    engine::WebResponse response;
    ~PendingPost() {
        if (!done && id != 0)
            if (engine::Engine* running = engine::Engine::Current())
                running->web().Cancel(id);
    }
};

} // namespace

void FeedbackForm::Init() {
    if (engine::Text* title = titleText.Get())
        title->text = Text("feedback_popup", "We would love to here from you");
    if (engine::Text* hint = placeHolderText.Get())
        hint->text = Text("feedback_message", "Your Message Here") + "...";
    if (engine::Text* label = submitText.Get())
        label->text = Text("submit", "Submit");
}

bool FeedbackForm::OnBack() {
    ScreenManager::SetScreen(nullptr);
    return true;
}

std::string FeedbackForm::Message(const std::string& typed) {
    const engine::DeviceInfo& device = engine::Application::device();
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
    const std::string typed = input ? input->text() : std::string();
    if (typed.empty()) {
        engine::Log::Info("***** feedback is empty *****");
        OnBack();
        return;
    }
    engine::WebRequests::FormFields fields = {{"message", Message(typed)}};
    const std::string url = Endpoint();
    OnBack();
    // The game manager hosts the post, so it goes on once this screen is gone.
    if (GameManager* host = GameManager::instance.Get())
        host->StartRoutine(PostForm(url, std::move(fields)));
    else
        engine::Log::Warning("FeedbackForm: there is no game manager to send the feedback; it is not sent");
}

engine::Routine FeedbackForm::PostForm(std::string url, engine::WebRequests::FormFields fields) {
    engine::Engine* running = engine::Engine::Current();
    if (!running)
        co_return;
    auto pending = std::make_shared<PendingPost>();
    std::weak_ptr<PendingPost> weak = pending;
    pending->id = running->web().PostForm(url, fields, [weak](const engine::WebResponse& response) {
        if (std::shared_ptr<PendingPost> post = weak.lock()) {
            post->done = true;
            post->response = response;
        }
    });
    // Polled, not awaited through a capturing predicate: the compiler frees such captures twice.
    while (!pending->done)
        co_await engine::NextFrame{};
    if (pending->response.ok)
        engine::Log::Info("Form upload complete!");
    else
        engine::Log::Warning(pending->response.error.empty() ? "HTTP " + std::to_string(pending->response.status)
                                                             : pending->response.error);
}

} // namespace wobo
