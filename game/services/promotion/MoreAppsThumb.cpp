/*
 * Fills a strip with tappable app pictures by running one routine chain on a host component. The
 * chain compares version texts, empties the cache folders on a change, loads the list from disk or
 * network, turns it into rows and shows the pictures one after another. The steps hand their
 * results on through members (versionIncreased, xmlDoc, xmlContents_scroll), so they must run in
 * that order. Pictures are displayed from their cache files, whether they were kept or have just
 * been fetched. The two strip objects can disappear during a download, so they are checked again
 * after waits.
 */
#include "game/services/promotion/MoreAppsThumb.h"

#include "engine/anim/Animator.h"
#include "engine/base/Log.h"
#include "engine/data/FileSystem.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectWorld.h"
#include "engine/object/Transform.h"
#include "engine/platform/Application.h"
#include "engine/platform/Engine.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "game/core/game/GameManager.h"
#include "game/services/promotion/PromotionHost.h"
#include "game/services/promotion/PromotionLinks.h"
#include "game/services/promotion/WebFetch.h"

#include <pugixml.hpp>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace wobo {

namespace {

// Falls back to the current file system when no engine is running. The result can still be null,
// so callers test it before use.
engine::FileSystem* Files() {
    engine::Engine* running = engine::Engine::Current();
    return running ? &running->fileSystem() : engine::FileSystem::Current();
}

// An address ending in a slash has an empty last segment and is refused here, as are the two names
// that mean a folder.
bool UsablePictureName(const std::string& name) {
    return !name.empty() && name != "." && name != "..";
}

// A bad row is skipped on its own and the others are kept. A list without usable rows therefore
// gives an empty vector, which is not a failure.
std::vector<XML_Scroll> RowsOf(const pugi::xml_document& document) {
    std::vector<XML_Scroll> rows;
    for (const pugi::xpath_node& selected : document.select_nodes("LOAD/Icon/Bottom")) {
        const pugi::xml_node row = selected.node();
        const pugi::xml_attribute image = row.attribute("Imagelink");
        const pugi::xml_attribute click = row.attribute("ImageClicklink");
        if (!image || !click) {
            engine::Log::Warning("MoreAppsThumb: a row without its Imagelink or ImageClicklink is left out");
            continue;
        }
        XML_Scroll entry{image.value(), click.value()};
        if (!PromotionLinks::IsWebLink(entry.Imagelink) ||
            !UsablePictureName(MoreAppsThumb::LastSegment(entry.Imagelink))) {
            engine::Log::Warning("MoreAppsThumb: the picture address \"" + entry.Imagelink +
                                 "\" names no http(s) picture; its row is left out");
            continue;
        }
        if (!PromotionLinks::IsWebLink(entry.ImageClicklink)) {
            engine::Log::Warning("MoreAppsThumb: the link \"" + entry.ImageClicklink +
                                 "\" is not an http(s) address; its row is left out");
            continue;
        }
        rows.push_back(std::move(entry));
    }
    return rows;
}

// The size is checked before parsing, so an oversized text costs no parsing work. A text of
// exactly 1048576 bytes still passes. The reason is written only when the caller passed a place
// for it.
bool LoadDocument(pugi::xml_document& document, std::string_view text, std::string* why) {
    if (text.size() > MoreAppsThumb::kMaxListBytes) {
        if (why)
            *why = "it is larger than " + std::to_string(MoreAppsThumb::kMaxListBytes) + " bytes";
        return false;
    }
    const pugi::xml_parse_result result = document.load_buffer(text.data(), text.size());
    if (!result) {
        if (why)
            *why = std::string(result.description()) + " at byte " + std::to_string(result.offset);
        return false;
    }
    // Well-formed XML of another kind, such as an error page, would otherwise pass as a list with
    // no rows and be kept on disk.
    if (!document.child("LOAD")) {
        if (why)
            *why = "it has no LOAD element";
        return false;
    }
    return true;
}

} // namespace

MoreAppsThumb::MoreAppsThumb() {
    if (engine::FileSystem* files = Files(); files && !files->DirectoryExists(LocalMoreAppsPath()))
        files->CreateDirectories(LocalMoreAppsPath());
}

// The chain works on this object's members, so it has to be stopped before they are destroyed.
MoreAppsThumb::~MoreAppsThumb() {
    StopChain();
}

std::string MoreAppsThumb::LocalMoreAppsPath() {
    return engine::Application::persistentDataPath() + "/MoreApps";
}
std::string MoreAppsThumb::XMLForThumbsPath() {
    return LocalMoreAppsPath() + "/XmlForThumbs";
}
std::string MoreAppsThumb::ThumbsCachePath() {
    return LocalMoreAppsPath() + "/ThumbsCache";
}

