/*
 * Checks how a room turns between day and night, how lit lamps brighten the night, and how both
 * survive a save. Visit builds a room with a sky object under its camera, loading starts a short
 * turn to day, and taps on the sky or on lamps then change one shared light. Lamps add their share
 * to a sum held by the day and night, and lamp sprites listen to its light event, as the fixture
 * does to fill events. A test calls Visit before it makes lamps, and Leave before a second Visit
 * that expects saved state.
 */
#include "tests/game/world/WorldTemplateTest.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/data/JsonHelpers.h"
#include "engine/render/Light2D.h"
#include "game/catalogue/daynight/IODayNight.h"
#include "game/catalogue/daynight/IOLightTap.h"
#include "game/catalogue/daynight/SimpleLight.h"
#include "game/core/audio/SoundManager.h"
#include "game/core/storage/StorageManager.h"
#include "tests/engine/audio/WavBytes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace wobo::test {
namespace {

constexpr const char* kRoomFile = "premade_rooms/Den.json";
const engine::Color kDay = engine::Color::white();
const engine::Color kNight{0.2f, 0.3f, 0.5f, 1.0f};
const engine::Color kBgDay{0.6f, 0.8f, 1.0f, 1.0f};
const engine::Color kBgNight{0.1f, 0.1f, 0.3f, 1.0f};
constexpr float kLamp = 0.25f;

// Compares the four channels one by one within 1e-4, because blended floats need not match to the
// last bit.
void ExpectColour(engine::Color actual, engine::Color expected, const char* what) {
    EXPECT_NEAR(actual.r, expected.r, 1e-4f) << what;
    EXPECT_NEAR(actual.g, expected.g, 1e-4f) << what;
    EXPECT_NEAR(actual.b, expected.b, 1e-4f) << what;
    EXPECT_NEAR(actual.a, expected.a, 1e-4f) << what;
}

// Blends from the night colour at k = 0 to the day colour at k = 1, with alpha held at 1. For k =
// 0.5 red is 0.2 + (1.0 - 0.2) * 0.5 = 0.6. The lamp tests pass in the result of
// GetExponentialCurveY.
engine::Color Lifted(float k) {
    return {kNight.r + (kDay.r - kNight.r) * k, kNight.g + (kDay.g - kNight.g) * k, kNight.b + (kDay.b - kNight.b) * k, 1};
}

// A room 18 wide with a day and night under its camera (its own light and a disc animator with the two
// turns), lamps made from a template with one lamp sprite, and a sound table with the switch's click.
class DayNightTest : public WorldTemplateTest {
protected:
    // The blend value 0.9 is how strongly a lit sprite glows in full night. The lamp test writes
    // the same number into its expected glow, so the two have to change together.
    std::vector<TemplateDef> Templates() override {
        return {{"Lamp", "IOLightTap", {1, 1}, {{"illuminateValue", kLamp}, {"tapSound", "click"}},
                 engine::Json::array({{{"type", "SpriteRenderer"}},
                                      {{"type", "SimpleLight"},
                                       {"fields", {{"onStateColor", "FFCC66FF"}, {"onStateBlendValue", 0.9}}}}})}};
    }
    // The table ties the name click, which the lamp template gives as its tapSound, to the wave
    // file beside it. The string is built from an iterator range so that zero bytes in the wave
    // data are kept; a C string would end at the first one.
    std::vector<std::pair<std::string, std::string>> ExtraFiles() override {
        std::vector<uint8_t> bytes = engine::test::MakeWav(engine::test::WavFormat{}, 441);
        engine::Json rows = engine::Json::array({{{"clipName", "click"}, {"clipPath", "Sfx/click.wav"}}});
        engine::Json table = {{"type", "SoundDataScriptable"}, {"fields", {{"soundData", rows}}}};
        return {{"SoundTable.asset.json", engine::DumpJson(table)}, {"Sfx/click.wav", std::string(bytes.begin(), bytes.end())}};
    }

