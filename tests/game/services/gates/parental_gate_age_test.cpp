/*
 * Puts the parental gates through right, wrong, cancelled and random answers on the virtual clock.
 * Most cases open the year-of-birth gate through the registry's UI, tap its keys by object path,
 * let time pass for the check, and then read the handler's outcome and the events sent. A wrong
 * answer reports nothing to the handler and leaves the gate open; a pass or a cancel ends it.
 * Wrong answers in a row are counted across gates until a pass, so the order of answers within a
 * test matters. The typed gate, which compares with a fixed answer, is created directly and held
 * to the same one-outcome rule.
 */
#include "game/services/gates/ParentalGateAge.h"

#include "engine/base/Random.h"
#include "engine/ui/Text.h"
#include "game/services/gates/ParentalGate.h"
#include "game/services/plugin/UIManager.h"
#include "tests/game/services/OverlaysTest.h"

#include <algorithm>
#include <functional>
#include <optional>

namespace wobo {
namespace {

constexpr const char* kGate = "ParentalGateAge(Clone)";

class ParentalGateAgeTest : public test::OverlaysTest {
protected:
    // Clears the outcome and the count first, so both speak only of the gate opened last. The UI
    // may call the handler before it returns, as it does when there is no gate to show, so the
    // clearing cannot come later.
    engine::GameObject* Show(bool delayExitPopup = false) {
        result.reset();
        calls = 0;
        engine::GameObject* gate = registry->UI->ShowParentalDialog(
            [this](bool passed) {
                result = passed;
                ++calls;
            },
            delayExitPopup);
        Step();
        return gate;
    }
    // Taps one key per character, with '<' for the delete key: "19<987" taps 1, 9, Delete, 9, 8, 7
    // and leaves 1987.
    void Type(const std::string& keys) {
        for (char key : keys)
            Click(std::string(kGate) + "/Card/Keys/" + (key == '<' ? std::string("Delete") : std::string(1, key)));
    }
    ParentalGateAge* Gate() {
        engine::GameObject* go = Find(kGate);
        return go ? go->GetComponent<ParentalGateAge>() : nullptr;
    }
    // Empty means that the gate is still asking, false that it was cancelled or could not be
    // shown, true that it was passed.
    std::optional<bool> result;
    // Shows a handler called twice with the same value, which the outcome alone would hide.
    int calls = 0;
};

TEST_F(ParentalGateAgeTest, AskingForTheGateNoLongerGrantsAtOnce) {
    ASSERT_NE(Show(), nullptr);
    Seconds(5);
    EXPECT_FALSE(result) << "nothing passes until a grown-up answers";
    ASSERT_NE(Gate(), nullptr);
    EXPECT_EQ(Gate()->questionText->text, "Please enter your year of birth");
    EXPECT_EQ(Gate()->subtitleText->text, "(This information is not stored)");
}

TEST_F(ParentalGateAgeTest, AYearOfBirthPassesForAnAgeFrom18To100) {
    // This year is 2026.
    struct Case {
        const char* what;
        std::string keys;
        std::optional<bool> outcome; // nothing: still asking, no check made
        std::vector<std::string> events;
        std::string shown; // the answer as it stands after the check
    };
    // The limits are inclusive: 2026 - 2008 = 18 and 2026 - 1926 = 100 pass, while 17 and 101
    // fail. The order of rows matters too, since a second failure in a row locks the keys. Each
    // failure here is followed by a pass before the next one, except for the last two rows, so a
    // row added at the end would meet locked keys.
    const Case cases[] = {
        {"17 years", "2009", std::nullopt, {"Fail"}, ""},
        {"18 years", "2008", true, {"Pass"}, ""},
        {"100 years", "1926", true, {"Pass"}, ""},
        {"101 years", "1925", std::nullopt, {"Fail"}, ""},
        {"three digits are no year yet", "198", std::nullopt, {}, "198"},
        {"a leading zero is not counted", "02008", true, {"Pass"}, ""},
        // A grown-up types four digits and waits; a key pressed while they are checked is a child still tapping.
        {"a fifth digit is never typed, but it spoils the answer", "19875", std::nullopt, {"Fail"}, ""},
        {"delete takes back the last digit", "19<987", true, {"Pass"}, ""},
        {"delete on nothing keeps nothing", "<<2008", true, {"Pass"}, ""},
        {"this year", "2026", std::nullopt, {"Fail"}, ""},
        {"a year to come", "2100", std::nullopt, {"Fail"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The events pile up over the whole test, so each row compares only those sent after this
        // point.
        const std::size_t before = GateEvents().size();
        ASSERT_NE(Show(), nullptr);
        Type(c.keys);
        Seconds(2);
        EXPECT_EQ(result, c.outcome);
        EXPECT_EQ(calls, c.outcome ? 1 : 0);
        std::vector<std::string> events = GateEvents();
        EXPECT_EQ(std::vector<std::string>(events.begin() + static_cast<long>(before), events.end()), c.events);
        if (c.outcome) {
            EXPECT_EQ(Gate(), nullptr) << "a pass removes the gate";
            continue;
        }
        ASSERT_NE(Gate(), nullptr) << "a wrong answer leaves the gate to try again";
        EXPECT_EQ(Gate()->answerText->text, c.shown);
        // Cancels the gate so that the next row opens a fresh one. The "Canceled" event this sends
        // falls before the next row's starting count.
        Back();
        EXPECT_EQ(result, std::optional<bool>(false));
    }
}

TEST_F(ParentalGateAgeTest, AWrongAnswerShakesAndComesBackToItsPlaceAndColour) {
    ASSERT_NE(Show(), nullptr);
    ParentalGateAge* gate = Gate();
    auto* label = dynamic_cast<engine::RectTransform*>(gate->answerText->transform());
    // Place and colour are taken before the first answer, as the state the label has to return to.
    const engine::Vector2 at = label->anchoredPosition();
    const engine::Color colour = gate->answerText->color;
    Type("2020");
    Seconds(0.6);
    EXPECT_EQ(gate->answerText->color, gate->wrongAnswerColor);
    // Presses while it checks only bounce the key.
    Type("1987");
    // The four taps neither replace the answer nor add to it while it is being checked.
    EXPECT_EQ(gate->Input(), 2020);
    Seconds(2);
    EXPECT_EQ(label->anchoredPosition(), at);
    EXPECT_EQ(gate->answerText->color, colour);
    EXPECT_EQ(gate->Input(), 0);
    // One failure only: the taps made during the check do not count as a second answer.
    EXPECT_EQ(GateEvents(), std::vector<std::string>{"Fail"});
}

TEST_F(ParentalGateAgeTest, WrongAnswersInARowLockTheKeysLongerEachTimeOverEveryGate) {
    ASSERT_NE(Show(), nullptr);
    // A grown-up who slips once tries again at once.
    Type("2020");
    Seconds(2);
    Type("20");
    EXPECT_EQ(Gate()->Input(), 20);
    // Completes 2020 again, the second wrong answer in a row and the first that locks.
    Type("20");
    Seconds(2);
    EXPECT_TRUE(ParentalGateAge::IsLocked());
    Type("1987");
    EXPECT_EQ(Gate()->Input(), 0) << "locked keys only bounce";
    // Another gate keeps the lock.
    Back();
    ASSERT_NE(Show(), nullptr);
    Type("1");
    EXPECT_EQ(Gate()->Input(), 0);
    // The lock kept running while the first gate was closed and the second opened, so one full
    // length from here is enough.
    Seconds(ParentalGateAge::kFirstLockSeconds);
    EXPECT_FALSE(ParentalGateAge::IsLocked());
    // The next wrong answer locks twice as long.
    Type("2020");
    Seconds(2);
    // Together with the 2 s above, this key comes 2 * kFirstLockSeconds + 1 seconds after the
    // wrong answer and is still refused; one second later the keys work. The refused 1 leaves no
    // digit behind, or the 1987 that follows would be spoiled.
    Seconds(ParentalGateAge::kFirstLockSeconds * 2 - 1);
    Type("1");
    EXPECT_EQ(Gate()->Input(), 0);
    Seconds(1);
    Type("1987");
    Seconds(1.5);
    EXPECT_EQ(result, std::optional<bool>(true));
    // A pass forgets the wrong answers: one slip is free again.
    ASSERT_NE(Show(), nullptr);
    Type("2020");
    Seconds(2);
    Type("1987");
    Seconds(1.5);
    EXPECT_EQ(result, std::optional<bool>(true));
    // The "Canceled" is the back press on the locked gate. It did not clear the count, since the
    // failure after it locked for twice as long.
    EXPECT_EQ(GateEvents(), (std::vector<std::string>{"Fail", "Fail", "Canceled", "Fail", "Pass", "Fail", "Pass"}));
}

TEST_F(ParentalGateAgeTest, BackOrTheCloseButtonCancelsAndLeavesWhatIsUnderItAlone) {
    // A screen lies under the gate so that a back press the gate let through would show as a
    // change of the current screen.
    ScreenManager::SetScreen(ScreenManager::LoadScreen("SettingMenu"));
    Step();
    UIScreen* open = ScreenManager::CurrentScreen();
    ASSERT_NE(open, nullptr);

    ASSERT_NE(Show(), nullptr);
    Back();
    EXPECT_EQ(result, std::optional<bool>(false));
    EXPECT_EQ(Gate(), nullptr);
    EXPECT_EQ(ScreenManager::CurrentScreen(), open) << "that back press was the gate's";

    ASSERT_NE(Show(), nullptr);
    Click(std::string(kGate) + "/Card/CloseButton");
    EXPECT_EQ(result, std::optional<bool>(false));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(GateEvents(), (std::vector<std::string>{"Canceled", "Canceled"}));
    EXPECT_EQ(ScreenManager::CurrentScreen(), open);
}

TEST_F(ParentalGateAgeTest, ADelayedCloseButtonComesOnlyAfterFourSeconds) {
    ASSERT_NE(Show(true), nullptr);
    const std::string close = std::string(kGate) + "/Card/CloseButton";
    // 3.9 s and then 0.6 s more, 4.5 s in all, lie on either side of the four-second delay.
    Seconds(3.9);
    EXPECT_EQ(Find(close), nullptr);
    Seconds(0.6);
    ASSERT_NE(Find(close), nullptr);
    auto* rect = dynamic_cast<engine::RectTransform*>(Find(close)->transform());
    EXPECT_EQ(rect->sizeDelta(), (engine::Vector2{112, 112}));
    // Back works all along: a gate never locks anyone in.
    Back();
    EXPECT_EQ(result, std::optional<bool>(false));
}

TEST_F(ParentalGateAgeTest, WithoutAGateToShowTheWayStaysClosed) {
    // With no gate to create, the caller gets null and its handler still hears "no", so a caller
    // waiting for the answer is neither left hanging nor let through.
    registry->Resources->parentalGateAge = {};
    EXPECT_EQ(Show(), nullptr);
    EXPECT_EQ(result, std::optional<bool>(false));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no parental gate to show"));
}

// The typed gate: checked once as many digits as the answer has are in, as a whole.
TEST_F(ParentalGateAgeTest, TheTypedGateChecksTheWholeAnswer) {
    engine::GameObject* go = engine::GameObject::Create("TypedGate");
    auto* gate = go->AddComponent<ParentalGate>();
    gate->answer = "4213";
    std::vector<bool> results;
    gate->handler = [&](bool passed) { results.push_back(passed); };
    // Only the third digit is wrong, yet nothing is checked until the fourth is in.
    for (char digit : std::string("4223"))
        gate->ButtonPressed(std::string(1, digit));
    EXPECT_TRUE(gate->IsChecking());
    gate->ButtonPressed("9");
    EXPECT_EQ(gate->typed, "4223");
    Seconds(2);
    // A wrong answer empties the typed digits but does not call the handler, so the same gate can
    // then be passed.
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(gate->typed, "");
    for (char digit : std::string("4213"))
        gate->ButtonPressed(std::string(1, digit));
    Seconds(1.2);
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_EQ(GateEvents(), (std::vector<std::string>{"Fail", "Pass"}));
}

// What both gates share: whatever a grown-up or a child does, the handler hears one outcome and
// the gate sends one event for it.
TEST_F(ParentalGateAgeTest, BothGatesTellTheirHandlerOneOutcomeAtMost) {
    // Lets one scenario run over both gates: open starts a new gate with outcome and count
    // cleared, typeRight enters an answer that passes.
    struct Kind {
        const char* what;
        std::function<AnswerGate*()> open;
        std::function<void(AnswerGate*)> typeRight;
    };
    const Kind kinds[] = {
        {"year of birth",
         [this] {
             Show();
             return static_cast<AnswerGate*>(Gate());
         },
         [this](AnswerGate*) { Type("1987"); }},
        {"typed",
         [this] {
             result.reset();
             calls = 0;
             auto* gate = engine::GameObject::Create("TypedGate")->AddComponent<ParentalGate>();
             gate->answer = "4213";
             gate->handler = [this](bool passed) {
                 result = passed;
                 ++calls;
             };
             return static_cast<AnswerGate*>(gate);
         },
         [](AnswerGate* gate) {
             for (char digit : std::string("4213"))
                 static_cast<ParentalGate*>(gate)->ButtonPressed(std::string(1, digit));
         }},
    };
    for (const Kind& g : kinds) {
        SCOPED_TRACE(g.what);
        const std::size_t before = GateEvents().size();
        // Closed twice: one "no".
        AnswerGate* gate = g.open();
        ASSERT_NE(gate, nullptr);
        gate->Exit();
        // The second call comes before any step, so the gate has to remember by itself that it has
        // already answered.
        gate->Exit();
        Step();
        EXPECT_EQ(result, std::optional<bool>(false));
        EXPECT_EQ(calls, 1);
        // Closed while a right answer turns green: the answer stands.
        gate = g.open();
        ASSERT_NE(gate, nullptr);
        g.typeRight(gate);
        Seconds(0.7);
        EXPECT_FALSE(result) << "a right answer shows for 0.5 s before the gate goes";
        // A gate without a label compares the colour with itself, so this tests only a gate that
        // has one.
        EXPECT_EQ(gate->answerText ? gate->answerText->color : gate->rightAnswerColor, gate->rightAnswerColor);
        // The outcome is already decided though not yet told, so closing must neither turn it into
        // a "no" nor send "Canceled".
        gate->Exit();
        Seconds(1);
        EXPECT_EQ(result, std::optional<bool>(true));
        EXPECT_EQ(calls, 1);
        const std::vector<std::string> events = GateEvents();
        EXPECT_EQ(std::vector<std::string>(events.begin() + static_cast<long>(before), events.end()),
                  (std::vector<std::string>{"Canceled", "Pass"}));
    }
}

// A child at the keys: any key, delete too, 3 to 12 frames apart, for ten minutes of the virtual
// clock, one seed a run.
class ParentalGateAgeMashTest : public ParentalGateAgeTest, public ::testing::WithParamInterface<int> {};

TEST_P(ParentalGateAgeMashTest, TenMinutesOfRandomTapsNeverOpenIt) {
    engine::Random random(static_cast<uint64_t>(GetParam()));
    ASSERT_NE(Show(), nullptr);
    // Counted in frames: 10 minutes of 60 seconds at 60 frames a second are 36000.
    constexpr int kTenMinutes = 10 * 60 * 60;
    // Ends early on any outcome, so a gate that opened is reported at once.
    for (int frame = 0; frame < kTenMinutes && !result;) {
        // Gives 0 to 10, where 0 to 9 are the digits and 10 is delete.
        const int key = random.Below(11);
        Type(key == 10 ? "<" : std::string(1, static_cast<char>('0' + key)));
        const int gap = random.Range(3, 13);
        // Makes gap - 1 steps, with the tap counted as the remaining frame: a gap of 3 makes two
        // steps and adds 3.
        for (int i = 1; i < gap; ++i)
            Step();
        frame += gap;
    }
    EXPECT_EQ(result, std::nullopt) << "a child's taps opened the gate";
    const std::vector<std::string> events = GateEvents();
    EXPECT_EQ(std::count(events.begin(), events.end(), "Pass"), 0);
    ASSERT_NE(Gate(), nullptr);
    // The grown-up who comes next waits out the lock at most and gets in at the first try.
    Seconds(ParentalGateAge::kLongestLockSeconds);
    // Nothing is deleted first, so 1987 has to pass whatever digits the taps left typed.
    Type("1987");
    Seconds(1.5);
    EXPECT_EQ(result, std::optional<bool>(true));
}

// The end of the range is excluded, so the seeds are 1 to 5.
INSTANTIATE_TEST_SUITE_P(Seeds, ParentalGateAgeMashTest, ::testing::Range(1, 6));

} // namespace
} // namespace wobo
