/*
 * Checks the line-based scripts that drive the engine, first as text and then as a run. The parse
 * tests hand text or a path to ScenarioScript and look at the commands and errors it collects,
 * with no engine started. The run tests go through Play(), which parses a script and runs it on a
 * headless engine holding the scene "First" with the objects A and B. Pointer events that reach
 * the game land in gSeen stamped with their frame, so the tests can check when input arrived as
 * well as what arrived. Return codes, the error stream and the frame count show where a run
 * stopped.
 */
#include "app/ScenarioScript.h"
#include "engine/render/Image.h"

#include "engine/object/StateHash.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/platform/Engine.h"
#include "engine/render/Camera.h"
#include "tests/engine/data/TempFolder.h"
#include "tests/engine/platform/HeadlessEngine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace wobo {
namespace {

using engine::PointerEvent;
using engine::PointerPhase;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Kind = ScriptCommand::Kind;

TEST(ScenarioScriptParseTest, ReadsEveryCommandWithItsArguments) {
    // The layout varies on purpose: a comment, an empty line, a CRLF ending, spaces around a
    // command, and a last line with no newline. None of these may change the commands read.
    ScenarioScript script = ScenarioScript::Parse("# a comment\n"
                                                  "\n"
                                                  "frames 10\r\n"
                                                  "  seconds 1.5  \n"
                                                  "down 2 10 20.5\n"
                                                  "move 2 11 21\n"
                                                  "up 2 12 22\n"
                                                  "tap 640 360\n"
                                                  "drag 0 0 100 -50 4\n"
                                                  "back\n"
                                                  "pause\n"
                                                  "resume\n"
                                                  "click Canvas/Back Button\n"
                                                  "screenshot shots/home.png\n"
                                                  "dump out/scenes.json\n"
                                                  "expect-scene Town Map\n"
                                                  "set-time 2026-03-04T05:06:07\n"
                                                  "quit",
                                                  "s.txt");
    ASSERT_TRUE(script.ok()) << script.errors().front();
    const auto& c = script.commands();
    // Asserted rather than expected, because the lines below index up to c[15]. The comment and
    // the empty line yield no command, which leaves 16 from 18 lines.
    ASSERT_EQ(c.size(), 16u);
    EXPECT_EQ(c[0].kind, Kind::Frames);
    EXPECT_EQ(c[0].count, 10);
    EXPECT_EQ(c[0].line, 3);
    EXPECT_EQ(c[1].seconds, 1.5);
    EXPECT_EQ(c[2].kind, Kind::Down);
    // The count field depends on the kind: the number of frames for frames, the pointer's id for
    // down, and the number of steps for drag.
    EXPECT_EQ(c[2].count, 2);
    EXPECT_EQ(c[2].from, engine::Vector2(10, 20.5f));
    EXPECT_EQ(c[6].from, engine::Vector2(0, 0));
    EXPECT_EQ(c[6].to, engine::Vector2(100, -50));
    EXPECT_EQ(c[6].count, 4);
    EXPECT_EQ(c[10].text, "Canvas/Back Button") << "names are the rest of the line";
    EXPECT_EQ(c[11].text, "shots/home.png");
    EXPECT_EQ(c[13].text, "Town Map");
    EXPECT_EQ(c[14].time.ToIsoString(), "2026-03-04T05:06:07");
    EXPECT_EQ(c[15].kind, Kind::Quit);
    EXPECT_EQ(c[15].line, 18);
}

// Each reason is matched as a substring, so an entry may give just the telling part of a message.
// Some entries mark limits that are easy to loosen by accident: command names are case sensitive,
// a # after a command is an argument and not a comment ("frames 10 # settle" has three), and a
// state hash has no 0x prefix and at most 16 hex digits.
TEST(ScenarioScriptParseTest, EveryBadLineIsReportedWithItsFileAndLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"jump 3", "unknown command \"jump\""},
        {"Frames 3", "unknown command \"Frames\""},
        {"frames", "frames takes 1 argument, got 0"},
        {"frames 1 2", "frames takes 1 argument, got 2"},
        {"frames ten", "N must be a whole number"},
        {"frames -1", "N must be a whole number"},
        {"frames 2.5", "N must be a whole number"},
        {"frames 99999999999", "N must be a whole number"},
        {"frames 10 # settle", "frames takes 1 argument, got 3"},
        {"seconds -1", "S must be a number of seconds"},
        {"seconds nan", "S must be a number of seconds"},
        {"down 1 2", "down takes 3 arguments, got 2"},
        {"down x 2 3", "ID must be a whole number"},
        {"move 0 inf 3", "\"inf\" is not a screen coordinate"},
        {"tap 1", "tap takes 2 arguments"},
        {"drag 0 0 1 1 0", "STEPS must be a whole number from 1"},
        {"back now", "back takes 0 arguments, got 1"},
        {"click", "click needs an argument"},
        {"click   ", "click needs an argument"},
        {"screenshot home.jpg", "must end in .png"},
        {"dump ../../etc/x.json", "leaves the data folder"},
        {"dump /tmp/out.json", "leaves the data folder"},
        {"screenshot /dev/full.png", "leaves the data folder"},
        {"set-time 2026-02-30T00:00:00", "is not a date-time"},
        {"set-time tomorrow", "is not a date-time"},
        {"quit now", "quit takes 0 arguments"},
        {"expect-position 1 Room/Cup", "expect-position needs 3 arguments"},
        {"expect-position 1 up Room/Cup", "X and Y must be numbers"},
        {"expect-count two Room/Cup", "N"},
        {"expect-count 1", "expect-count needs 2 arguments"},
        {"expect-file analytics.jsonl", "expect-file needs 2 arguments"},
        {"expect-file ../settings.json x", "leaves the data folder"},
        {"expect-peak-memory", "expect-peak-memory takes 1 argument, got 0"},
        {"expect-peak-memory lots", "MB must be a whole number"},
        {"expect-peak-memory 0", "MB must be a whole number from 1"},
        {"expect-hash", "expect-hash takes 1 argument, got 0"},
        {"expect-hash 12 34", "expect-hash takes 1 argument, got 2"},
        {"expect-hash 0x12ab", "is not a state hash"},
        {"expect-hash 12ag", "is not a state hash"},
        {"expect-hash -1", "is not a state hash"},
        {"expect-hash 0123456789abcdef0", "is not a state hash"},
        {"queue-down 1 2", "queue-down takes 3 arguments, got 2"},
        {"queue-up x 1 2", "ID must be a whole number"},
        {"queue-back 1", "queue-back takes 0 arguments, got 1"},
    };
    for (const auto& [line, reason] : cases) {
        ScenarioScript script = ScenarioScript::Parse(std::string("frames 1\n") + line + "\n", "bad.txt");
        ASSERT_EQ(script.errors().size(), 1u) << line;
        EXPECT_THAT(script.errors()[0], HasSubstr("bad.txt:2: ")) << line;
        EXPECT_THAT(script.errors()[0], HasSubstr(reason)) << line;
    }
    ScenarioScript many = ScenarioScript::Parse("frames x\nframes 1\nfly\n", "many.txt");
    EXPECT_THAT(many.errors(), ElementsAre(HasSubstr("many.txt:1:"), HasSubstr("many.txt:3:")));
}

