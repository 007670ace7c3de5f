#pragma once

#include "engine/object/AssetRef.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/ui/PointerHandlers.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class RawImage;
class Text;
} // namespace engine

namespace pugi {
class xml_document;
}

namespace wobo {

// A panel that plays one promotion video picked at random from the host's video list; a tap on it
// opens that app's store page past the parental gate. This platform has no video player, so every
// video fails to prepare and the panel stays empty, as it does offline.
class MoreAppsVideo : public engine::Component, public engine::IPointerClickHandler {
public:
    static constexpr const char* kVideoListFolder = "/VideoMoreapps/xmlForVideos/";
    static constexpr const char* kDefaultListName = "Woboroomcraft-Android.xml";

    struct URL {
        std::string AppName;
        std::string VideoLink;
        std::string AppLink;
        bool operator==(const URL&) const = default;
    };

    engine::AssetRef vidTexture;
    int currentPlaying = -1;
    std::vector<URL> urls;
    std::unique_ptr<pugi::xml_document> videoDoc;

    MoreAppsVideo();
    ~MoreAppsVideo() override;

    void Awake() override;
    void Update() override;
    void OnPointerClick(const engine::PointerEventData& data) override;

    // The entries of a video list text, each store link with the video referrer; nothing when it is no
    // list. Entries whose links are not http(s) are left out.
    static std::optional<std::vector<URL>> ParseList(std::string_view text, std::string* why = nullptr);
    engine::Routine DownloadVideoList();
    void PrepareVideo();
    bool prepared() const { return prepared_; }

private:
    void SetChildrenActive(bool active);

    engine::Ref<engine::Text> label_;
    engine::Ref<engine::RawImage> rawImage_;
    bool prepared_ = false;
    bool playing_ = false;
};

} // namespace wobo
