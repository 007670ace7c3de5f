/*
 * Runs the cross-promotion thumbnail strip against a small local web host and checks what it asks
 * for, keeps on disk, shows and opens. The chain first reads a version text and compares it with
 * the stored version, then takes the list from the host or from the kept copy, and then does the
 * same for each picture. Tests change the host or the disk, relaunch the engine over the same data
 * folder and show the strip again; the host's hit counts tell a fetched file from a kept one. The
 * last fixture puts the page with packaged apps on top of the same chain.
 */
#include "engine/data/FileSystem.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectWorld.h"
#include "engine/platform/Application.h"
#include "engine/platform/EngineTypes.h"
#include "engine/render/Image.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/GameTypes.h"
#include "game/services/plugin/PluginManager.h"
#include "game/services/promotion/DynamicURLHandler.h"
#include "game/services/promotion/MoreAppsThumb.h"
#include "game/services/promotion/PromotionLinks.h"
#include "sdk/ServicesConfig.h"
#include "sdk/browser/UrlOpener.h"
#include "tests/engine/platform/HeadlessEngine.h"
#include "tests/support/BlankPng.h"
#include "tests/support/TestHttpServer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <regex>
#include <string>
#include <vector>

namespace wobo {
namespace {

namespace fs = std::filesystem;

// A static file host on 127.0.0.1 with a version text, a thumbnail list and pictures, counting what
// was asked for.
class FileHost {
public:
    // One route catches every path and is set before the server starts. The handler runs on a
    // server thread while the test thread changes the maps, hence the lock here and in the methods
    // below.
    FileHost() {
        http.server().Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
            std::lock_guard<std::mutex> lock(mutex);
            // Counted before the lookup, so a request that ends in 404 is a hit too. The path
            // holds no query: "/p/a.png?x=1" counts as, and is served from, "/p/a.png".
            ++hits[request.path];
            const auto found = files.find(request.path);
            if (found == files.end()) {
                response.status = 404;
                return;
            }
            // Version text, list and pictures all go out under the same neutral type, so the type
            // tells the client nothing about the content.
            response.set_content(found->second, "application/octet-stream");
        });
        http.Start();
    }
    void Put(const std::string& path, const std::string& body) {
        std::lock_guard<std::mutex> lock(mutex);
        files[path] = body;
    }
    void Remove(const std::string& path) {
        std::lock_guard<std::mutex> lock(mutex);
        files.erase(path);
    }
    int Hits(const std::string& path) {
        std::lock_guard<std::mutex> lock(mutex);
        // A path that was not asked for yet is added with 0 and reads as 0, which is why the
        // method cannot be const.
        return hits[path];
    }
    // A list of rows, each a picture path on this host and a store link.
    std::string List(const std::vector<std::pair<std::string, std::string>>& rows) const {
        // Pictures and links are put into the attributes without escaping, so the rows must hold
        // no quote, ampersand or angle bracket.
        std::string xml = "<?xml version=\"1.0\"?>\n<LOAD><Icon>\n";
        for (const auto& [picture, link] : rows)
            xml += "<Bottom Imagelink=\"" + http.Url(picture) + "\" ImageClicklink=\"" + link + "\"/>\n";
        return xml + "</Icon></LOAD>\n";
    }

    testing_support::TestHttpServer http;
    std::mutex mutex;
    std::map<std::string, std::string> files;
    std::map<std::string, int> hits;
};

// The bytes of an 8 x 8 picture in one colour, as a response body. Building the string from a
// range keeps the zero bytes that a PNG contains.
std::string Png(engine::Color colour) {
    const std::vector<uint8_t> bytes = engine::Image(8, 8, colour).EncodePng();
    return std::string(bytes.begin(), bytes.end());
}

const char* kVersion = "/versionInfo/Woboroomcraft-Android.txt";
const char* kList = "/xmlForThumbs/Woboroomcraft-Android.xml";
const std::string kStore = "https://play.example.com/store/apps/details?id=com.example.";

