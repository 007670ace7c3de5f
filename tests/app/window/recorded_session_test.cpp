#include "app/AppMain.h"
#include "app/ScenarioScript.h"

#include "engine/base/Log.h"
#include "engine/data/JsonHelpers.h"
#include "tests/engine/data/TempFolder.h"
#include "tests/engine/platform/HeadlessEngine.h"

#include <SDL2/SDL.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <dlfcn.h>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace wobo {
namespace {

using engine::test::ReadRawFile;
using engine::test::TempFolder;
using engine::test::WriteRawFile;
using ::testing::HasSubstr;

constexpr int kHeight = 720;

// Window pixels from the top left, as SDL gives them; the game's y is kHeight - 1 - y.
void PushMouse(Uint32 type, int x, int yFromBottom) {
    SDL_Event e{};
    e.type = type;
    const int y = kHeight - 1 - yFromBottom;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
        e.motion.state = SDL_BUTTON_LMASK;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    SDL_PushEvent(&e);
}

void PushFinger(Uint32 type, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = 7;
    e.tfinger.x = x;
    e.tfinger.y = y;
    SDL_PushEvent(&e);
}

void PushWindow(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    SDL_PushEvent(&e);
}

void PushKey(SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    SDL_PushEvent(&e);
}

void PushQuit() {
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
}

// A child's short session in the test room, as window events put into SDL's queue before the frames
// they belong to: the box dragged to the right edge and held there, a press and a move that arrive in
// one frame, a touch, the window minimised and restored, the back key, then the window closed.
void DriveSession(int frame) {
    static const std::map<int, std::vector<void (*)()>> kSchedule = {
        {120, {[] { PushMouse(SDL_MOUSEBUTTONDOWN, 640, 144); }}},
        {121, {[] { PushMouse(SDL_MOUSEMOTION, 720, 144); }}},
        {122, {[] { PushMouse(SDL_MOUSEMOTION, 880, 144); }}},
        {123, {[] { PushMouse(SDL_MOUSEMOTION, 1040, 144); }}},
        {124, {[] { PushMouse(SDL_MOUSEMOTION, 1250, 144); }}},
        {160, {[] { PushMouse(SDL_MOUSEBUTTONUP, 1250, 144); }}},
        {200, {[] { PushMouse(SDL_MOUSEBUTTONDOWN, 300, 400); }, [] { PushMouse(SDL_MOUSEMOTION, 340, 410); }}},
        {203, {[] { PushMouse(SDL_MOUSEBUTTONUP, 340, 410); }}},
        {220, {[] { PushFinger(SDL_FINGERDOWN, 0.25f, 0.5f); }}},
        {222, {[] { PushFinger(SDL_FINGERMOTION, 0.3f, 0.5f); }}},
        {224, {[] { PushFinger(SDL_FINGERUP, 0.3f, 0.5f); }}},
        {240, {[] { PushWindow(SDL_WINDOWEVENT_MINIMIZED); }}},
        {250, {[] { PushWindow(SDL_WINDOWEVENT_RESTORED); }}},
        {270, {[] { PushKey(SDLK_ESCAPE); }}},
        {420, {PushQuit}},
    };
    if (auto it = kSchedule.find(frame); it != kSchedule.end())
        for (void (*push)() : it->second)
            push();
}

void Click(int frame, int x, int y, std::map<int, std::vector<std::function<void()>>>& schedule) {
    schedule[frame].push_back([x, y] { PushMouse(SDL_MOUSEBUTTONDOWN, x, y); });
    schedule[frame + 1].push_back([x, y] { PushMouse(SDL_MOUSEBUTTONUP, x, y); });
}

// The road from the start with the mouse and the back key, as a child plays it in the window: past
// the cross-promotion page, the home screen's play button, an empty plot of the town map, the flat in
// the town selector, the flat's room (its card closed), the box carried across the floor, then back to
// the map, its card closed with back, and back home.
void DriveRoad(int frame) {
    static const std::map<int, std::vector<std::function<void()>>> kSchedule = [] {
        std::map<int, std::vector<std::function<void()>>> s;
        Click(450, 640, 131, s);  // Continue
        Click(700, 640, 440, s);  // play
        Click(1000, 856, 274, s); // the empty plot
        Click(1130, 280, 250, s); // the flat
        Click(1260, 856, 274, s); // the flat built on the plot
        Click(1520, 979, 530, s); // the card's close button
        s[1560].push_back([] { PushMouse(SDL_MOUSEBUTTONDOWN, 818, 105); });
        for (int i = 1; i <= 5; ++i)
            s[1560 + i].push_back([i] { PushMouse(SDL_MOUSEMOTION, 818 + 44 * i, 105); });
        s[1610].push_back([] { PushMouse(SDL_MOUSEBUTTONUP, 1038, 105); });
        s[1680].push_back([] { PushKey(SDLK_ESCAPE); });
        s[1940].push_back([] { PushKey(SDLK_ESCAPE); });
        s[1980].push_back([] { PushKey(SDLK_ESCAPE); });
        s[2240].push_back(PushQuit);
        return s;
    }();
    if (auto it = kSchedule.find(frame); it != kSchedule.end())
        for (const std::function<void()>& push : it->second)
            push();
}

class RecordedWindowSessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Only ever run under a virtual X server (tests/app/window/run_under_xvfb.sh): without a display
        // this is a failure, never a pass.
        const char* display = std::getenv("DISPLAY");
        ASSERT_TRUE(display && *display) << "no X display: run this test through run_under_xvfb.sh";
        // SDL loads OpenGL itself and unloads it as the window closes, and what they keep
        // for the process's life would then be a leak of no known library: kept loaded, the leak
        // checker can name them (run_under_xvfb.sh tells it they are not ours).
        for (const char* library :
             {"libGL.so.1", "libGLX_mesa.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", "libd3d12.so"})
            dlopen(library, RTLD_NOW | RTLD_NODELETE);
    }

    int Run(AppOptions options, const AppEnvironment& environment = {}, const std::string& scene = "TestRoom") {
        options.contentDir = engine::test::SourceDir() + "/content";
        options.scene = scene;
        out.str("");
        err.str("");
        return AppMain::Run(options, environment, out, err);
    }
    // With the seed the recording's header names: the window drew its own.
    int Replay(const std::string& script, const std::string& dataDir, const std::string& scene = "TestRoom") {
        AppOptions replay;
        replay.headless = true;
        replay.script = script;
        replay.dataDir = dataDir;
        replay.seed = HeaderSeed(ReadRawFile(script).value_or(""));
        return Run(replay, {}, scene);
    }

    // The --seed of the replay command a recording's header gives; none when it names none.
    static std::optional<uint64_t> HeaderSeed(const std::string& text) {
        const size_t command = text.find("#   wobo --headless --script FILE");
        const size_t end = text.find('\n', command);
        const size_t at = text.find(" --seed ", command);
        if (command == std::string::npos || at == std::string::npos || at > end)
            return std::nullopt;
        return std::stoull(text.substr(at + 8, end - at - 8));
    }

    TempFolder temp;
    engine::LogCapture log;
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(RecordedWindowSessionTest, ASessionRecordedInTheWindowReplaysHeadlessToTheSameState) {
    AppOptions record;
    record.record = "sessions/room.txt";
    record.dataDir = temp / "window-data";
    AppEnvironment window;
    window.hasDisplay = true;
    window.beforeWindowFrame = &DriveSession;
    window.unpacedWindow = true;
    ASSERT_EQ(Run(record, window), 0) << out.str() << err.str();
    ASSERT_THAT(out.str(), HasSubstr("wobo: recorded ")) << out.str() << err.str();
    const std::string path = temp / "window-data/sessions/room.txt";
    const std::string text = ReadRawFile(path).value_or("");

    // Written as a hand-written script would be, and read by the same parser.
    ScenarioScript parsed = ScenarioScript::Load(path);
    ASSERT_TRUE(parsed.ok()) << parsed.errors().front() << "\n" << text;
    EXPECT_THAT(text, HasSubstr("\nset-time ")) << text;
    EXPECT_THAT(text, HasSubstr("\ndown 0 640 144\nmove 0 720 144\nmove 0 880 144\n")) << text;
    EXPECT_THAT(text, HasSubstr("\nqueue-down 0 300 400\nmove 0 340 410\n")) << "one frame, two events\n" << text;
    EXPECT_THAT(text, HasSubstr("\ndown 1 320 ")) << "the touch as pointer 1\n" << text;
    EXPECT_THAT(text, HasSubstr("\npause\n")) << text;
    EXPECT_THAT(text, HasSubstr("\nresume\n")) << text;
    EXPECT_THAT(text, HasSubstr("\nback\n")) << text;
    ASSERT_FALSE(parsed.commands().empty());
    EXPECT_EQ(parsed.commands().back().kind, ScriptCommand::Kind::ExpectHash) << text;

    // Replayed from an empty data folder, as the session began: the same state at the end.
    EXPECT_EQ(Replay(path, temp / "replay-data"), 0) << out.str() << err.str() << "\n" << text;
    EXPECT_THAT(out.str(), HasSubstr("wobo: played ")) << out.str();

    // The hash is the state's: without the input the same frames end elsewhere, and a changed hash
    // fails with its line.
    std::string framesOnly;
    int frames = 0;
    std::string hashLine;
    for (const ScriptCommand& c : parsed.commands()) {
        frames += c.kind == ScriptCommand::Kind::Frames ? c.count : 0;
        frames += c.kind == ScriptCommand::Kind::Down || c.kind == ScriptCommand::Kind::Move ||
                          c.kind == ScriptCommand::Kind::Up || c.kind == ScriptCommand::Kind::Back
                      ? 1
                      : 0;
    }
    const size_t hashAt = text.rfind("expect-hash ");
    ASSERT_NE(hashAt, std::string::npos);
    hashLine = text.substr(hashAt);
    WriteRawFile(temp / "still.txt", "frames " + std::to_string(frames) + "\n" + hashLine);
    EXPECT_EQ(Replay(temp / "still.txt", temp / "still-data"), 1);
    EXPECT_THAT(err.str(), HasSubstr("still.txt:2: expect-hash: expected the state hash "));

    std::string changed = text;
    changed[hashAt + 12] = changed[hashAt + 12] == '0' ? '1' : '0';
    WriteRawFile(temp / "changed.txt", changed);
    EXPECT_EQ(Replay(temp / "changed.txt", temp / "changed-data"), 1);
    const int line =
        static_cast<int>(std::count(changed.begin(), changed.begin() + static_cast<long>(hashAt), '\n')) + 1;
    EXPECT_THAT(err.str(), HasSubstr("changed.txt:" + std::to_string(line) + ": expect-hash: expected the state hash "))
        << err.str();
}

