/*
 * Checks the timer that counts play time in rooms and brings up a rating prompt, and then what
 * each answer to the prompt sets off. Loading a room starts the timer; once it reaches
 * timeToDisplay and the moment is quiet, the RateUs screen becomes the ScreenManager's current
 * screen. The happiest face leads to the store's review, or to the store page behind the parental
 * gate if the review cannot launch, while a lower face leads through the gate to the feedback
 * form. RateUsTest builds on the timer's fixture and starts with the prompt already open.
 */
#include "game/services/rating/LovingTheGame.h"

#include "engine/object/ObjectWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiImage.h"
#include "game/core/scenes/SceneBuilder.h"
#include "game/frontend/home/HomeScreenPlayBtn.h"
#include "game/frontend/tutorial/TutorialSystem.h"
#include "game/services/feedback/FeedbackForm.h"
#include "game/services/rating/InAppRateUs.h"
#include "game/services/rating/RateUs.h"
#include "sdk/ServicesConfig.h"
#include "sdk/browser/UrlOpener.h"
#include "sdk/review/ReviewManager.h"
#include "tests/game/services/OverlaysTest.h"

namespace wobo {
namespace {

// The timer is a plain pointer fetched once per test. Submitting an answer destroys its object, so
// tests that do so watch it through an engine::Ref and leave the pointer alone afterwards.
class LovingTheGameTest : public test::OverlaysTest {
protected:
    void SetUp() override {
        OverlaysTest::SetUp();
        timer = registry->LovingTheGame.Get();
        ASSERT_NE(timer, nullptr);
    }
    // Through the game manager, as the home screen's button does; true once the loader is done.
    bool Open(const std::string& scene, ConfigNode node) {
        // A load the manager turns down ends the helper at once, without waiting out the steps
        // below.
        if (!GameManager::LoadScene(scene, node))
            return false;
        // The limit turns a load that never finishes into a failed assertion instead of a hang.
        // Being done takes three things together: a builder exists, it is no longer loading, and
        // the active scene is the one asked for.
        for (int i = 0; i < 1200; ++i) {
            Step();
            SceneBuilder* builder = SceneBuilder::Instance();
            if (builder && !builder->isLoading && engine().scenes().GetActiveScene()->name() == scene)
                return true;
        }
        return false;
    }
    bool OpenRoom() { return Open("TestRoom", HomeScreenPlayBtn::RoomNode("TestRoom")); }
    bool GoHome() { return Open("HomeScreen", NewConfigNode()); }
    // Null means either that no screen is open or that the current one is of another type. It is
    // looked up anew at each call, so it follows the screen as prompts open and close.
    RateUs* Prompt() const { return dynamic_cast<RateUs*>(ScreenManager::CurrentScreen()); }

