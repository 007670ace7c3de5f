/*
 * Checks the promotion widgets and the link rules they share, without any network. The first tests
 * feed addresses and lists to the parsing helpers and compare the results. The widget tests then
 * build small canvases, step frames at 60 a second and read what the link opener recorded. Links
 * meant for the opener first pass a gate, which the shared fixture answers and counts, so a test
 * can tell a link refused before the gate from one stopped by it.
 */
#include "engine/object/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/EngineTypes.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/GameTypes.h"
#include "game/services/promotion/DynamicURLHandler.h"
#include "game/services/promotion/IconLoader.h"
#include "game/services/promotion/MoreAppsVideo.h"
#include "game/services/promotion/PromotionLinks.h"
#include "game/services/promotion/RotatingMoreApps.h"
#include "game/services/promotion/SelectionSceneMoreApps.h"
#include "game/services/promotion/WoboGlobeUrl.h"
#include "sdk/browser/UrlOpener.h"
#include "tests/engine/platform/HeadlessEngine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace wobo {
namespace {

const std::string kStore = "https://play.example.com/store/apps/details?id=com.example.wobo.";

TEST(PromotionLinks, OnlyHttpAndHttpsAddressesWithAHostAreLinks) {
    struct Case {
        const char* url;
        bool link;
    };
    const Case cases[] = {
        {"https://play.example.com/store/apps/details?id=a", true},
        {"http://127.0.0.1:8080/p.png", true},
        {"HTTPS://Play.Example.com/", true},
        {"javascript:alert(1)", false},
        {"JavaScript://%0Aalert(1)", false},
        {"file:///etc/passwd", false},
        {"intent://scan/#Intent;scheme=zxing;end", false},
        {"market://details?id=a", false},
        {"https://", false},
        {"https:///etc/passwd", false},
        {"https://a.example.com/x y", false},
        {"https://a.example.com/\nSet-Cookie", false},
        {"", false},
        {"//example.com/a", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PromotionLinks::IsWebLink(c.url), c.link) << c.url;
}

TEST(PromotionLinks, AReferrerThatEndsInBlanksStillMakesOneAddress) {
    const std::string url = PromotionLinks::WithReferrer(kStore + "teddy", PromotionLinks::kScenePopUpReferrer);
    EXPECT_EQ(url.find(' '), std::string::npos);
    EXPECT_TRUE(PromotionLinks::IsWebLink(url)) << url;
    // The referrer ends in four blanks and each becomes "%20", three characters long, so the last
    // 12 characters are checked.
    EXPECT_EQ(url.substr(url.size() - 12), "%20%20%20%20");
    // The others are appended as they stand.
    EXPECT_EQ(PromotionLinks::WithReferrer(kStore + "a", PromotionLinks::kHomeScreenIconReferrer),
              kStore + "a" + PromotionLinks::kHomeScreenIconReferrer);
}

TEST(IconLoaderId, TheIdIsTheDigitsBeforeTheQuery) {
    // The 8 and the 99 stand behind the question mark and must not be added to the id.
    EXPECT_EQ(IconLoader::Convert_Url_to_ID("https://apps.example.com/app/id1234567890?mt=8&x=99"), "1234567890");
    EXPECT_EQ(IconLoader::Convert_Url_to_ID("https://a.example.com/no-digits"), "");
    EXPECT_EQ(IconLoader::Convert_Url_to_ID("id12?34"), "12");
}

TEST(MoreAppsVideoList, EveryStoreLinkCarriesTheVideoReferrerAndHostileEntriesAreLeftOut) {
    const std::string xml = "<LOAD>"
                            "<Link AppName=\"Farm\" VideoLink=\"https://v.example.com/farm.mp4\" AppLink=\"" +
                            kStore +
                            "farm\"/>"
                            "<Link AppName=\"Bad\" VideoLink=\"https://v.example.com/b.mp4\" "
                            "AppLink=\"javascript:alert(1)\"/>"
                            "<Link VideoLink=\"https://v.example.com/n.mp4\" AppLink=\"" +
                            kStore +
                            "noname\"/>"
                            "<Link AppName=\"NoVideo\" AppLink=\"" +
                            kStore +
                            "novideo\"/>"
                            "</LOAD>";
    const auto list = MoreAppsVideo::ParseList(xml);
    ASSERT_TRUE(list);
    // Four entries go in and two come out. The script link and the entry without a video are
    // dropped, while the one without a name stays.
    ASSERT_EQ(list->size(), 2u);
    EXPECT_EQ((*list)[0], (MoreAppsVideo::URL{"Farm", "https://v.example.com/farm.mp4",
                                              kStore + "farm" + PromotionLinks::kVideoReferrer}));
    EXPECT_EQ((*list)[1].AppName, "") << "a missing name reads as empty";
    // Broken text and a wrong root element both give no list at all, which a caller can tell from
    // a list without entries.
    EXPECT_FALSE(MoreAppsVideo::ParseList("<LOAD><Link"));
    EXPECT_FALSE(MoreAppsVideo::ParseList("<OTHER/>"));
}

// A fresh engine with the game's types, the gate answered by the test.
class PromotionWidgetsTest : public engine::test::HeadlessEngine {
protected:
    void SetUp() override {
        HeadlessEngine::SetUp();
        engine::RegisterAllEngineTypes();
        RegisterGameTypes();
        // The answerer calls the handler at once with whatever gatePasses holds at that moment, so
        // a test can close the gate between two taps.
        PromotionLinks::SetGateAnswererForTesting([this](std::function<void(bool)> handler) {
            ++gateAsked;
            handler(gatePasses);
        });
    }
    const std::vector<std::string>& Opened() const { return sdk::UrlOpener::Opened(); }

    int gateAsked = 0;
    bool gatePasses = true;
};

TEST_F(PromotionWidgetsTest, ThePageOpensOnlyTheLinksItHasAndClearsItsRoomsFlags) {
    engine().settings().SetInt("Kitchen", 1);
    engine().settings().SetInt("TestRoom", 1);
    // Set to 30 first, so that the 60 read below must come from the page.
    engine::Application::SetTargetFrameRate(30);
    engine::GameObject* page = engine::GameObject::Create("Page");
    auto* handler = page->AddComponent<DynamicURLHandler>();
    EXPECT_EQ(engine::Application::targetFrameRate(), 60);
    // The fallback is 1, so a 0 can only be a value that was really stored. The next check works
    // the other way round, with 0 as its fallback.
    EXPECT_EQ(engine().settings().GetInt("Kitchen", 1), 0) << "its rooms show their card again";
    EXPECT_EQ(engine().settings().GetInt("TestRoom", 0), 1) << "other rooms keep theirs";
    handler->urlList = {{1, kStore + "bakery", ""}, {2, kStore + "farm", ""}, {3, "javascript:alert(1)", ""}};
    // The numbers 0, -1, 4 and 1000 have no entry, and 3 has one with a script link. Only 2 and 1
    // open, in the order of the calls.
    for (int number : {0, -1, 4, 1000, 2, 1, 3}) {
        SCOPED_TRACE(number);
        handler->OpenURL(number);
    }
    EXPECT_EQ(Opened(), (std::vector<std::string>{kStore + "farm", kStore + "bakery"}));
    EXPECT_EQ(gateAsked, 2) << "neither a missing entry nor a javascript: link reaches the gate";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "there is no link number 4 of 3"));

