/*
 * Loads a list of promotion videos when the panel awakes, drops entries with unusable links and
 * picks among the rest at random. Every pick fails and is removed, so the list runs empty and
 * currentPlaying ends at -1, which makes taps do nothing. Update would reveal the panel once a
 * video was prepared.
 */
#include "game/services/promotion/MoreAppsVideo.h"

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/platform/Application.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/services/promotion/PromotionHost.h"
#include "game/services/promotion/PromotionLinks.h"
#include "game/services/promotion/WebFetch.h"
#include "sdk/ServicesConfig.h"

#include <pugixml.hpp>

namespace wobo {

namespace {
constexpr std::size_t kMaxListBytes = 1 << 20;
}

MoreAppsVideo::MoreAppsVideo() = default;
MoreAppsVideo::~MoreAppsVideo() = default;

// Switches the direct children only; the panel's own object stays as it is, so its routine and
// Update are not affected.
void MoreAppsVideo::SetChildrenActive(bool active) {
    engine::Transform* own = transform();
    for (int i = 0; i < own->childCount(); ++i)
        own->GetChild(i)->gameObject()->SetActive(active);
}

void MoreAppsVideo::Awake() {
    label_ = gameObject()->GetComponentInChildren<engine::Text>(true);
    rawImage_ = gameObject()->GetComponentInChildren<engine::RawImage>(true);
    SetChildrenActive(false);
    // The picture is fully transparent until Update sets it to white when a video starts.
    if (engine::RawImage* image = rawImage_.Get())
        image->color.a = 0.0f;
    if (engine::Application::internetReachability() == engine::NetworkReachability::NotReachable) {
        SetChildrenActive(false);
        return;
    }
    StartRoutine(DownloadVideoList());
}

// One bad entry does not spoil the list, and a LOAD element without usable entries gives an empty
// list, not nothing.
std::optional<std::vector<MoreAppsVideo::URL>> MoreAppsVideo::ParseList(std::string_view text, std::string* why) {
    if (text.size() > kMaxListBytes) {
        if (why)
            *why = "it is larger than " + std::to_string(kMaxListBytes) + " bytes";
        return std::nullopt;
    }
    pugi::xml_document document;
    const pugi::xml_parse_result result = document.load_buffer(text.data(), text.size());
    if (!result || !document.child("LOAD")) {
        if (why)
            *why = result ? "it has no LOAD element" : result.description();
        return std::nullopt;
    }
    std::vector<URL> list;
    for (const pugi::xpath_node& selected : document.select_nodes("LOAD/Link")) {
        const pugi::xml_node link = selected.node();
        // A missing attribute reads as an empty string. The name is not checked, so an entry
        // without AppName is kept and has an empty label.
        URL entry{link.attribute("AppName").value(), link.attribute("VideoLink").value(),
                  link.attribute("AppLink").value()};
        if (!PromotionLinks::IsWebLink(entry.VideoLink) || !PromotionLinks::IsWebLink(entry.AppLink)) {
            engine::Log::Warning("MoreAppsVideo: the entry \"" + entry.AppName +
                                 "\" has a link that is not an http(s) address; it is left out");
            continue;
        }
        // The referrer is added after the check, so the check sees the link as the list gave it.
        entry.AppLink = PromotionLinks::WithReferrer(entry.AppLink, PromotionLinks::kVideoReferrer);
        list.push_back(std::move(entry));
    }
    return list;
}

engine::Routine MoreAppsVideo::DownloadVideoList() {
    const std::string name = sdk::ServicesConfig::Get().String("promotion.videoList", kDefaultListName);
    WebFetch fetch(PromotionHost::Url(std::string(kVideoListFolder) + name));
    co_await fetch.Done();
    const engine::WebResponse& answer = fetch.response();
    if (!answer.ok) {
        engine::Log::Info(answer.error.empty() ? "HTTP " + std::to_string(answer.status) : answer.error);
        co_return;
    }
    std::string why;
    std::optional<std::vector<URL>> list = ParseList(answer.body, &why);
    if (!list) {
        engine::Log::Warning("MoreAppsVideo: the video list cannot be read (" + why + ")");
        co_return;
    }
    urls = std::move(*list);
    PrepareVideo();
}

// Each turn removes one entry, so the loop must end: three entries take three picks, and the
// fourth turn finds the list empty.
void MoreAppsVideo::PrepareVideo() {
    while (true) {
        if (urls.empty()) {
            engine::Log::Info("Empty video list");
            // This value is what OnPointerClick recognises as no video to open.
            currentPlaying = -1;
            return;
        }
        currentPlaying = engine::Random::Shared().Range(0, static_cast<int>(urls.size()));
        const URL& entry = urls[static_cast<size_t>(currentPlaying)];
        if (engine::Text* label = label_.Get())
            label->text = entry.AppName;
        // There is no video player here: the request fails at once, as a bad link does.
        engine::Log::Info("VideoLink error");
        // The reference entry is invalid after this, so the label has to be set before it.
        urls.erase(urls.begin() + currentPlaying);
    }
}

void MoreAppsVideo::Update() {
    if (!prepared_ || playing_)
        return;
    SetChildrenActive(true);
    if (engine::RawImage* image = rawImage_.Get())
        image->color = engine::Color::white();
    // Keeps the panel from being revealed again on every later frame.
    playing_ = true;
}

void MoreAppsVideo::OnPointerClick(const engine::PointerEventData& /*data*/) {
    // Covers both the -1 of an empty list and an index the list has since shrunk below.
    if (currentPlaying < 0 || currentPlaying >= static_cast<int>(urls.size()))
        return;
    PromotionLinks::OpenStoreLink(urls[static_cast<size_t>(currentPlaying)].AppLink);
}

} // namespace wobo