// Each launch in the window draws its seed from the system, so no two launches share the GUIDs they make,
// the player's id first among them; a recording names the seed its replay needs.
TEST_F(RecordedWindowSessionTest, EveryLaunchInTheWindowDrawsASeedOfItsOwn) {
    std::vector<std::string> ids;
    std::vector<std::optional<uint64_t>> seeds;
    for (const std::string name : {"first", "second"}) {
        AppOptions launch;
        launch.dataDir = temp / name;
        launch.record = "session.txt";
        AppEnvironment window;
        window.hasDisplay = true;
        window.beforeWindowFrame = [](int frame) {
            if (frame == 30)
                PushQuit();
        };
        window.unpacedWindow = true;
        ASSERT_EQ(Run(launch, window, ""), 0) << out.str() << err.str();
        const std::optional<engine::Json> settings =
            engine::ParseJson(ReadRawFile(temp / (name + "/settings.json")).value_or(""));
        const engine::Json* strings = settings ? engine::FindMember(*settings, "strings") : nullptr;
        const engine::Json* id = strings ? engine::FindMember(*strings, "userID") : nullptr;
        ASSERT_TRUE(id && id->is_string()) << name;
        ids.push_back(id->get<std::string>());
        seeds.push_back(HeaderSeed(ReadRawFile(temp / (name + "/session.txt")).value_or("")));
        EXPECT_TRUE(seeds.back()) << "the recording names its seed: " << name;
    }
    EXPECT_NE(ids[0], ids[1]);
    EXPECT_NE(seeds[0], seeds[1]);
    // Given a seed, the window keeps it, as a replay does.
    AppOptions seeded;
    seeded.dataDir = temp / "seeded";
    seeded.record = "session.txt";
    seeded.seed = 77;
    AppEnvironment window;
    window.hasDisplay = true;
    window.beforeWindowFrame = [](int frame) {
        if (frame == 30)
            PushQuit();
    };
    window.unpacedWindow = true;
    ASSERT_EQ(Run(seeded, window, ""), 0) << out.str() << err.str();
    EXPECT_EQ(HeaderSeed(ReadRawFile(temp / "seeded/session.txt").value_or("")), 77u);
}

TEST_F(RecordedWindowSessionTest, TheRoadIsPlayedWithClicksInTheWindowAndReplaysHeadless) {
    AppOptions record;
    record.record = "sessions/road.txt";
    record.dataDir = temp / "window-data";
    AppEnvironment window;
    window.hasDisplay = true;
    window.beforeWindowFrame = &DriveRoad;
    window.unpacedWindow = true;
    ASSERT_EQ(Run(record, window, ""), 0) << out.str() << err.str();
    // The flat stands on the plot and its room was saved with the box where it was carried.
    EXPECT_THAT(ReadRawFile(temp / "window-data/Storage/building.json").value_or(""), HasSubstr("Flat"));
    EXPECT_THAT(ReadRawFile(temp / "window-data/Storage/custom_rooms/Flat.json").value_or(""), HasSubstr("Box"));
    const std::string path = temp / "window-data/sessions/road.txt";
    EXPECT_EQ(Replay(path, temp / "replay-data", ""), 0) << out.str() << err.str();
    EXPECT_EQ(ReadRawFile(temp / "replay-data/Storage/building.json"),
              ReadRawFile(temp / "window-data/Storage/building.json"));
}

} // namespace
} // namespace wobo