    gatePasses = false;
    handler->OpenURL(1);
    EXPECT_EQ(Opened().size(), 2u) << "the gate kept it closed";
}

// The rotating card in a 1280 x 720 overlay canvas: the card at the centre, its wheel and tag inside.
class RotatingCardTest : public PromotionWidgetsTest {
protected:
    void SetUp() override {
        PromotionWidgetsTest::SetUp();
        engine::GameObject* root = engine::GameObject::Create("Canvas");
        engine::RectTransform::Ensure(root)->SetSizeDelta({1280, 720});
        root->AddComponent<engine::Canvas>();
        engine::RectTransform* cardRect = engine::RectTransform::CreateChild("RotatingCard", root->transform());
        cardRect->SetSizeDelta({300, 300});
        card = cardRect->gameObject();
        engine::RectTransform* wheelRect = engine::RectTransform::CreateChild("Wheel", cardRect);
        wheelRect->SetSizeDelta({300, 300});
        wheel = wheelRect->gameObject();
        tag = engine::RectTransform::CreateChild("AdTag", cardRect)->gameObject();
        // Switched off while its fields are filled, so the card does not start its cycle before it
        // has a wheel, a tag and a list.
        card->SetActive(false);
        rotating = card->AddComponent<RotatingMoreApps>();
        rotating->RotatingWheelObject = wheel;
        rotating->AdTag = tag;
        rotating->rotatingMoreAppsUrlList = {{"Bakery", kStore + "bakery", "", ""},
                                             {"Farm", kStore + "farm", "", ""},
                                             {"Ocean", kStore + "ocean", "", ""}};
        rotating->OnRotationEnd.AddListener([this] { ++turnsEnded; });
        card->SetActive(true);
        Step();
    }
    float WheelAngle() const { return wheel->transform()->localEulerAngles().z; }
    // Turns seconds into whole frames: 5.5 s are 330. Rounding keeps a product just below a whole
    // number from losing a frame.
    void Seconds(float s) { Step(static_cast<int>(std::lround(s * 60.0f))); }
    // Taps the middle of the 1280 x 720 canvas and returns the link this opened, or an empty text
    // if the record did not grow.
    std::string TapCentre() {
        engine::PointerEventData data;
        data.position = {640, 360};
        const size_t before = Opened().size();
        rotating->OnPointerClick(data);
        return Opened().size() > before ? Opened().back() : std::string();
    }