class MoreAppsThumbTest : public engine::test::HeadlessEngine {
protected:
    void SetUp() override {
        // The network state goes into the config before the base SetUp, which starts the engine
        // from it.
        config.network = engine::NetworkReachability::ViaLocalArea;
        HeadlessEngine::SetUp();
        Begin();
        host.Put(kVersion, "1");
        host.Put("/p/red.png", Png(engine::Color::red()));
        host.Put("/p/green.png", Png(engine::Color::green()));
        host.Put("/p/blue.png", Png(engine::Color::blue()));
        host.Put(kList, host.List({{"/p/red.png", kStore + "red"},
                                   {"/p/green.png", kStore + "green"},
                                   {"/p/blue.png", kStore + "blue"}}));
    }
    // What a fresh engine needs before a strip is shown.
    void Begin() {
        engine::RegisterAllEngineTypes();
        RegisterGameTypes();
        sdk::ServicesConfig::Get().Set("host", host.http.Url());
        // The gate says yes at once, so a tap on a thumbnail goes straight on to the link opener.
        PromotionLinks::SetGateAnswererForTesting([](std::function<void(bool)> handler) { handler(true); });
        thumbs = std::make_unique<MoreAppsThumb>();
    }
    // Drops the strip's service before its engine goes, then lets Begin register the types and the
    // host address again and make a new service. The host, its hit counts, the stored settings and
    // the kept files carry over. The canvas, panel and content pointers belong to the old engine
    // until ShowStrip sets them again.
    void Relaunch(engine::NetworkReachability network) {
        thumbs.reset();
        config.network = network;
        RestartEngine();
        Begin();
    }
    // A canvas with the strip's panel and row, and the chain run to its end on the canvas.
    void ShowStrip() {
        // Each call builds a new canvas and points the fixture at it; an earlier one in the same
        // run is left standing.
        engine::GameObject* root = engine::GameObject::Create("Canvas");
        engine::RectTransform::Ensure(root)->SetSizeDelta({1280, 720});
        canvas = root->AddComponent<engine::Canvas>();
        panel = engine::RectTransform::CreateChild("Strip", root->transform())->gameObject();
        engine::RectTransform* row = engine::RectTransform::CreateChild("Content", panel->transform());
        row->SetSizeDelta({600, 120});
        content = row->gameObject();
        thumbs->DisplayMoreAppsThumb_Scroll(content, panel, canvas);
        // The bound of 200 frames turns a chain that hangs into a failed assertion instead of an
        // endless test. A chain that ends sooner ends the loop.
        for (int i = 0; i < 200 && thumbs->IsChainRunning(); ++i)
            Step();
        ASSERT_FALSE(thumbs->IsChainRunning());
    }
    std::vector<std::string> CachedPictures() const {
        std::vector<std::string> names;
        // With an error code a missing folder gives an empty walk and not an exception, so
        // "nothing kept" reads as no names. The order of the walk is not fixed, so callers compare
        // counts.
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(MoreAppsThumb::ThumbsCachePath(), ec))
            names.push_back(entry.path().filename().string());
        return names;
    }
    bool ListKept() const { return fs::exists(MoreAppsThumb::XMLForThumbsPath() + "/moreApps.xml"); }
    // The store links of the thumbnails shown, in order, as a tap on each opens them.
    std::vector<std::string> OpenEach() {
        // The opener's record only grows here, so the part after the old size is what these taps
        // added. With 3 links opened before and 3 buttons, entries 3 to 5 are returned.
        const size_t before = sdk::UrlOpener::Opened().size();
        // A thumbnail whose button no longer exists gives null and is passed over.
        for (const MoreAppsThumb::MoreAppsButton& made : thumbs->buttons)
            if (engine::Button* button = made.button.Get())
                button->Invoke();
        const auto& opened = sdk::UrlOpener::Opened();
        return {opened.begin() + static_cast<long>(before), opened.end()};
    }
    // The address a strip thumbnail should open: the store link with the home screen referrer
    // behind it.
    static std::string Linked(const std::string& app) { return kStore + app + PromotionLinks::kHomeScreenIconReferrer; }

    FileHost host;
    std::unique_ptr<MoreAppsThumb> thumbs;
    // The engine's world owns these three objects; the fixture only points at them.
    engine::Canvas* canvas = nullptr;
    engine::GameObject* panel = nullptr;
    engine::GameObject* content = nullptr;
};

