#include "game/services/feedback/JsonUploader.h"

#include "engine/base/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Engine.h"
#include "game/services/feedback/AlphaNumericCodeGenerator.h"
#include "game/services/feedback/AppFacts.h"
#include "sdk/ServicesConfig.h"

#include <algorithm>
#include <memory>

namespace wobo {

namespace {

struct PendingUpload {
    engine::WebRequests::Id id = 0;
    bool done = false;
    engine::WebResponse response;
    ~PendingUpload() {
        if (!done && id != 0)
            if (engine::Engine* running = engine::Engine::Current())
                running->web().Cancel(id);
    }
};

} // namespace

void JsonUploader::Awake() {
    appName = std::string(AppFacts::kProductName) + "_Android";
}

JsonUploader& JsonUploader::SetUserID() {
    engine::Engine* running = engine::Engine::Current();
    userID = running ? running->settings().GetString(kUserIdKey, "") : std::string();
    if (userID.empty()) {
        userID = AlphaNumericCodeGenerator::GenerateId();
        if (running)
            running->settings().SetString(kUserIdKey, userID);
    }
    return *this;
}

JsonUploader& JsonUploader::SetSceneID(std::string id) {
    sceneID = std::move(id);
    return *this;
}

JsonUploader& JsonUploader::SetSceneData(std::string data) {
    sceneData = std::move(data);
    return *this;
}

std::string JsonUploader::Endpoint() {
    const sdk::ServicesConfig& settings = sdk::ServicesConfig::Get();
    return settings.Url(settings.String("feedback.uploadPath", kDefaultPath));
}

engine::Routine JsonUploader::Upload(std::function<void()> onUploadComplete) {
    engine::Engine* running = engine::Engine::Current();
    if (!running || engine::Application::internetReachability() == engine::NetworkReachability::NotReachable)
        co_return;
    std::string room = sceneID;
    std::replace(room.begin(), room.end(), '/', '_');
    const engine::WebRequests::FormFields fields = {
        {"userId", userID}, {"appname", appName}, {"roomId", room}, {"roomData", sceneData}};
    auto pending = std::make_shared<PendingUpload>();
    std::weak_ptr<PendingUpload> weak = pending;
    pending->id = running->web().PostForm(Endpoint(), fields, [weak](const engine::WebResponse& response) {
        if (std::shared_ptr<PendingUpload> upload = weak.lock()) {
            upload->done = true;
            upload->response = response;
        }
    });
    // Polled, not awaited through a capturing predicate: the compiler frees such captures twice.
    while (!pending->done)
        co_await engine::NextFrame{};
    if (onUploadComplete)
        onUploadComplete();
    if (pending->response.ok)
        engine::Log::Info("Form upload complete!");
    else
        engine::Log::Warning(pending->response.error.empty() ? "HTTP " + std::to_string(pending->response.status)
                                                             : pending->response.error);
}

} // namespace wobo