    LovingTheGame* timer = nullptr;
};

TEST_F(LovingTheGameTest, EightMinutesInRoomsBringThePromptOnce) {
    ASSERT_TRUE(OpenRoom());
    // Eight minutes are 480 seconds. The two waits end at 479 and 481, one second on either side
    // of the limit.
    Seconds(479);
    EXPECT_EQ(Prompt(), nullptr);
    Seconds(2);
    ASSERT_NE(Prompt(), nullptr);
    EXPECT_TRUE(manager->isRateUsDialogPopped);
    EXPECT_EQ(Prompt()->title->text, "Love Playing Room Craft ?");
}

TEST_F(LovingTheGameTest, LeavingARoomAfter400SecondsKeeps150) {
    ASSERT_TRUE(OpenRoom());
    // A second room load in a row keeps one timer at the normal rate.
    ASSERT_TRUE(OpenRoom());
    Seconds(400);
    // Two timers running side by side after the second load would stand near 800 here, far outside
    // the tolerance.
    EXPECT_NEAR(timer->time, 400.0f, 2.0f);
    ASSERT_TRUE(GoHome());
    EXPECT_FLOAT_EQ(timer->time, 150.0f);
    Seconds(60);
    EXPECT_FLOAT_EQ(timer->time, 150.0f) << "time away from rooms does not count";
    ASSERT_TRUE(OpenRoom());
    // Counting resumes from the 150 kept: 150 + 327 = 477 is still short of 480, and five more
    // seconds make 482, which is past it.
    Seconds(327);
    EXPECT_EQ(Prompt(), nullptr);
    Seconds(5);
    EXPECT_NE(Prompt(), nullptr);
}

TEST_F(LovingTheGameTest, ThePromptWaitsForAQuietMoment) {
    ASSERT_TRUE(OpenRoom());
    engine::GameObject* tutorialObject = engine::GameObject::Create("Tutorial");
    auto* tutorial = tutorialObject->AddComponent<TutorialSystem>();
    struct Case {
        const char* what;
        std::function<void()> begin;
        std::function<void()> end;
    };
    const Case cases[] = {
        {"a finger on the room",
         [&] {
             engine().input().QueuePointer(engine::PointerPhase::Down, 0, {640, 300});
         },
         [&] {
             engine().input().QueuePointer(engine::PointerPhase::Up, 0, {640, 300});
         }},
        {"an overlay screen open", [&] { ScreenManager::SetScreen(ScreenManager::LoadScreen("Info")); },
         [&] { ScreenManager::SetScreen(nullptr); }},
        {"the tutorial begun since the timer started", [&] { tutorial->isGameTutorialActive = true; },
         [&] { tutorial->isGameTutorialActive = false; }},
        {"a parental gate open", [&] { registry->UI->ShowParentalDialog(nullptr, false); }, [&] { Back(); }},
    };
    // The manager knows the tutorial in every round, but it stays inactive until its own case
    // switches it on.
    manager->CurrentTutorialSystem = tutorial;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The previous round's prompt set this flag, and with it set TryShowDialog would not
        // count. Starting one second short of the limit means the three seconds below run past it
        // while the disturbance lasts, so the prompt is due and only held back.
        manager->isRateUsDialogPopped = false;
        timer->time = timer->timeToDisplay - 1.0f;
        timer->TryShowDialog();
        // Begun after the timer has started, not before: an active tutorial would keep
        // TryShowDialog from starting it at all, and the round would then test something else.
        c.begin();
        Seconds(3);
        EXPECT_EQ(Prompt(), nullptr);
        c.end();
        Seconds(0.2);
        ASSERT_NE(Prompt(), nullptr) << "it comes once the moment is quiet";
        // An open screen is itself one of the things that hold the prompt back, so it has to be
        // gone before the next round.
        ScreenManager::SetScreen(nullptr);
        Step();
    }
    // The scene is passed by name, so the character creator can be asked about without loading it.
    EXPECT_FALSE(timer->IsQuietMoment("CharacterCreator")) << "never in the character creator";
    EXPECT_TRUE(timer->IsQuietMoment("TestRoom"));
}

TEST_F(LovingTheGameTest, NoTimerRunsInTheTutorialNorOnceRatedOrPrompted) {
    ASSERT_TRUE(OpenRoom());
    auto* tutorial = engine::GameObject::Create("Tutorial")->AddComponent<TutorialSystem>();
    tutorial->isGameTutorialActive = true;
    manager->CurrentTutorialSystem = tutorial;
    // The room's own start of the timer set aside: each case below starts it anew.
    timer->StopTimer();
    timer->time = 0.0f;
    timer->TryShowDialog();
    Seconds(1);
    EXPECT_FLOAT_EQ(timer->time, 0.0f);
    tutorial->isGameTutorialActive = false;

    // Each condition is lifted before the next is set, so a time that stays at zero has just one
    // possible cause.
    LovingTheGame::SetIsRated(true);
    timer->TryShowDialog();
    Seconds(1);
    EXPECT_FLOAT_EQ(timer->time, 0.0f);
    LovingTheGame::SetIsRated(false);

    manager->isRateUsDialogPopped = true;
    timer->TryShowDialog();
    Seconds(1);
    EXPECT_FLOAT_EQ(timer->time, 0.0f);
}

// The rate screen's answers, with the screen as the prompt opens it.
class RateUsTest : public LovingTheGameTest {
protected:
    // Puts the timer at its limit and starts it again, so the prompt comes within a fraction of a
    // second instead of after eight minutes of play.
    void SetUp() override {
        LovingTheGameTest::SetUp();
        ASSERT_TRUE(OpenRoom());
        timer->time = timer->timeToDisplay;
        timer->TryShowDialog();
        Seconds(0.2);
        ASSERT_NE(Prompt(), nullptr);
    }
    // Faces are numbered from 1 in the object names, whereas ratingImages and the sprite lists
    // count from 0: Choose(1) acts on ratingImages[0].
    void Choose(int face) { Click("GameManager/Canvas/RateUS(Clone)/Card/Faces/Face" + std::to_string(face)); }
};

TEST_F(RateUsTest, TheHappiestFaceRatesAndLaunchesTheStoresReview) {
    // Taken before the answer is given, since the answer destroys the timer's object. The
    // reference then tests false, where a plain pointer would dangle.
    engine::Ref<engine::GameObject> timerObject(timer->gameObject());
    engine::Button* submit = Prompt()->submitButton.Get();
    EXPECT_FALSE(submit->interactable) << "nothing to submit before a face is chosen";
    Choose(3);
    EXPECT_TRUE(submit->interactable);
    EXPECT_EQ(Prompt()->starsGiven, 3);
    EXPECT_EQ(Prompt()->feedbackText->text, "Yay! Thank you so much!");
    Click("GameManager/Canvas/RateUS(Clone)/Card/SubmitButton");
    Seconds(0.5);
    EXPECT_EQ(ScreenManager::CurrentScreen(), nullptr);
    EXPECT_TRUE(LovingTheGame::IsRated());
    EXPECT_EQ(engine().settings().GetInt("RATE_THE_APP"), 1);
    EXPECT_FALSE(timerObject) << "no further prompt in this run";
    EXPECT_EQ(sdk::ReviewManager::LaunchedCount(), 1) << "a rating that never reaches the store is no rating";
    ASSERT_EQ(EventsNamed("RateUs").size(), 1u);
    EXPECT_EQ(EventsNamed("RateUs")[0]["params"]["Category_01"], "NativeRateUsCalled");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Native Rate Us Called Successfully"));
}

TEST_F(RateUsTest, ALowerFaceLeadsToTheFeedbackFormUnrated) {
    engine::Ref<engine::GameObject> timerObject(timer->gameObject());
    Choose(1);
    // The first face is followed through both states: it takes its selected sprite when chosen and
    // goes back to the unselected one when the second face is chosen instead.
    auto* sad = Prompt()->ratingImages[0].Get();
    EXPECT_EQ(sad->spriteAsset, Prompt()->selectedSprites[0]);
    Choose(2);
    EXPECT_EQ(sad->spriteAsset, Prompt()->unSelectedSprites[0]);
    // Choosing the same face again changes nothing.
    Seconds(0.5);
    auto* rect = dynamic_cast<engine::RectTransform*>(Prompt()->ratingImages[1]->transform());
    EXPECT_EQ(rect->sizeDelta(), (engine::Vector2{160, 160}));
    Choose(2);
    EXPECT_EQ(Prompt()->starsGiven, 2);
    Click("GameManager/Canvas/RateUS(Clone)/Card/SubmitButton");
    // The form is a grown-up's: it waits behind the gate, and a child's year keeps it there.
    ASSERT_NE(Find("ParentalGateAge(Clone)"), nullptr);
    EXPECT_EQ(dynamic_cast<FeedbackForm*>(ScreenManager::CurrentScreen()), nullptr);
    // The year is typed one key at a time, each character completing the path of its key. The same
    // gate takes a second year after refusing the first, so it need not be opened again.
    for (char key : std::string("2015"))
        Click(std::string("ParentalGateAge(Clone)/Card/Keys/") + key);
    Seconds(2);
    EXPECT_EQ(dynamic_cast<FeedbackForm*>(ScreenManager::CurrentScreen()), nullptr);
    for (char key : std::string("1987"))
        Click(std::string("ParentalGateAge(Clone)/Card/Keys/") + key);
    Seconds(1.5);
    EXPECT_NE(dynamic_cast<FeedbackForm*>(ScreenManager::CurrentScreen()), nullptr);
    EXPECT_FALSE(LovingTheGame::IsRated());
    // The timer goes even though nothing was rated: a submitted answer of either kind ends the
    // prompting for this run.
    EXPECT_FALSE(timerObject);
    EXPECT_EQ(sdk::ReviewManager::LaunchedCount(), 0);
}

TEST_F(RateUsTest, ALowerFaceWithTheGateClosedLeavesNoFormAndNoPrompt) {
    Choose(1);
    Click("GameManager/Canvas/RateUS(Clone)/Card/SubmitButton");
    ASSERT_NE(Find("ParentalGateAge(Clone)"), nullptr);
    Back();
    Step(2);
    EXPECT_EQ(Find("ParentalGateAge(Clone)"), nullptr);
    // The rate screen is gone although the gate was never passed, so cancelling leads back to the
    // room and not to the prompt.
    EXPECT_EQ(ScreenManager::CurrentScreen(), nullptr);
    EXPECT_FALSE(LovingTheGame::IsRated());
    EXPECT_EQ(GateEvents(), std::vector<std::string>{"Canceled"});
}

// A submitted answer removes the timer object, but a dismissal leaves it in place. From then on
// isRateUsDialogPopped is what keeps TryShowDialog from counting again.
TEST_F(RateUsTest, BackOrTheBackdropCloseItWithoutAnAnswer) {
    Back();
    EXPECT_EQ(ScreenManager::CurrentScreen(), nullptr);
    EXPECT_NE(registry->LovingTheGame.Get(), nullptr) << "the timer stays, but the prompt is spent for this run";
    EXPECT_TRUE(manager->isRateUsDialogPopped);
    EXPECT_FALSE(LovingTheGame::IsRated());
}

TEST_F(RateUsTest, AStoreThatCannotShowTheReviewOpensItsPageBehindTheGate) {
    // Has to be set before the submit button is clicked, as it decides how the review launch ends.
    sdk::ServicesConfig::Get().Set("review.launchResult", "ErrorLaunchingFlow");
    Choose(3);
    Click("GameManager/Canvas/RateUS(Clone)/Card/SubmitButton");
    Seconds(0.5);
    ASSERT_NE(Find("ParentalGateAge(Clone)"), nullptr);
    EXPECT_TRUE(sdk::UrlOpener::Opened().empty());
    for (char key : std::string("1987"))
        Click(std::string("ParentalGateAge(Clone)/Card/Keys/") + key);
    Seconds(1.5);
    // The expected page is read from the same configuration the game uses, so the test holds
    // whatever address is set there.
    EXPECT_EQ(sdk::UrlOpener::Opened(),
              std::vector<std::string>{sdk::ServicesConfig::Get().String("store.appPageUrl")});
    ASSERT_EQ(EventsNamed("RateUs").size(), 1u);
    // One event is sent on either path, and only its category tells them apart: a launched review
    // reports NativeRateUsCalled instead.
    EXPECT_EQ(EventsNamed("RateUs")[0]["params"]["Category_01"], "DirectURLOpened");
}

} // namespace
} // namespace wobo