TEST_F(MoreAppsThumbTest, TheFirstRunFetchesAndKeepsAllAndTheSameVersionAfterwardsComesFromTheKeptCopies) {
    ShowStrip();
    // With nothing stored yet the current version reads "0.0", which differs from the host's "1"
    // and so leads to the download.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "versionInfo = 1 currentVersion = 0.0"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "version not matched - download xml"));
    EXPECT_EQ(engine().settings().GetString("version"), "1");
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(content->transform()->childCount(), 3);
    EXPECT_EQ(OpenEach(), (std::vector<std::string>{Linked("red"), Linked("green"), Linked("blue")}));
    EXPECT_TRUE(ListKept());
    EXPECT_EQ(CachedPictures().size(), 3u);

    // The next launch, with the host unchanged, asks only for the version text.
    Relaunch(engine::NetworkReachability::ViaLocalArea);
    ShowStrip();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "versionInfo = 1 currentVersion = 1"));
    // One request for each launch. The list and the pictures below stay at 1, so the second launch
    // took them from the disk.
    EXPECT_EQ(host.Hits(kVersion), 2);
    EXPECT_EQ(host.Hits(kList), 1);
    for (const char* picture : {"/p/red.png", "/p/green.png", "/p/blue.png"})
        EXPECT_EQ(host.Hits(picture), 1) << picture;
    EXPECT_EQ(OpenEach(), (std::vector<std::string>{Linked("red"), Linked("green"), Linked("blue")}));

    // A second strip in the same run keeps what the first one kept.
    ShowStrip();
    EXPECT_EQ(host.Hits(kList), 1);
    EXPECT_EQ(content->transform()->childCount(), 3);

    // Shown again into the same row, the strip is not doubled.
    thumbs->DisplayMoreAppsThumb_Scroll(content, panel, canvas);
    for (int i = 0; i < 200 && thumbs->IsChainRunning(); ++i)
        Step();
    Step();
    EXPECT_EQ(content->transform()->childCount(), 3);
    // Three links and not six: the service's own button list was not doubled either.
    EXPECT_EQ(OpenEach().size(), 3u);
}

TEST_F(MoreAppsThumbTest, ANewVersionThrowsTheKeptCopiesAwayAndFetchesTheNewList) {
    ShowStrip();
    // This file lies beside the folders for the list and the pictures, not inside one of them, so
    // clearing those folders must leave it alone.
    const std::string rootFile = MoreAppsThumb::LocalMoreAppsPath() + "/note.txt";
    ASSERT_TRUE(engine().fileSystem().WriteText(rootFile, "mine"));
    host.Put(kVersion, "2");
    host.Put("/p/yellow.png", Png(engine::Color{1, 1, 0, 1}));
    host.Put(kList, host.List({{"/p/yellow.png", kStore + "yellow"}}));

    Relaunch(engine::NetworkReachability::ViaLocalArea);
    ShowStrip();
    EXPECT_EQ(engine().settings().GetString("version"), "2");
    // One request for version 1 and one for version 2.
    EXPECT_EQ(host.Hits(kList), 2);
    EXPECT_EQ(OpenEach(), (std::vector<std::string>{Linked("yellow")}));
    EXPECT_EQ(CachedPictures().size(), 1u) << "the old pictures went with the old version";
    EXPECT_TRUE(fs::exists(rootFile)) << "files directly in the cache root stay";
}

TEST_F(MoreAppsThumbTest, OfflineTheKeptCopiesAreShownAndWithoutThemNothingIs) {
    ShowStrip();
    Relaunch(engine::NetworkReachability::NotReachable);
    ShowStrip();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Error"));
    // A version request that fails must leave the stored version alone; it still describes the
    // copies on the disk.
    EXPECT_EQ(engine().settings().GetString("version"), "1");
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(OpenEach(), (std::vector<std::string>{Linked("red"), Linked("green"), Linked("blue")}));

    // A first run offline has nothing to show: the strip stays hidden.
    fs::remove_all(MoreAppsThumb::LocalMoreAppsPath());
    Relaunch(engine::NetworkReachability::NotReachable);
    ShowStrip();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(content->transform()->childCount(), 0);
}