    // The base set-up has to run first, because the sound table is looked up below in guids by its
    // file name.
    void SetUp() override {
        WorldTemplateTest::SetUp();
        backend = &engine::Audio::UseNullBackend();
        engine::AudioListener::SetVolume(1.0f);
        engine::GameObject* go = engine::GameObject::Create("SoundManager");
        // Switched off so that the source starts nothing by itself and the play log holds what the
        // tests cause.
        go->AddComponent<engine::AudioSource>()->playOnAwake = false;
        sound = go->AddComponent<SoundManager>();
        sound->soundDataScriptable = DataAssetRef<SoundDataScriptable>(guids.at("SoundTable.asset.json"));
    }

    // The room made afresh, as a visit makes it; with or without its day and night.
    void Visit(bool withDayNight = true, bool load = true) {
        MakeRoom(18.0f);
        dayNight = nullptr;
        if (withDayNight) {
            engine::GameObject* sky = engine::GameObject::CreateChild("DayNight", camera->transform());
            sky->AddComponent<engine::BoxCollider2D>()->size = {1.5f, 1.5f};
            light = sky->AddComponent<engine::Light2D>();
            engine::Animator* animator = sky->AddComponent<engine::Animator>();
            const engine::Json turn = {{"duration", 1.0}, {"curves", engine::Json::array()}};
            // Both clips last one second and move no curves, so the animator gives the tests a
            // state to ask for rather than a picture. It starts in NightToDay, so finding
            // DayToNight after a restore shows that the restore switched it.
            animator->LoadController({{"clips", {{"DayToNight", turn}, {"NightToDay", turn}}},
                                      {"layers", {{{"name", "Base"}, {"defaultState", "NightToDay"},
                                                   {"states", {{{"name", "DayToNight"}, {"clip", "DayToNight"}},
                                                               {{"name", "NightToDay"}, {"clip", "NightToDay"}}}}}}}});
            dayNight = sky->AddComponent<IODayNight>();
            dayNight->BgDayColor = kBgDay;
            dayNight->BgNightColor = kBgNight;
            dayNight->dayTimeLightColor = kDay;
            dayNight->NightTimeLightColor = kNight;
            // Added before the room is set up and loaded, so events also holds the first turn to
            // day. A test that wants to look at a single turn has to clear it.
            dayNight->OnUpdatingGlobalLightEvent.Add([this](int state, float t) { events.push_back({state, t}); });
            // The room looks for its day and night under its camera when it is set up.
            room->SetUp();
        }
        room->SetAudio(sound);
        if (load)
            Load();
    }
    // Five steps outlast the short first turn, so most tests begin in settled daylight. Tests
    // about that first turn pass load = false and call LoadRoom themselves without stepping.
    void Load() {
        LoadRoom({{"sceneId", "premade_rooms/Den"}, {"playMode", true}});
        Step(5);
    }
    // The unload routine gets its step while the room's objects still exist, since they are what
    // goes into the room file. The root is destroyed after that, and the last step lets the
    // destruction take effect.
    void Leave() {
        room->StartRoutine(room->OnSceneUnload());
        Step();
        engine::Destroy(root);
        Step();
    }
    // Seventy steps outlast the one-second turn. A test that needs the middle of a turn takes
    // fewer, such as the 2 + 20 of the first test.
    void RunTransition() { Step(70); }
    // Matches by substring, so a play counts whether it is logged as click or as Sfx/click.wav.
    // The count runs on over a whole test, so compare it with an earlier count after a second
    // visit.
    size_t Clicks() {
        size_t n = 0;
        for (const auto& play : backend->Plays())
            n += play.clip.find("click") != std::string::npos ? 1 : 0;
        return n;
    }

    IOLightTap* Lamp(engine::Vector3 at) { return Make<IOLightTap>("Lamp", at); }

