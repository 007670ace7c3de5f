#pragma once

#include "engine/object/Event.h"
#include "engine/object/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineRunner.h"
#include "game/services/promotion/XML_Scroll.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Button;
class Component;
class GameObject;
class Sprite;
class UiImage;
} // namespace engine

namespace pugi {
class xml_document;
}

namespace wobo {

// The home screen's strip of the maker's other apps. The list and its pictures come from the static
// file host and are kept under "MoreApps" in the data folder; a new version text on the host throws the
// kept copies away. Offline, or with the version unchanged, the kept copies are shown.
class MoreAppsThumb {
public:
    static constexpr const char* kVersionKey = "version";
    static constexpr const char* kVersionPath = "/versionInfo/Woboroomcraft-Android.txt";
    static constexpr const char* kThumbListPath = "/xmlForThumbs/Woboroomcraft-Android.xml";
    static constexpr const char* kListFileName = "moreApps.xml";
    // What a download may be at most; more is a broken answer, not a list or a picture.
    static constexpr std::size_t kMaxListBytes = 1 << 20;
    static constexpr std::size_t kMaxPictureBytes = 8 << 20;
    // A picture's header may name far more pixels than its bytes hold; one larger than this is refused.
    static constexpr int kMaxPictureSide = 4096;

    // A thumbnail made for a row: its object with the image and button it was given.
    struct MoreAppsButton {
        engine::Ref<engine::GameObject> gameObject;
        engine::Ref<engine::UiImage> image;
        engine::Ref<engine::Button> button;
    };

    MoreAppsThumb();
    ~MoreAppsThumb();
    MoreAppsThumb(const MoreAppsThumb&) = delete;
    MoreAppsThumb& operator=(const MoreAppsThumb&) = delete;

    std::unique_ptr<pugi::xml_document> xmlDoc;
    bool versionIncreased = false;
    engine::Ref<engine::GameObject> content_scroll;
    engine::Ref<engine::GameObject> contentCanvas_scroll;
    std::vector<XML_Scroll> xmlContents_scroll;
    engine::RoutineHandle moreAppsRoutine;
    std::vector<MoreAppsButton> buttons;

    // Raised for every thumbnail shown, with its button and its store link, so a page can give it its own action.
    engine::Event<const MoreAppsButton&, const std::string&> thumbShown;

    static std::string LocalMoreAppsPath();
    static std::string XMLForThumbsPath();
    static std::string ThumbsCachePath();

    // Starts the strip chain for these two objects. It runs on host (the game manager when none is
    // given) and ends with it, so a strip's own scene stops its chain when it goes; a chain started
    // before for another strip is stopped first.
    void DisplayMoreAppsThumb_Scroll(engine::GameObject* content, engine::GameObject* contentCanvas,
                                     engine::Component* host = nullptr);
    void StopChain();
    bool IsChainRunning() const;

    // The strip's store link, with its referrer, through the parental gate.
    static void OpenLink(const std::string& url);
    // When the folder exists, whether the file is in it; a missing folder is made and answers false.
    static bool IsFilePresent(const std::string& fileName, const std::string& directory);

    // The cache file of a picture: named by a hash of its whole address, never by a part of it.
    static std::string CacheFileName(const std::string& imageLink);
    // The rows of a list text; nothing (with why) when it is no list. Rows a tap or a download must
    // not follow are left out and logged.
    static std::optional<std::vector<XML_Scroll>> ParseRows(std::string_view text, std::string* why = nullptr);
    // The last path segment of an address, before any query or fragment.
    static std::string LastSegment(std::string_view url);

    // The steps of the chain, each awaited in turn.
    engine::Routine DownloadAndDisplayThumb_Scroll();
    engine::Routine IsVersionIncreased();
    engine::Routine DownloadXmlData();
    engine::Routine DownloadXmlContents();
    engine::Routine DownloadSpriteAndDisplay_Scroll();
    // Shows one cached picture as a thumbnail; false when it could not (logged).
    bool DisplaySingleThumb(const std::string& fileName, const std::string& clickLink);

private:
    bool ParseDocument(const std::string& text, std::string* why);
    void PurgeCacheFolders();
    bool StripGone() const;

    engine::Ref<engine::Component> host_;
};

} // namespace wobo