TEST(ScenarioScriptParseTest, AnUnreadableFileIsOneError) {
    ScenarioScript script = ScenarioScript::Load("/nonexistent/script.txt");
    EXPECT_THAT(script.errors(), ElementsAre("/nonexistent/script.txt: cannot read the script"));
}

// The kind of file has to be settled before its content is read: /dev/zero never ends, so a plain
// read to the end of the file would not return.
TEST(ScenarioScriptParseTest, OnlyARegularFileOfScriptSizeIsRead) {
    engine::test::TempFolder temp;
    std::filesystem::create_directories(temp / "scripts");
    // One byte over the limit. Newlines alone would parse as an empty script, so the size is the
    // one thing that can be refused here.
    engine::test::WriteRawFile(temp / "huge.txt", std::string(ScenarioScript::kMaxBytes + 1, '\n'));
    // "frames 1\n" is 9 bytes, which brings the file to exactly kMaxBytes. The command stands at
    // the very end, so a read that stopped early would lose it and the count below would be 0.
    engine::test::WriteRawFile(temp / "full.txt", std::string(ScenarioScript::kMaxBytes - 9, '\n') + "frames 1\n");
    const std::pair<std::string, const char*> refused[] = {
        {temp / "scripts", "is not a script file (a regular file)"},
        {"/dev/zero", "is not a script file (a regular file)"},
        {temp / "huge.txt", "is larger than a script can be (4 MB)"},
    };
    for (const auto& [path, reason] : refused) {
        SCOPED_TRACE(path);
        ScenarioScript script = ScenarioScript::Load(path);
        ASSERT_EQ(script.errors().size(), 1u);
        EXPECT_THAT(script.errors()[0], HasSubstr(path + ": " + reason));
        EXPECT_TRUE(script.commands().empty());
    }
    ScenarioScript full = ScenarioScript::Load(temp / "full.txt");
    EXPECT_TRUE(full.ok());
    EXPECT_EQ(full.commands().size(), 1u) << "a script just under the bound is read whole";
}