    engine::NullAudioBackend* backend = nullptr;
    SoundManager* sound = nullptr;
    engine::Light2D* light = nullptr;
    IODayNight* dayNight = nullptr;
    // One entry per light update: the state, which is 0 once night has come, and t, the light's
    // place between night and day.
    std::vector<std::pair<int, float>> events;
};

TEST_F(DayNightTest, ARoomTurnsToDayAtOnceAndATapTurnsItToNightInOneSecondAndBack) {
    Visit();
    ASSERT_TRUE(room->Part<IODayNight>() == dayNight);
    EXPECT_TRUE(dayNight->IsDay()) << "a room without a saved phase shows day";
    ExpectColour(light->color, kDay, "the day light");
    ExpectColour(camera->backgroundColor, kBgDay, "the day sky");
    // Neither phase has the number -1, so finding it still there in mid-turn shows that the mode
    // event waits for the end.
    int ended = -1;
    dayNight->OnModeChanged.Add([&ended](int state) { ended = state; });

    ASSERT_TRUE(dayNight->OnTap({0, 4}, 0));
    Step(2);
    EXPECT_FALSE(dayNight->OnTap({0, 4}, 0)) << "a tap during a tapped turn is refused";
    Step(20);
    EXPECT_EQ(ended, -1) << "one second is not over";
    EXPECT_GT(light->color.r, kNight.r);
    EXPECT_LT(light->color.r, kDay.r);
    RunTransition();
    EXPECT_EQ(ended, 0);
    EXPECT_FALSE(dayNight->IsDay());
    ExpectColour(light->color, kNight, "the night light with no lamp lit");
    ExpectColour(camera->backgroundColor, kBgNight, "the night sky");
    EXPECT_EQ(events.back().first, 0);
    EXPECT_NEAR(events.back().second, 0.0f, 1e-4f) << "t is 0 at the night colour";

    ASSERT_TRUE(dayNight->OnTap({0, 4}, 0)) << "once the turn is over the next tap is taken";
    RunTransition();
    EXPECT_TRUE(dayNight->IsDay());
    EXPECT_NEAR(events.back().second, 1.0f, 1e-4f) << "t is 1 at the day colour";
}

TEST_F(DayNightTest, ATapDuringTheFirstTurnToDayStopsItInsteadOfFightingIt) {
    Visit(true, false);
    LoadRoom({{"sceneId", "premade_rooms/Den"}, {"playMode", true}});
    // The entity is set up with the room, which starts its twentieth-of-a-second turn to day.
    ASSERT_TRUE(dayNight->IsTransitionRunning());
    ASSERT_TRUE(dayNight->OnTap({0, 4}, 0));
    // Drops what the first turn has recorded so far, as its t climbs towards 1 and would spoil the
    // check that t does not rise.
    events.clear();
    RunTransition();
    ASSERT_FALSE(events.empty());
    // One turn, to night: the light only falls, frame after frame.
    for (size_t i = 1; i < events.size(); ++i)
        EXPECT_LE(events[i].second, events[i - 1].second + 1e-6f) << "frame " << i;
    EXPECT_FALSE(dayNight->IsDay());
    ExpectColour(light->color, kNight, "the night light");
}

TEST_F(DayNightTest, ARestoreDuringTheFirstTurnToDayIsNotOverwrittenByIt) {
    Visit(true, false);
    LoadRoom({{"sceneId", "premade_rooms/Den"}, {"playMode", true}});
    ASSERT_TRUE(dayNight->IsTransitionRunning());
    // The colour differs on purpose from the white of kDay: if the first turn went on after the
    // restore, ten steps would bring the light to white. It is stored as a string that itself
    // holds JSON, not as a nested object.
    const engine::Json saved = {{"state", 1}, {"illumination", 0.0}, {"GlobalLightColor", R"({"r":0.7,"g":0.6,"b":0.5,"a":1})"}};
    dayNight->FromJSON(&saved);
    Step(10);
    ExpectColour(light->color, {0.7f, 0.6f, 0.5f, 1.0f}, "the restored light");
}

TEST_F(DayNightTest, ALampBrightensTheRoomOnlyAtNightAndTheNightItFallsTo) {
    Visit();
    IOLightTap* first = Lamp({-3, -3, 0});
    IOLightTap* second = Lamp({3, -3, 0});
    ASSERT_TRUE(first->OnTap({-3, -3}, 0));
    EXPECT_TRUE(first->IsOn());
    ExpectColour(light->color, kDay, "a lamp by day changes no light");
    // The lamp's share enters the sum by day too, although the light stays as it is. That is how
    // the later nightfall ends at the lifted colour without another tap on the lamp.
    EXPECT_NEAR(dayNight->illuminateValue, kLamp, 1e-5f);
    SimpleLight* sprite = first->lights.at(0).Get();
    EXPECT_EQ(sprite->lightState, LightState::ONN);
    // The glow is 0.9 + (0.2 - 0.9) * t, with t the light's place between night and day. Daylight
    // has t = 1 and gives 0.2; a night with no lamp has t = 0 and would give 0.9.
    EXPECT_NEAR(sprite->currValue, 0.2f, 1e-5f) << "by day a lit lamp is faint";
    ExpectColour(sprite->currColor, engine::Color::white(), "and white");

    ASSERT_TRUE(dayNight->OnTap({0, 4}, 0));
    RunTransition();
    // The curve is applied to the sum of the lamps, not to each one. Two lamps give its value at
    // 0.25 + 0.25 = 0.5, which need not be twice its value at 0.25.
    const float oneLamp = IODayNight::GetExponentialCurveY(kLamp);
    ExpectColour(light->color, Lifted(oneLamp), "night falls to the lifted colour");
    // The lit look follows the light, which the lamp itself has lifted a little above the night's.
    EXPECT_NEAR(sprite->currValue, 0.9f + (0.2f - 0.9f) * oneLamp, 1e-4f) << "at night the lamp glows strongly";

    ASSERT_TRUE(second->OnTap({3, -3}, 0));
    ExpectColour(light->color, Lifted(IODayNight::GetExponentialCurveY(2 * kLamp)), "a second lamp at once");
    ASSERT_TRUE(second->OnTap({3, -3}, 0));
    ASSERT_TRUE(first->OnTap({-3, -3}, 0));
    ExpectColour(light->color, kNight, "both off: the plain night");
    // Both lamps have taken their share back, so the sum is 0 here and would become -1 without a
    // lower bound.
    dayNight->IlluminateScene(-1.0f);
    EXPECT_EQ(dayNight->illuminateValue, 0.0f) << "never below 0";
}

// The night and two lamps switched on come back on the next visit through the room file: the saved
// light, the night sky and the disc's night, and the lamps add nothing a second time. Starting and
// restoring click no switch.
TEST_F(DayNightTest, TheNightAndItsLampsComeBackThroughTheRoomFileWithoutAClick) {
    Visit();
    IOLightTap* first = Lamp({-3, -3, 0});
    IOLightTap* second = Lamp({3, -3, 0});
    // This lamp stays off, so the restore has to tell two lit lamps from an unlit one.
    Lamp({5, -3, 0});
    EXPECT_EQ(Clicks(), 0u) << "a lamp's start is silent";
    ASSERT_TRUE(dayNight->OnTap({0, 4}, 0));
    RunTransition();
    first->OnTap({-3, -3}, 0);
    second->OnTap({3, -3}, 0);
    EXPECT_EQ(Clicks(), 2u) << "a child's switching clicks";
    const engine::Color night = light->color;
    Leave();

    const std::optional<std::string> text = StorageManager::ReadNow(kRoomFile);
    ASSERT_TRUE(text);
    // Text that does not parse becomes a null Json, in which contains finds nothing, so the next
    // check fails and prints the text.
    const engine::Json file = engine::ParseJson(*text).value_or(engine::Json());
    ASSERT_TRUE(file.contains("DayNightData")) << *text;
    EXPECT_EQ(file["DayNightData"]["state"], 0);
    EXPECT_NEAR(file["DayNightData"]["illumination"].get<float>(), 2 * kLamp, 1e-5f);

    Visit();
    const size_t clicks = Clicks();
    EXPECT_FALSE(dayNight->IsDay());
    ExpectColour(light->color, night, "the saved light");
    ExpectColour(camera->backgroundColor, kBgNight, "the night sky");
    EXPECT_TRUE(dayNight->GetComponent<engine::Animator>()->IsInState(IODayNight::kDayToNight));
    // Had each lit lamp added its 0.25 again while being restored, the sum would be 1.0 instead of
    // the saved 0.5.
    EXPECT_NEAR(dayNight->illuminateValue, 2 * kLamp, 1e-5f) << "the lamps add nothing again";
    int lit = 0;
    for (IOLightTap* lamp : root->GetComponentsInChildren<IOLightTap>()) {
        lit += lamp->IsOn() ? 1 : 0;
        for (const engine::Ref<SimpleLight>& sprite : lamp->lights)
            EXPECT_EQ(sprite->lightState, lamp->IsOn() ? LightState::ONN : LightState::OFF);
    }
    EXPECT_EQ(lit, 2);
    Step(10);
    EXPECT_EQ(Clicks(), clicks) << "a restore clicks no switch";
}

TEST_F(DayNightTest, ALampGoneOtherThanThroughTheDustbinTakesItsLightWithIt) {
    Visit();
    IOLightTap* lamp = Lamp({-3, -3, 0});
    ASSERT_TRUE(lamp->OnTap({-3, -3}, 0));
    ASSERT_NEAR(dayNight->illuminateValue, kLamp, 1e-5f);
    // The lamp is destroyed while lit, without a tap to switch it off first. Its share has to
    // leave the sum all the same, or the room would save light from a lamp it no longer has.
    engine::Destroy(lamp->gameObject());
    Step();
    EXPECT_NEAR(dayNight->illuminateValue, 0.0f, 1e-5f);
    EXPECT_NEAR(dayNight->ToJSON(nullptr)["illumination"].get<float>(), 0.0f, 1e-5f);
}

TEST_F(DayNightTest, LampsInARoomWithoutDayAndNightSwitchAndFollowNoLight) {
    // With no day and night the room part is null, so switching on, setting up the sprite and
    // being destroyed each have to work without one.
    Visit(false);
    ASSERT_EQ(room->Part<IODayNight>(), nullptr);
    IOLightTap* lamp = Lamp({-3, -3, 0});
    ASSERT_TRUE(lamp->OnTap({-3, -3}, 0));
    EXPECT_TRUE(lamp->IsOn());
    EXPECT_EQ(lamp->lights.at(0)->lightState, LightState::ONN);
    engine::Destroy(lamp->gameObject());
    Step();
}

TEST_F(DayNightTest, ALampSpriteSetUpAgainListensOnceAndNotAfterItIsGone) {
    Visit();
    // The fixture listens to this event as well, so the count is compared with its value before
    // the lamp and not with a fixed number.
    const int before = dayNight->OnUpdatingGlobalLightEvent.Count();
    IOLightTap* lamp = Lamp({-3, -3, 0});
    SimpleLight* sprite = lamp->lights.at(0).Get();
    sprite->TurnOffLight();
    // Init run twice in a row has to leave one listener. A second entry would update the sprite
    // twice and could stay behind when it goes.
    sprite->Init(room);
    sprite->Init(room);
    EXPECT_EQ(dayNight->OnUpdatingGlobalLightEvent.Count(), before + 1);
    engine::Destroy(lamp->gameObject());
    Step();
    EXPECT_EQ(dayNight->OnUpdatingGlobalLightEvent.Count(), before);
    // A whole turn fires the event over and over, which would call into the destroyed sprite if
    // its listener were still there.
    ASSERT_TRUE(dayNight->OnTap({0, 4}, 0));
    RunTransition();
}

} // namespace
} // namespace wobo::test