TEST_F(MoreAppsThumbTest, APictureThatCannotBeFetchedEndsTheRowsThereAndIsNotKept) {
    host.Remove("/p/green.png");
    ShowStrip();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "error = "));
    // The second of three rows fails, so only the first is shown and the third is not tried. The
    // rows made before the failure stay usable.
    EXPECT_EQ(OpenEach(), (std::vector<std::string>{Linked("red")}));
    EXPECT_EQ(host.Hits("/p/blue.png"), 0) << "the rows after the failed one are not fetched";
    EXPECT_EQ(CachedPictures().size(), 1u);

    // Once the host has it again, the next launch fetches only what is missing.
    host.Put("/p/green.png", Png(engine::Color::green()));
    Relaunch(engine::NetworkReachability::ViaLocalArea);
    ShowStrip();
    // The version still matches, so the kept list is used again. Its red picture comes from the
    // disk, while green and blue are requested now.
    EXPECT_EQ(OpenEach(), (std::vector<std::string>{Linked("red"), Linked("green"), Linked("blue")}));
    EXPECT_EQ(host.Hits("/p/red.png"), 1);
}

TEST_F(MoreAppsThumbTest, OnlyAListThatParsesIsKept) {
    // The text breaks off inside an attribute, so it cannot be read as XML at all.
    host.Put(kList, "<LOAD><Icon><Bottom Imagelink=");
    ShowStrip();
    EXPECT_FALSE(ListKept());
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "is no thumbnail list"));

    // The host mends it without a new version; the game was not left holding the broken one.
    host.Put(kList, host.List({{"/p/red.png", kStore + "red"}}));
    Relaunch(engine::NetworkReachability::ViaLocalArea);
    ShowStrip();
    EXPECT_TRUE(ListKept());
    EXPECT_EQ(OpenEach(), (std::vector<std::string>{Linked("red")}));

    // A kept list damaged on the disk is fetched again, not shown half.
    ASSERT_TRUE(engine().fileSystem().WriteText(MoreAppsThumb::XMLForThumbsPath() + "/moreApps.xml", "<LOAD"));
    Relaunch(engine::NetworkReachability::ViaLocalArea);
    ShowStrip();
    // Three requests: the broken list, the mended one, and the one that replaces the copy damaged
    // on the disk.
    EXPECT_EQ(host.Hits(kList), 3);
    EXPECT_EQ(OpenEach(), (std::vector<std::string>{Linked("red")}));
}

TEST_F(MoreAppsThumbTest, APictureWhoseHeaderNamesMorePixelsThanAThumbnailMayHaveIsNeitherKeptNorShown) {
    // 5000 x 5000 pixels in a few kilobytes, well inside the download bound.
    const std::string huge = testing_support::BlankPngText(5000, 5000);
    // This makes sure that the pixel limit is what refuses the picture and not the byte limit.
    // Decoded at four bytes a pixel, 5000 x 5000 would take 100 MB.
    ASSERT_LT(huge.size(), MoreAppsThumb::kMaxPictureBytes);
    host.Put("/p/green.png", huge);
    ShowStrip();
    // A picture that arrives but is refused costs only its own row, so blue still follows. A
    // picture that fails to arrive ends the rows instead.
    EXPECT_EQ(OpenEach(), (std::vector<std::string>{Linked("red"), Linked("blue")}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "5000 x 5000"));
    EXPECT_EQ(CachedPictures().size(), 2u);

    // A kept picture swapped for such a one on the disk is thrown away, to be fetched again next time.
    const std::string kept =
        MoreAppsThumb::ThumbsCachePath() + "/" + MoreAppsThumb::CacheFileName(host.http.Url("/p/red.png"));
    // Checked before the file is overwritten: it proves that the name worked out here is the one
    // the strip used. Otherwise the next step would only add an unrelated file.
    ASSERT_TRUE(fs::exists(kept));
    ASSERT_TRUE(engine().fileSystem().WriteText(kept, huge));
    Relaunch(engine::NetworkReachability::ViaLocalArea);
    ShowStrip();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "cannot be shown"));
    EXPECT_FALSE(fs::exists(kept));
    // Red was thrown away in this run and is not fetched again within it, and green is still too
    // large on the host, which leaves blue.
    EXPECT_EQ(OpenEach(), (std::vector<std::string>{Linked("blue")}));
}