// Pointer events as "frame phase id x,y". It is global because the receiver set in SetUp()
// captures nothing; it has to be cleared before each use, or events of an earlier run would be
// compared too.
std::vector<std::string> gSeen;

// Starts each test with the scene "First" loaded, no frame stepped and an empty gSeen. Frame
// numbers in the expectations therefore count from the first frame the script steps.
class ScenarioRunTest : public engine::test::HeadlessEngine {
protected:
    void SetUp() override {
        gSeen.clear();
        // Written before the base class sets up the engine, so that the scene is there to be
        // loaded afterwards.
        WriteBundle("core", {{"First.scene.json", SceneText("First", {"A", "B"})}});
        HeadlessEngine::SetUp();
        ASSERT_NE(engine().scenes().LoadScene("First"), nullptr);
        // The frame number is read when the event is delivered, not when it was queued; the tests
        // of queued input rely on that. Coordinates are cut to whole numbers, so scripts here use
        // positions that are whole on screen.
        engine::Input::SetReceiver([](const PointerEvent& e) {
            const char* phase = e.phase == PointerPhase::Down ? "down" : e.phase == PointerPhase::Move ? "move" : "up";
            gSeen.push_back(std::to_string(engine::Time::frameCount()) + " " + phase + " " +
                            std::to_string(e.pointerId) + " " + std::to_string(static_cast<int>(e.position.x)) + "," +
                            std::to_string(static_cast<int>(e.position.y)));
        });
    }
    // Returns what Run() returns: 0 for a script that went through, 1 for one that was refused or
    // failed. The streams are emptied first, so a check on them sees the latest run alone. The
    // engine is not restarted: frame count and world carry over between calls, and the end of a
    // run quits the engine. Tests that play several scripts on one engine use commands that need
    // no further frames.
    int Play(const std::string& text) {
        out.str("");
        err.str("");
        return ScenarioScript::Parse(text, "play.txt").Run(engine(), out, err);
    }
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(ScenarioRunTest, PointerCommandsStepAFrameForEachEvent) {
    // Down, move and up take frames 1 to 3, the tap takes 4 and 5, and the drag takes 6 to 11: a
    // press, four moves and a release. Each move covers a quarter of the way, (40, 20) / 4 = (10,
    // 5), so the last one is already at the end point before the release.
    EXPECT_EQ(Play("down 3 10 20\nmove 3 15 25\nup 3 20 30\ntap 7 8\ndrag 0 0 40 20 4\nframes 2\n"), 0);
    EXPECT_THAT(gSeen, ElementsAre("1 down 3 10,20", "2 move 3 15,25", "3 up 3 20,30", "4 down 0 7,8", "5 up 0 7,8",
                                   "6 down 0 0,0", "7 move 0 10,5", "8 move 0 20,10", "9 move 0 30,15",
                                   "10 move 0 40,20", "11 up 0 40,20"));
    // 11 frames with an event and the 2 of "frames 2".
    EXPECT_EQ(engine::Time::frameCount(), 13);
    EXPECT_TRUE(engine().hasQuit()) << "the end of the script quits";
}

TEST_F(ScenarioRunTest, QueuedInputGoesToTheNextFrameThatIsStepped) {
    // The queue- commands step nothing, while a plain "up" queues its event and then steps. So the
    // first three events share frame 1, and what is queued after it waits for the frame that
    // "frames 1" steps.
    EXPECT_EQ(Play("queue-down 1 5 5\nqueue-move 1 6 6\nup 1 7 7\nqueue-back\nqueue-up 2 1 1\nframes 1\n"), 0);
    EXPECT_THAT(gSeen, ElementsAre("1 down 1 5,5", "1 move 1 6,6", "1 up 1 7,7", "2 up 2 1,1"));
    EXPECT_EQ(engine::Time::frameCount(), 2);
}

TEST_F(ScenarioRunTest, ExpectHashComparesTheWorldsStateHash) {
    struct Case {
        std::string script; // HASH: the state's hash, OTHER: another
        int result;
        std::string reason;
    };
    // UPPER shows that the case of the hex digits does not matter. The "frames 5" after the wrong
    // hash must not run, which the frame count at the end of the loop checks.
    const Case cases[] = {
        {"expect-hash HASH\nexpect-hash UPPER\n", 0, ""},
        {"expect-hash OTHER\nframes 5\n", 1, "play.txt:1: expect-hash: expected the state hash OTHER, but it is HASH"},
        // The game's own quit: the hash right after it is the state it quit in.
        {"frames 1\nexpect-hash OTHER\n", 1, "play.txt:2: expect-hash: expected the state hash OTHER, but it is HASH"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        // Every case needs an engine that has not quit and a frame count of 0, and the run before
        // leaves neither.
        RestartEngine();
        ASSERT_NE(engine().scenes().LoadScene("First"), nullptr);
        // Quit before the script starts, so that its "frames 1" is the frame in which the quit
        // takes effect. The count of 1 expected below shows that this frame is still stepped.
        if (c.script.starts_with("frames 1"))
            engine().application().Quit();
        // Taken before the run and expected to hold after it: the case that steps a frame must
        // still report this same hash.
        const std::string hash = engine::StateHash::ToHex(engine::StateHash::Of(engine().world()));
        std::string upper = hash;
        for (char& ch : upper)
            ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        std::string other = hash;
        // Changes the last of the 16 digits alone, so a comparison that stopped short of the end
        // would wrongly pass.
        other[15] = other[15] == '0' ? '1' : '0';
        // Puts the real hashes in place of the keywords, in scripts and reasons alike. Each
        // keyword is replaced until none is left; this ends because hex digits cannot spell UPPER,
        // OTHER or HASH.
        auto fill = [&](std::string text) {
            for (const auto& [key, value] : {std::pair{"UPPER", upper}, {"OTHER", other}, {"HASH", hash}})
                for (size_t at; (at = text.find(key)) != std::string::npos;)
                    text.replace(at, std::string_view(key).size(), value);
            return text;
        };
        EXPECT_EQ(Play(fill(c.script)), c.result);
        // HasSubstr("") matches any text, so the case with no reason needs this check that nothing
        // was printed.
        EXPECT_EQ(err.str().empty(), c.reason.empty()) << err.str();
        EXPECT_THAT(err.str(), HasSubstr(fill(c.reason)));
        EXPECT_EQ(engine::Time::frameCount(), c.script.starts_with("frames 1") ? 1 : 0) << "nothing after a failure";
    }
}

TEST_F(ScenarioRunTest, TimeCommandsStepWholeFramesAndSetTheClock) {
    EXPECT_EQ(Play("seconds 2\nset-time 2027-06-01T08:30:00\nseconds 0.5\nseconds 0.001\n"), 0);
    // At 60 frames a second, 2 s are 120 frames and 0.5 s are 30. 0.001 s is a small part of one
    // frame but still steps one.
    EXPECT_EQ(engine::Time::frameCount(), 120 + 30 + 1);
    // The 31 frames after set-time last a little over half a second, too short to show in a text
    // of whole seconds.
    EXPECT_EQ(engine::Time::Now().ToIsoString(), "2027-06-01T08:30:00");
}

TEST_F(ScenarioRunTest, BackPauseAndResumeReachTheGame) {
    std::vector<bool> pauses;
    engine::Application::pauseChanged().Add([&](bool p) { pauses.push_back(p); });
    // Gives the settings a value to save, so that settings.json can be looked for once the run is
    // over.
    engine().settings().SetInt("k", 1);
    EXPECT_EQ(Play("pause\nresume\nback\n"), 0);
    EXPECT_THAT(pauses, ElementsAre(true, false));
    // Pause and resume act between frames and step none; the single frame belongs to back.
    EXPECT_EQ(engine::Time::frameCount(), 1);
    EXPECT_TRUE(engine::test::ReadRawFile(dataDir() + "/settings.json").has_value());
}

// Keeps whatever the keyboard typed, frame by frame.
class TypedText : public engine::Component {
public:
    // Frames without typed text leave no entry, so text that stayed on for a second frame would
    // show up as an extra one.
    void Update() override {
        if (!engine::Input::inputString().empty())
            frames.push_back(std::to_string(engine::Time::frameCount()) + " " + engine::Input::inputString());
    }
    std::vector<std::string> frames;
};

TEST_F(ScenarioRunTest, TypeHandsTheRestOfTheLineToTheKeyboardForOneFrame) {
    auto* typed = engine::GameObject::Create("Keyboard")->AddComponent<TypedText>();
    // The first type steps frame 1, "frames 2" steps 2 and 3, and the second type steps frame 4.
    // The two spaces inside the text must survive, so the line may not be split into words and
    // joined again.
    EXPECT_EQ(Play("type Hello,  little world!\nframes 2\ntype 1987\n"), 0);
    EXPECT_THAT(typed->frames, ElementsAre("1 Hello,  little world!", "4 1987"));
}

TEST_F(ScenarioRunTest, AFailedExpectationStopsTheRunWithItsReason) {
    EXPECT_EQ(Play("expect-scene First\nframes 2\nexpect-scene Home\nframes 50\n"), 1);
    EXPECT_THAT(err.str(), HasSubstr("play.txt:3: expect-scene: expected the active scene to be \"Home\", but it is "
                                     "\"First\""));
    EXPECT_EQ(engine::Time::frameCount(), 2) << "nothing after the failure runs";
}

TEST_F(ScenarioRunTest, QuitEndsTheScriptThere) {
    EXPECT_EQ(Play("frames 1\nquit\nframes 10\n"), 0);
    EXPECT_EQ(engine::Time::frameCount(), 1);
    EXPECT_TRUE(engine().hasQuit());
}

TEST_F(ScenarioRunTest, DumpWritesTheScenesIntoTheDataFolder) {
    EXPECT_EQ(Play("frames 1\ndump out/scenes.json\n"), 0);
    // A missing file becomes empty text, which does not parse, so the assertion below covers both
    // a dump that was not written and one that is not JSON.
    auto dump = engine::ParseJson(engine::test::ReadRawFile(dataDir() + "/out/scenes.json").value_or(""));
    ASSERT_TRUE(dump.has_value()) << out.str() << err.str();
    EXPECT_EQ((*dump)["activeScene"], "First");
    // Worked out from the world after the run; the file and the printed message must both carry
    // this same value, so that a dump can be matched to an expect-hash line.
    const std::string hash = engine::StateHash::ToHex(engine::StateHash::Of(engine().world()));
    EXPECT_EQ((*dump)["stateHash"], hash);
    EXPECT_THAT(out.str(), HasSubstr("dump: wrote " + dataDir() + "/out/scenes.json (state hash " + hash + ")"));
}

TEST_F(ScenarioRunTest, AScreenshotIsAPictureOfTheScreenInsideTheDataFolder) {
    EXPECT_EQ(Play("frames 1\nscreenshot shots/first.png\n"), 0) << err.str();
    std::optional<engine::Image> shot = engine::Image::Load(dataDir() + "/shots/first.png");
    ASSERT_TRUE(shot.has_value());
    EXPECT_EQ(shot->width(), engine().config().screenWidth);
    EXPECT_EQ(shot->height(), engine().config().screenHeight);

    // Fails on the path alone, so it does not matter that the run before has already quit the
    // engine.
    EXPECT_EQ(Play("screenshot ../outside.png\n"), 1);
    EXPECT_THAT(err.str(), HasSubstr("leaves the data folder"));
}

// Paths that climb out or are absolute can be refused from their text. Links and folders in the
// way can be found only by looking at the disk, so both kinds are tried with dump and with
// screenshot.
TEST_F(ScenarioRunTest, DumpAndScreenshotWriteOnlyRegularFilesInsideTheDataFolder) {
    namespace fs = std::filesystem;
    const std::string outside = temp / "outside";
    fs::create_directories(outside);
    // The content is compared after the loop to prove that nothing was written through
    // linked.json.
    engine::test::WriteRawFile(outside + "/kept.json", "keep");
    fs::create_directories(dataDir());
    // Planted in the data folder: a link to a folder elsewhere, a link to a file elsewhere, a folder
    // where a picture would go, and an old dump that may be replaced.
    fs::create_directory_symlink(outside, dataDir() + "/elsewhere");
    fs::create_symlink(outside + "/kept.json", dataDir() + "/linked.json");
    fs::create_directories(dataDir() + "/shot.png");
    engine::test::WriteRawFile(dataDir() + "/old.json", "old");

    struct Case {
        std::string script;
        const char* reason;
    };
    // "shots/../../x.png" starts with a harmless folder: the first .. cancels shots and the second
    // one leaves the data folder. A check of the first part alone would let it by.
    const Case cases[] = {
        {"dump " + outside + "/abs.json", "leaves the data folder"},
        {"screenshot " + outside + "/abs.png", "leaves the data folder"},
        {"dump ../x.json", "leaves the data folder"},
        {"screenshot shots/../../x.png", "leaves the data folder"},
        {"dump elsewhere/x.json", "elsewhere is not a folder"},
        {"screenshot elsewhere/x.png", "elsewhere is not a folder"},
        {"dump linked.json", "linked.json is not a regular file"},
        {"screenshot shot.png", "shot.png is not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        EXPECT_EQ(Play(c.script + "\n"), 1);
        EXPECT_THAT(err.str(), HasSubstr(c.reason));
    }
    // A refusal must also leave things as they were: the target unchanged, the link still a link
    // and the folder still a folder. x.json and x.png are looked for because they would have come
    // through the elsewhere link.
    EXPECT_EQ(engine::test::ReadRawFile(outside + "/kept.json"), "keep");
    EXPECT_TRUE(fs::is_symlink(dataDir() + "/linked.json"));
    EXPECT_TRUE(fs::is_directory(dataDir() + "/shot.png"));
    EXPECT_FALSE(fs::exists(outside + "/abs.json"));
    EXPECT_FALSE(fs::exists(outside + "/abs.png"));
    EXPECT_FALSE(fs::exists(outside + "/x.json"));
    EXPECT_FALSE(fs::exists(outside + "/x.png"));

    RestartEngine();
    EXPECT_EQ(Play("dump old.json\n"), 0) << err.str();
    EXPECT_NE(engine::test::ReadRawFile(dataDir() + "/old.json"), "old") << "a regular file is replaced";
}

TEST_F(ScenarioRunTest, ExpectActiveInactiveAndMissingFollowTheObjectsState) {
    engine::GameObject* b = engine().scenes().GetActiveScene()->FindRoot("B");
    ASSERT_NE(b, nullptr);
    // The inactive child of an active parent. It must be found by its path although it is
    // inactive, so that "is inactive" and "no object at" stay different answers.
    engine::GameObject::CreateChild("Panel", b->transform())->SetActive(false);

    struct Case {
        const char* script;
        int result;
        const char* reason;
    };
    // An object that does not exist is not the same as an inactive one: expect-active fails on
    // both, each with its own reason, and an object that is there fails expect-missing.
    const Case cases[] = {
        {"expect-active A\nexpect-inactive B/Panel\n", 0, ""},
        {"expect-active B/Panel\n", 1, "play.txt:1: expect-active: \"B/Panel\" is inactive"},
        {"expect-inactive A\n", 1, "play.txt:1: expect-inactive: \"A\" is active"},
        {"expect-missing Nowhere\n", 0, ""},
        {"expect-missing A\n", 1, "play.txt:1: expect-missing: there is an object at \"A\""},
        {"expect-active B/Nothing\n", 1, "play.txt:1: expect-active: no object at \"B/Nothing\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        EXPECT_EQ(Play(c.script), c.result);
        EXPECT_THAT(err.str(), HasSubstr(c.reason));
    }
}

TEST_F(ScenarioRunTest, TapObjectTapsTheMiddleOfTheObjectsColliderAsTheMainCameraShowsIt) {
    engine::Scene* scene = engine().scenes().GetActiveScene();
    engine::GameObject* eye = engine::GameObject::Create("Eye", scene);
    // The tag is what makes this the main camera, whose view tap-object uses to turn a world
    // position into a screen position.
    eye->SetTag(engine::Camera::kMainCameraTag);
    // One unit off centre, so that a conversion which forgot the camera's position would be 72
    // pixels out.
    eye->transform()->SetLocalPosition({1, 0, -10});
    eye->AddComponent<engine::Camera>()->orthographicSize = 5; // 72 pixels a unit on 1280x720
    engine::GameObject* b = scene->FindRoot("B");
    ASSERT_NE(b, nullptr);
    // Adds a child of B with a 2 by 2 box around the given offset. It is switched off last, once
    // the collider is in place.
    auto add = [&](const char* name, engine::Vector3 at, engine::Vector2 offset, bool active) {
        engine::GameObject* go = engine::GameObject::CreateChild(name, b->transform());
        go->transform()->SetLocalPosition(at);
        auto* box = go->AddComponent<engine::BoxCollider2D>();
        box->size = engine::Vector2{2, 2};
        box->offset = offset;
        go->SetActive(active);
    };
    add("House", {3, 1, 0}, {0, 0}, true);
    add("Shifted", {-1, -1, 0}, {0.5f, -0.5f}, true);
    add("FarAway", {40, 0, 0}, {0, 0}, true);
    add("Hidden", {0, 0, 0}, {0, 0}, false);
    // Found and active but with nothing to aim at, so the refusal must come from the lack of a
    // collider or sprite.
    engine::GameObject::CreateChild("Bare", b->transform());

    struct Case {
        const char* script;
        int result;
        std::vector<std::string> taps;
        const char* reason;
    };
    // House at (3, 1) is 2 units right of the camera and 1 up: 640 + 2 * 72 = 784 and 360 + 72 =
    // 432. Shifted has its middle at (-0.5, -1.5), which gives 640 - 108 = 532 and 360 - 108 =
    // 252. FarAway lies 39 units to the right, at 640 + 2808 = 3448, beyond the 1280 pixels of the
    // screen.
    const Case cases[] = {
        // The box's middle, its offset included. (The run quits at its end, so both taps are one run.)
        {"tap-object B/House\ntap-object B/Shifted\n",
         0,
         {"down 0 784,432", "up 0 784,432", "down 0 532,252", "up 0 532,252"},
         ""},
        {"tap-object B/Nowhere\n", 1, {}, "play.txt:1: tap-object: no object at \"B/Nowhere\""},
        {"tap-object B/FarAway\n", 1, {}, "play.txt:1: tap-object: \"B/FarAway\" is off screen, at (3448, 360)"},
        {"tap-object B/Hidden\n", 1, {}, "play.txt:1: tap-object: \"B/Hidden\" is inactive"},
        {"tap-object B/Bare\n", 1, {}, "has neither a collider nor a sprite"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        // SetUp() cleared it just once; without this the refused cases would still see the taps of
        // the first one.
        gSeen.clear();
        EXPECT_EQ(Play(c.script), c.result);
        // The press and the release a frame apart.
        std::vector<std::string> taps;
        std::vector<long> frames;
        for (const std::string& seen : gSeen) {
            // Cuts "1 down 0 784,432" at its first space into the frame, 1, and the event, "down 0
            // 784,432". The cases can then list events without knowing the frame in which the run
            // began.
            const size_t space = seen.find(' ');
            frames.push_back(std::stol(seen.substr(0, space)));
            taps.push_back(seen.substr(space + 1));
        }
        EXPECT_EQ(taps, c.taps);
        // Starts at 1 and compares with the entry before, so it does nothing for the cases in
        // which no tap was sent.
        for (size_t i = 1; i < frames.size(); ++i)
            EXPECT_EQ(frames[i], frames[i - 1] + 1);
        EXPECT_THAT(err.str(), HasSubstr(c.reason));
    }
}

TEST_F(ScenarioRunTest, ExpectCountCountsTheActiveChildrenOfOneNameUnderTheParent) {
    engine::GameObject* b = engine().scenes().GetActiveScene()->FindRoot("B");
    ASSERT_NE(b, nullptr);
    engine::GameObject::CreateChild("Cup", b->transform());
    engine::GameObject::CreateChild("Cup", b->transform());
    // The inactive third Cup must be left out, which makes the expected number 2.
    engine::GameObject::CreateChild("Cup", b->transform())->SetActive(false);
    engine::GameObject::CreateChild("Plate", b->transform());
    struct Case {
        const char* script;
        int result;
        const char* reason;
    };
    // A count of 0 passes for a name nobody has, as long as the parent exists; a missing parent is
    // an error, so a mistyped path cannot pass as "none". A path with no slash, such as B, has no
    // parent to count under.
    const Case cases[] = {
        {"expect-count 2 B/Cup\nexpect-count 1 B/Plate\nexpect-count 0 B/Bowl\n", 0, ""},
        {"expect-count 1 B/Cup\n", 1, "play.txt:1: expect-count: 2 active objects at \"B/Cup\", expected 1"},
        {"expect-count 1 Nothing/Cup\n", 1, "expect-count: no object at \"Nothing\""},
        {"expect-count 1 B\n", 1, "names no parent object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        EXPECT_EQ(Play(c.script), c.result);
        EXPECT_THAT(err.str(), HasSubstr(c.reason));
    }
}

TEST_F(ScenarioRunTest, PositionAndFileExpectationsCheckTheWorldAndTheDataFolder) {
    engine::GameObject* a = engine().scenes().GetActiveScene()->FindRoot("A");
    ASSERT_NE(a, nullptr);
    a->transform()->SetPosition({2.5f, -1.0f, 0.0f});
    // The text looked for has spaces and quotes of its own: expect-file takes the path up to the
    // first space and the rest of the line as the text.
    ASSERT_TRUE(engine().fileSystem().WriteText(dataDir() + "/Storage/room.json", R"({"items": [{"name": "Cup"}]})"));

    struct Case {
        const char* script;
        int result;
        const char* reason;
    };
    // Positions are compared with a small tolerance: -1.005 against -1 is 0.005 off and passes,
    // -1.1 is 0.1 off and fails. Just x and y are given.
    const Case cases[] = {
        {"expect-position 2.5 -1.005 A\nexpect-file Storage/room.json \"name\": \"Cup\"\n", 0, ""},
        {"expect-position 2.5 -1.1 A\n", 1, "play.txt:1: expect-position: \"A\" is at (2.5, -1), expected (2.5, -1.1)"},
        {"expect-position 0 0 Nothing\n", 1, "no object at \"Nothing\""},
        {"expect-file Storage/room.json Plate\n", 1, "\"Storage/room.json\" does not hold \"Plate\""},
        {"expect-file Storage/none.json x\n", 1, "cannot read \"Storage/none.json\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        EXPECT_EQ(Play(c.script), c.result);
        EXPECT_THAT(err.str(), HasSubstr(c.reason));
    }
}

TEST_F(ScenarioRunTest, ABadScriptRunsNothing) {
    EXPECT_EQ(Play("frames 5\nfly away\n"), 1);
    EXPECT_EQ(engine::Time::frameCount(), 0);
    EXPECT_THAT(err.str(), HasSubstr("play.txt:2: unknown command \"fly\""));
}

} // namespace
} // namespace wobo