// The query is cut off first because it may contain slashes of its own: "/pics/cat.png?from=a/b"
// gives "cat.png". Without a query or fragment, end is npos and substr takes the whole address.
std::string MoreAppsThumb::LastSegment(std::string_view url) {
    const size_t end = url.find_first_of("?#");
    std::string_view path = url.substr(0, end);
    const size_t slash = path.find_last_of('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string MoreAppsThumb::CacheFileName(const std::string& imageLink) {
    // FNV-1a, 64 bits: the same address always gives the same name, and the name is only hex digits.
    uint64_t hash = 14695981039346656037ull;
    // Reading the characters as unsigned keeps bytes above 127 from being sign-extended, which
    // would change the upper bits of the hash.
    for (unsigned char c : imageLink) {
        hash ^= c;
        // The product is meant to wrap at 64 bits; unsigned arithmetic makes that well defined.
        hash *= 1099511628211ull;
    }
    char name[32];
    // Zero padding gives 16 digits for any hash, so with ".img" and the terminator the name takes
    // 21 of the 32 bytes.
    std::snprintf(name, sizeof name, "%016llx.img", static_cast<unsigned long long>(hash));
    return name;
}

std::optional<std::vector<XML_Scroll>> MoreAppsThumb::ParseRows(std::string_view text, std::string* why) {
    pugi::xml_document document;
    if (!LoadDocument(document, text, why))
        return std::nullopt;
    return RowsOf(document);
}

bool MoreAppsThumb::IsFilePresent(const std::string& fileName, const std::string& directory) {
    engine::FileSystem* files = Files();
    if (!files)
        return false;
    // After a purge this is where the list and picture folders are made again, before the chain
    // writes into them.
    if (!files->DirectoryExists(directory)) {
        files->CreateDirectories(directory);
        return false;
    }
    return files->Exists(directory + "/" + fileName);
}

void MoreAppsThumb::OpenLink(const std::string& url) {
    PromotionLinks::OpenStoreLink(PromotionLinks::WithReferrer(url, PromotionLinks::kHomeScreenIconReferrer));
}

void MoreAppsThumb::DisplayMoreAppsThumb_Scroll(engine::GameObject* content, engine::GameObject* contentCanvas,
                                                engine::Component* host) {
    // The old chain must stop before the records are cleared, or it could go on adding thumbnails
    // to the new strip.
    StopChain();
    // Shown again into the same row, the strip starts empty rather than doubled.
    for (const MoreAppsButton& made : buttons)
        if (engine::GameObject* thumb = made.gameObject.Get();
            thumb && content && thumb->transform()->parent() == content->transform())
            engine::Destroy(thumb);
    // Thumbnails under a different row are not destroyed above; only their records are dropped
    // here.
    buttons.clear();
    content_scroll = content;
    contentCanvas_scroll = contentCanvas;
    if (!host)
        host = GameManager::Instance();
    if (!host)
        return;
    // Remembered so that StopChain can stop the routine on the same component that started it.
    host_ = host;
    moreAppsRoutine = host->StartRoutine(DownloadAndDisplayThumb_Scroll());
}

// Clearing both the handle and the host makes a second call harmless. If the host is already gone
// there is nothing to call, and only the members are reset.
void MoreAppsThumb::StopChain() {
    if (engine::Component* host = host_.Get(); host && moreAppsRoutine)
        host->StopRoutine(moreAppsRoutine);
    moreAppsRoutine = {};
    host_.Reset();
}

// The handle stays set after the chain has finished by itself, so the host is asked whether it
// still runs.
bool MoreAppsThumb::IsChainRunning() const {
    engine::Component* host = host_.Get();
    return host && moreAppsRoutine && host->IsRunning(moreAppsRoutine);
}

bool MoreAppsThumb::StripGone() const {
    return !content_scroll.Get() || !contentCanvas_scroll.Get();
}

engine::Routine MoreAppsThumb::DownloadAndDisplayThumb_Scroll() {
    // A failed version check leaves the flag as it was, and a failed list download leads to an
    // empty row list. Neither stops the chain, which is how kept copies get shown offline.
    co_await IsVersionIncreased();
    if (versionIncreased) {
        // This has to come before DownloadXmlData, which prefers a kept list and would otherwise
        // go on using the old one.
        PurgeCacheFolders();
        // Once per new version: a second strip in the same run keeps what the first one fetched.
        versionIncreased = false;
    }
    co_await DownloadXmlData();
    co_await DownloadXmlContents();
    if (StripGone())
        co_return;
    // The panel stays hidden until DisplaySingleThumb has a thumbnail for it, so an empty list
    // leaves no empty frame on screen.
    contentCanvas_scroll->SetActive(false);
    co_await DownloadSpriteAndDisplay_Scroll();
}

engine::Routine MoreAppsThumb::IsVersionIncreased() {
    WebFetch fetch(PromotionHost::Url(kVersionPath));
    co_await fetch.Done();
    const engine::WebResponse& answer = fetch.response();
    if (!answer.ok) {
        engine::Log::Info("Error");
        co_return;
    }
    engine::Engine* running = engine::Engine::Current();
    if (!running)
        co_return;
    const std::string stored = running->settings().GetString(kVersionKey, "0.0");
    engine::Log::Info("versionInfo = " + answer.body + " currentVersion = " + stored);
    // The texts are compared for equality, not for order: with "1.2" stored, an answer of "1.1"
    // also counts as new. The body is stored exactly as received, so a trailing line break matches
    // again next time.
    if (answer.body == stored)
        co_return;
    engine::Log::Info("version not matched - download xml");
    running->settings().SetString(kVersionKey, answer.body);
    running->settings().Save();
    versionIncreased = true;
}

// Removes the folders inside the cache root, while the root itself and loose files in it stay. A
// folder that cannot be emptied is logged and the loop goes on.
void MoreAppsThumb::PurgeCacheFolders() {
    std::error_code ec;
    const std::filesystem::path root(LocalMoreAppsPath());
    for (const auto& entry : std::filesystem::directory_iterator(root, ec)) {
        // A link inside the cache is removed as a link; what it points at is not ours.
        if (entry.is_directory(ec) && !entry.is_symlink(ec)) {
            std::filesystem::remove_all(entry.path(), ec);
            if (ec)
                engine::Log::Warning("MoreAppsThumb: could not empty " + entry.path().string() + ": " + ec.message());
        }
    }
}

// Parses into a fresh document and hands it to xmlDoc only on success, so a broken text never
// replaces what is there.
bool MoreAppsThumb::ParseDocument(const std::string& text, std::string* why) {
    auto document = std::make_unique<pugi::xml_document>();
    if (!LoadDocument(*document, text, why))
        return false;
    xmlDoc = std::move(document);
    return true;
}

engine::Routine MoreAppsThumb::DownloadXmlData() {
    // Cleared first, so that every early return below leaves no document and the next step sees no
    // rows instead of those of an earlier chain.
    xmlDoc.reset();
    engine::FileSystem* files = Files();
    if (!files)
        co_return;
    const std::string listFile = XMLForThumbsPath() + "/" + kListFileName;
    // A readable kept list ends this step without a request. The list is fetched only when it is
    // absent, purged or damaged.
    if (IsFilePresent(kListFileName, XMLForThumbsPath())) {
        std::string why;
        const std::optional<std::string> kept = files->ReadText(listFile, &why, kMaxListBytes);
        if (kept && ParseDocument(*kept, &why))
            co_return;
        // Only lists that parsed are kept, so this one was damaged on the disk: fetch it again.
        engine::Log::Warning("MoreAppsThumb: the kept list cannot be read (" + why + "); it is fetched again");
        files->Delete(listFile);
    }
    WebFetch fetch(PromotionHost::Url(kThumbListPath));
    co_await fetch.Done();
    const engine::WebResponse& answer = fetch.response();
    if (!answer.ok) {
        engine::Log::Info("Error");
        co_return;
    }
    std::string why;
    // Parsing comes before writing, which upholds the rule that only lists that parsed are kept.
    if (!ParseDocument(answer.body, &why)) {
        engine::Log::Warning("MoreAppsThumb: the downloaded list is no thumbnail list (" + why + "); it is not kept");
        co_return;
    }
    // A failed write costs only the kept copy: xmlDoc is already filled, so this run still shows
    // the strip.
    if (!files->WriteText(listFile, answer.body, &why))
        engine::Log::Warning("MoreAppsThumb: could not keep the list: " + why);
}

engine::Routine MoreAppsThumb::DownloadXmlContents() {
    xmlContents_scroll = xmlDoc ? RowsOf(*xmlDoc) : std::vector<XML_Scroll>{};
    co_await engine::NextFrame{};
}

// Handles one row at a time, so thumbnails appear in list order and at most one picture is being
// downloaded by this chain.
engine::Routine MoreAppsThumb::DownloadSpriteAndDisplay_Scroll() {
    engine::FileSystem* files = Files();
    // A copy: showing a thumbnail may start another chain that refills the rows.
    const std::vector<XML_Scroll> rows = xmlContents_scroll;
    for (const XML_Scroll& row : rows) {
        if (StripGone() || !files)
            co_return;
        const std::string fileName = CacheFileName(row.Imagelink);
        if (IsFilePresent(fileName, ThumbsCachePath())) {
            // The result is not needed: a kept picture that fails to decode is deleted there, and
            // its row is missed only until the next run of the chain.
            DisplaySingleThumb(fileName, row.ImageClicklink);
            continue;
        }
        WebFetch fetch(row.Imagelink);
        co_await fetch.Done();
        const engine::WebResponse& answer = fetch.response();
        // A failed or oversized download ends the loop, while a body that is no picture or cannot
        // be written skips just its row. With three rows where the second answers 404, the first
        // is shown and the third is not tried.
        if (!answer.ok) {
            engine::Log::Info("error = " +
                              (answer.error.empty() ? "HTTP " + std::to_string(answer.status) : answer.error));
            co_return;
        }
        if (answer.body.size() > kMaxPictureBytes) {
            engine::Log::Info("error = the picture " + row.Imagelink + " is too large");
            co_return;
        }
        const auto* bytes = reinterpret_cast<const uint8_t*>(answer.body.data());
        std::string why;
        // Kept only when it is a picture, so the cache never holds what cannot be shown.
        if (!engine::Image::DecodeWithin({bytes, answer.body.size()}, kMaxPictureSide, &why)) {
            engine::Log::Warning("MoreAppsThumb: " + row.Imagelink + " is no picture (" + why +
                                 "); its row is left out");
            continue;
        }
        // The file must be written before the thumbnail is made, because DisplaySingleThumb takes
        // only a file name and reads the picture back from the cache.
        if (!files->WriteBytes(ThumbsCachePath() + "/" + fileName, {bytes, answer.body.size()}, &why)) {
            engine::Log::Warning("MoreAppsThumb: could not keep " + row.Imagelink + ": " + why);
            continue;
        }
        // The scene may have closed while the picture was downloading. The picture is kept by now,
        // so the next strip can use it.
        if (StripGone())
            co_return;
        DisplaySingleThumb(fileName, row.ImageClicklink);
    }
}

bool MoreAppsThumb::DisplaySingleThumb(const std::string& fileName, const std::string& clickLink) {
    engine::GameObject* content = content_scroll.Get();
    engine::GameObject* panel = contentCanvas_scroll.Get();
    engine::FileSystem* files = Files();
    if (!content || !panel || !files)
        return false;
    const std::string path = ThumbsCachePath() + "/" + fileName;
    std::string why;
    // The size and side limits are applied again, since the file may have changed on disk since it
    // was written.
    const auto bytes = files->ReadBytes(path, &why, kMaxPictureBytes);
    std::optional<engine::Image> image =
        bytes ? engine::Image::DecodeWithin(*bytes, kMaxPictureSide, &why) : std::nullopt;
    if (!image) {
        engine::Log::Warning("MoreAppsThumb: the kept picture " + fileName + " cannot be shown (" + why +
                             "); it is fetched again next time");
        // Without this the damaged file would keep answering as present and its picture would not
        // be downloaded again.
        files->Delete(path);
        return false;
    }
    auto texture = engine::Texture::Create(std::move(*image), fileName);
    auto sprite = engine::Sprite::Create(texture, {}, {0.0f, 1.0f});

    engine::RectTransform* rect = engine::RectTransform::CreateChild("MoreApps", content->transform());
    engine::GameObject* thumb = rect->gameObject();
    thumb->SetLayer(content->layer());
    auto* picture = thumb->AddComponent<engine::UiImage>();
    auto* button = thumb->AddComponent<engine::Button>();
    button->onClick.RemoveAllListeners();
    // The link is captured by value because the tap comes long after this call. OpenLink is
    // static, so the listener also works once this object is gone.
    button->onClick.AddListener([clickLink] { OpenLink(clickLink); });
    picture->SetEnabled(true);
    picture->SetSprite(sprite);
    picture->preserveAspect = true;
    rect->SetLocalScale({1.0f, 1.0f, 0.0f});
    rect->SetPivot({0.0f, 0.5f});
    // A square as tall as the strip's row.
    if (auto* contentRect = dynamic_cast<engine::RectTransform*>(content->transform())) {
        const float side = contentRect->rect().height;
        rect->SetSizeDelta({side, side});
    }
    MoreAppsButton made{thumb, picture, button};
    buttons.push_back(made);

    // The panel is made active before its animation is started. Each new thumbnail plays "In"
    // again from the beginning.
    panel->SetActive(true);
    if (auto* animator = panel->GetComponent<engine::Animator>())
        animator->Play("In", 0, 0.0f);
    // Raised last, when the default tap action is set, so a handler can replace it. The local
    // record is passed because a handler that restarts the strip clears buttons.
    thumbShown.Raise(made, clickLink);
    return true;
}

} // namespace wobo