TEST_F(MoreAppsThumbTest, AHostileListCanNeitherWriteOutsideTheCacheNorOpenAnythingButAStorePage) {
    // The host does serve this path, so a missing file cannot be the reason why its row is left
    // out.
    host.Put("/p/..", Png(engine::Color::red()));
    host.Put("/p/a.png", Png(engine::Color::green()));
    // Six rows, each but the last with one thing wrong: a script as link, a picture path ending in
    // dots, one ending in a slash, a file address, and no picture at all. The last has a path to
    // another file in its query, which must stay without effect.
    const std::string xml = "<LOAD><Icon>"
                            "<Bottom Imagelink=\"" +
                            host.http.Url("/p/red.png") +
                            "\" ImageClicklink=\"javascript:alert(1)\"/>"
                            "<Bottom Imagelink=\"" +
                            host.http.Url("/p/..") + "\" ImageClicklink=\"" + kStore +
                            "dots\"/>"
                            "<Bottom Imagelink=\"" +
                            host.http.Url("/p/") + "\" ImageClicklink=\"" + kStore +
                            "empty\"/>"
                            "<Bottom Imagelink=\"file:///etc/passwd\" ImageClicklink=\"" +
                            kStore +
                            "file\"/>"
                            "<Bottom ImageClicklink=\"" +
                            kStore +
                            "nopicture\"/>"
                            "<Bottom Imagelink=\"" +
                            host.http.Url("/p/a.png?name=../../settings.json") + "\" ImageClicklink=\"" + kStore +
                            "query\"/>"
                            "</Icon></LOAD>";
    host.Put(kList, xml);
    ShowStrip();

    // The refused rows do not end the list: the sixth is still reached. The host finds its picture
    // because the query is no part of the path.
    EXPECT_EQ(OpenEach(), (std::vector<std::string>{Linked("query")}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "\"javascript:alert(1)\" is not an http(s) address"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "names no http(s) picture"));
    EXPECT_EQ(host.Hits("/p/.."), 0);
    // Every kept picture is named by its hash, inside the cache folder.
    const std::vector<std::string> kept = CachedPictures();
    // The first row's picture exists on the host, but its bad link drops the whole row, so no copy
    // of it is kept.
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_TRUE(std::regex_match(kept[0], std::regex("[0-9a-f]{16}\\.img"))) << kept[0];
    for (const auto& entry : fs::recursive_directory_iterator(dataDir())) {
        const std::string relative = fs::relative(entry.path(), dataDir()).string();
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // prefix. Whatever else turns up in the data folder was written outside the cache and
        // fails.
        EXPECT_TRUE(relative.rfind("MoreApps", 0) == 0 || relative == "settings.json" || relative == "analytics.jsonl")
            << relative;
    }
}

TEST(MoreAppsThumbNames, ACacheNameIsAHashOfTheWholeAddress) {
    // Two addresses differ only in the query and two share the file name in different folders, so
    // a name made from the last path part alone would clash. The empty address gets a name of the
    // same form.
    const char* addresses[] = {"http://h/p/..",        "http://h/p/",          "http://h/p/a.png?x=1",
                               "http://h/p/a.png?x=2", "http://h/other/a.png", ""};
    std::vector<std::string> names;
    for (const char* address : addresses) {
        const std::string name = MoreAppsThumb::CacheFileName(address);
        EXPECT_TRUE(std::regex_match(name, std::regex("[0-9a-f]{16}\\.img"))) << address << " -> " << name;
        EXPECT_EQ(name, MoreAppsThumb::CacheFileName(address)) << "the same address, the same file";
        // Each name is compared with the ones before it, which covers all 15 pairs of the six
        // addresses.
        for (const std::string& earlier : names)
            EXPECT_NE(name, earlier) << address;
        names.push_back(name);
    }
}

