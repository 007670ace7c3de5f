#pragma once

#include "engine/object/Component.h"
#include "engine/routine/Routine.h"

#include <functional>
#include <string>

namespace wobo {

// Posts a room's save data to the maker's upload address with a stable player code. Nothing in the
// game makes one yet; it is here for when rooms are shared.
class JsonUploader : public engine::Component {
public:
    static constexpr const char* kUserIdKey = "USERID";
    static constexpr const char* kDefaultPath = "/wobo/wobo_upload.php";

    std::string userID;
    std::string appName;
    std::string sceneID;
    std::string sceneData;

    void Awake() override;

    // The stored player code, made and stored the first time.
    JsonUploader& SetUserID();
    JsonUploader& SetSceneID(std::string id);
    JsonUploader& SetSceneData(std::string data);
    // Offline it ends at once without calling back; otherwise posts, then calls back whatever the result.
    engine::Routine Upload(std::function<void()> onUploadComplete);

    // The configured host's upload address ("feedback.uploadPath").
    static std::string Endpoint();
};

} // namespace wobo