    engine::GameObject* card = nullptr;
    engine::GameObject* wheel = nullptr;
    engine::GameObject* tag = nullptr;
    RotatingMoreApps* rotating = nullptr;
    int turnsEnded = 0;
};

// One cycle takes 6 seconds. After 5.5 the wheel is turning, and the last half second brings it to
// rest on the next app. The fourth tap opens the first app again, because the list has three
// entries.
TEST_F(RotatingCardTest, AfterEachTurnATapOpensTheNextAppRoundTheList) {
    const char* apps[] = {"bakery", "farm", "ocean", "bakery", "farm"};
    for (int turns = 0; turns < 5; ++turns) {
        SCOPED_TRACE(turns);
        EXPECT_EQ(turnsEnded, turns);
        EXPECT_TRUE(tag->activeSelf()) << "the tag shows while the wheel rests";
        EXPECT_EQ(TapCentre(), kStore + apps[turns] + PromotionLinks::kHomeScreenIconReferrer);
        Seconds(5.5f);
        EXPECT_TRUE(rotating->_isRotating);
        EXPECT_FALSE(tag->activeSelf());
        EXPECT_EQ(TapCentre(), "") << "a tap during a turn does nothing";
        Seconds(0.5f);
    }
    // Five times 90 is 450 degrees, which is 90 past a full turn. Adding 360 before the remainder
    // keeps a slightly negative angle in range.
    EXPECT_NEAR(std::fmod(WheelAngle() + 360.0f, 360.0f), 90.0f, 0.5f) << "five quarter turns";
}

TEST_F(RotatingCardTest, ATapBesideTheWheelOpensNothing) {
    engine::PointerEventData data;
    // The point is 140 from the centre on both axes, so within the card's half side of 150. Its
    // distance from the centre is about 198, beyond the wheel's radius of 150.
    data.position = {640 + 140, 360 + 140}; // in the card's corner, outside the circle
    rotating->OnPointerClick(data);
    EXPECT_TRUE(Opened().empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Empty Space"));
}

TEST_F(RotatingCardTest, EnablingTheCardAgainKeepsOneTurnGoing) {
    // Two seconds into the rest, so a cycle is already waiting when the card is switched off and
    // on.
    Seconds(2.0f);
    for (int i = 0; i < 3; ++i) {
        card->SetActive(false);
        card->SetActive(true);
    }
    EXPECT_TRUE(rotating->IsTurnScheduled());
    // Long enough for one full cycle after the last enable, too short for a second. If each enable
    // left a cycle of its own running, more than one turn would end here.
    Seconds(6.2f);
    EXPECT_EQ(turnsEnded, 1);
    EXPECT_NEAR(WheelAngle(), 90.0f, 0.5f) << "one quarter, not one per enable";
    EXPECT_EQ(rotating->_currentIndex, 1);
}

TEST_F(PromotionWidgetsTest, TheGlobeOpensItsAppPastTheGateAndIsNeverPickedUp) {
    engine::GameObject* globe = engine::GameObject::Create("Globe");
    auto* link = globe->AddComponent<WoboGlobeUrl>();
    link->androidAppUrl = kStore + "globe";
    link->Init();
    EXPECT_TRUE(link->isStatic);
    // Null from press and drag means that there is no object to carry; the tap alone is taken, and
    // it opens the link.
    EXPECT_EQ(link->OnPointerDown({0, 0}, 0), nullptr);
    EXPECT_EQ(link->OnPointerDrag({0, 0}, 0), nullptr);
    EXPECT_TRUE(link->OnTap({0, 0}, 0));
    EXPECT_EQ(Opened(), std::vector<std::string>{kStore + "globe" + PromotionLinks::kSelectionScreenReferrer});
    EXPECT_EQ(gateAsked, 1);
}

} // namespace
} // namespace wobo