TEST_F(MoreAppsThumbTest, AChainWhoseScreenIsGoneStopsWithItAndLeavesNoRequestBehind) {
    // A call without any objects must not crash, nor get in the way of the real call that follows.
    thumbs->DisplayMoreAppsThumb_Scroll(nullptr, nullptr, nullptr);
    engine::GameObject* root = engine::GameObject::Create("Canvas");
    engine::RectTransform::Ensure(root);
    canvas = root->AddComponent<engine::Canvas>();
    panel = engine::RectTransform::CreateChild("Strip", root->transform())->gameObject();
    content = engine::RectTransform::CreateChild("Content", panel->transform())->gameObject();
    thumbs->DisplayMoreAppsThumb_Scroll(content, panel, canvas);
    // No frame has been stepped yet, so the chain is still waiting for its first request.
    ASSERT_TRUE(thumbs->IsChainRunning());
    ASSERT_GT(engine().web().pending(), 0u) << "the version text is on its way";

    engine::Destroy(root);
    // Checked without a step in between: destroying the canvas must end the chain and drop its
    // request at once, not in a later frame.
    EXPECT_FALSE(thumbs->IsChainRunning());
    EXPECT_EQ(engine().web().pending(), 0u);
    // Time for a stray answer to come in. If the chain still lived, it would go on to ask for the
    // list.
    Step(30);
    EXPECT_EQ(host.Hits(kList), 0);
    EXPECT_FALSE(ListKept());
}

// The cross-promotion page over the same host: its packaged apps until the host's list is shown.
class MoreAppsPageTest : public MoreAppsThumbTest {
protected:
    void OpenPage() {
        registry = PluginManager::CreateDefault();
        // The registry is made before the page, because the page's thumbnails come from the
        // service that the registry holds.
        registry->Init(nullptr, nullptr);
        engine::GameObject* root = engine::GameObject::Create("Canvas");
        engine::RectTransform::Ensure(root)->SetSizeDelta({1280, 720});
        root->AddComponent<engine::Canvas>();
        packaged = engine::RectTransform::CreateChild("Cards", root->transform())->gameObject();
        engine::GameObject* thumbPanel = engine::RectTransform::CreateChild("Thumbs", root->transform())->gameObject();
        engine::RectTransform* row = engine::RectTransform::CreateChild("Row", thumbPanel->transform());
        row->SetSizeDelta({1000, 230});
        // The root is inactive while the page is added and its fields are filled, so the page
        // finds them set when the root is switched on again.
        root->SetActive(false);
        page = root->AddComponent<DynamicURLHandler>();
        page->urlList = {{1, kStore + "packaged", ""}};
        page->packagedCards = packaged;
        page->thumbContent = row->gameObject();
        page->thumbPanel = thumbPanel;
        root->SetActive(true);
        Step();
        // The page itself starts the chain; the bound keeps a hanging one from blocking the test.
        for (int i = 0; i < 200 && registry->MoreAppsThumb->IsChainRunning(); ++i)
            Step();
    }
    void TearDown() override {
        // The registry and its services go before the base class takes the engine down.
        registry.reset();
        MoreAppsThumbTest::TearDown();
    }

    std::shared_ptr<PluginManager> registry;
    engine::GameObject* packaged = nullptr;
    DynamicURLHandler* page = nullptr;
};

TEST_F(MoreAppsPageTest, TheHostsAppsTakeThePackagedOnesPlaceAndOpenWithoutAReferrer) {
    OpenPage();
    EXPECT_FALSE(packaged->activeSelf());
    // The single packaged entry has been replaced by the host's three rows, not added to.
    ASSERT_EQ(page->urlList.size(), 3u);
    for (const MoreAppsThumb::MoreAppsButton& made : registry->MoreAppsThumb->buttons)
        made.button->Invoke();
    // The plain store links are expected here, where the strip's tests compare with Linked.
    EXPECT_EQ(sdk::UrlOpener::Opened(), (std::vector<std::string>{kStore + "red", kStore + "green", kStore + "blue"}));
}

TEST_F(MoreAppsPageTest, OfflineWithNothingKeptThePackagedAppsStay) {
    // SetUp shows no strip, so nothing has been kept when the engine comes back offline.
    Relaunch(engine::NetworkReachability::NotReachable);
    OpenPage();
    EXPECT_TRUE(packaged->activeSelf());
    ASSERT_EQ(page->urlList.size(), 1u);
    // The argument is a link number counted from 1, not an index into the list.
    page->OpenURL(1);
    EXPECT_EQ(sdk::UrlOpener::Opened(), std::vector<std::string>{kStore + "packaged"});
}

} // namespace
} // namespace wobo
