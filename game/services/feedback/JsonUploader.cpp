/*
 * Uploads one room's data as a form. The chained setters fill in the fields, Awake supplies the
 * app name, and Upload copies them into a request, waits for it and then reports back. The setters
 * and Awake must have run before Upload starts, or the matching form fields go out empty.
 */
#include "game/services/feedback/JsonUploader.h"

#include "engine/base/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Engine.h"
#include "game/services/feedback/AlphaNumericCodeGenerator.h"
#include "game/services/feedback/AppFacts.h"
#include "game/services/feedback/FormPost.h"
#include "sdk/ServicesConfig.h"

#include <algorithm>
#include <memory>

namespace wobo {

void JsonUploader::Awake() {
    appName = std::string(AppFacts::kProductName) + "_Android";
}

JsonUploader& JsonUploader::SetUserID() {
    engine::Engine* running = engine::Engine::Current();
    // A stored code is reused, which keeps the player's code the same between runs. Without an
    // engine a new code is made on each call and is not stored.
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
    // Works on a copy so that sceneID keeps its slashes; "a/b/1" is sent as "a_b_1".
    std::string room = sceneID;
    std::replace(room.begin(), room.end(), '/', '_');
    const engine::WebRequests::FormFields fields = {
        {"userId", userID}, {"appname", appName}, {"roomId", room}, {"roomData", sceneData}};
    auto answer = std::make_shared<engine::WebResponse>();
    // The fields are copied into the post, and no member is read after the wait, so setters called
    // meanwhile do not alter this upload.
    engine::Routine post = PostFormAndWait(Endpoint(), fields, answer);
    co_await post;
    // The callback gets no result and runs before the outcome is logged. The check matters because
    // calling an empty std::function throws.
    if (onUploadComplete)
        onUploadComplete();
    LogPostResult(*answer);
}

} // namespace wobo