namespace wobo {
namespace {

// The slide-in list: a 400 x 300 view over a 1200 px tall list, in a 1280 x 720 canvas.
class SlideInListTest : public PromotionWidgetsTest {
protected:
    // The list hangs from the top edge of the view and is stretched to its width, so a width delta
    // of 0 means 400 px. With 1200 px in a 300 px view there are 900 px to scroll; position 1 is
    // the top and 0 the bottom.
    void SetUp() override {
        PromotionWidgetsTest::SetUp();
        engine::GameObject* root = engine::GameObject::Create("Canvas");
        engine::RectTransform::Ensure(root)->SetSizeDelta({1280, 720});
        root->AddComponent<engine::Canvas>();
        engine::RectTransform* viewRect = engine::RectTransform::CreateChild("List", root->transform());
        viewRect->SetSizeDelta({400, 300});
        engine::RectTransform* list = engine::RectTransform::CreateChild("Content", viewRect);
        list->SetAnchors({0, 1}, {1, 1});
        list->SetPivot({0.5f, 1.0f});
        list->SetSizeDelta({0, 1200});
        view = viewRect->gameObject()->AddComponent<engine::ScrollRect>();
        view->content = list;
        view->horizontal = false;
        // Without inertia the list does not coast on, so a move seen in the test comes from the
        // panel itself.
        view->inertia = false;
        panel = viewRect->gameObject()->AddComponent<SelectionSceneMoreApps>();
        panel->scrollRect = view;
        Step();
    }
    float Position() const { return view->verticalNormalizedPosition(); }
    void Seconds(float s) { Step(static_cast<int>(std::lround(s * 60.0f))); }

    engine::ScrollRect* view = nullptr;
    SelectionSceneMoreApps* panel = nullptr;
};

TEST_F(SlideInListTest, ItScrollsByItselfUntilTheFirstTouchAndNeverAgain) {
    panel->ToggleMoreAppPanel(true);
    // Time for the panel to slide in; the list must not have moved yet.
    Seconds(0.3f);
    EXPECT_TRUE(panel->isMoreAppPanelOn);
    EXPECT_NEAR(Position(), 1.0f, 1e-3f) << "it opens at the top";
    Seconds(1.5f); // a rest at the top, then half way down at one list a second
    // The limits below are wide because the test needs a place clearly between both ends, not an
    // exact speed. The place is kept to compare with after the touch.
    const float midway = Position();
    EXPECT_GT(midway, 0.2f);
    EXPECT_LT(midway, 0.8f);

    panel->OnPointerDown({});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "PointerDown "));
    // At one list a second, three seconds would carry the list to the bottom if the touch had not
    // stopped it.
    Seconds(3.0f);
    EXPECT_NEAR(Position(), midway, 0.02f) << "a touch stops it where it is";

    panel->ToggleMoreAppPanel(false);
    Seconds(0.3f);
    EXPECT_FALSE(view->gameObject()->activeSelf());
    EXPECT_FALSE(panel->isMoreAppPanelOn);
    panel->ToggleMoreAppPanel(true);
    // The first opening was well on its way down after 1.8 seconds, so four seconds at the top
    // show that the touch is remembered across closing and opening.
    Seconds(4.0f);
    EXPECT_NEAR(Position(), 1.0f, 1e-3f) << "opened again, it stays at the top";
}

} // namespace
} // namespace wobo
