/*
 * Runs a headless engine frame by frame and checks the order of the work inside a frame and what
 * quitting and pausing do around it. A probe component writes a note for each callback it gets,
 * with the frame number in front, and the tests compare the notes of one frame with an expected
 * list. The notes live in a global list that components and hooks can reach without the fixture,
 * so the fixture empties it before each engine starts and after it is gone. Settings are checked
 * through the file on disk or through a restarted engine, since the running engine's own copy
 * would prove nothing about saving.
 */
#include "engine/platform/Engine.h"
#include "tests/engine/platform/HeadlessEngine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

using test::HeadlessEngine;
using test::ReadRawFile;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

std::vector<std::string> gNotes;

// A note reads like "2 Update"; NotesOfFrame relies on this number and the single space after it.
void Note(const std::string& what) {
    gNotes.push_back(std::to_string(Time::frameCount()) + " " + what);
}

struct Victim : Component {
    void OnDestroy() override { Note("OnDestroy"); }
};

// From its second frame on: destroys the victim, and walks a routine through both kinds of wait.
struct FrameProbe : Component {
    Ref<GameObject> victim;
    bool quitInUpdate = false;

    void Start() override { StartRoutine(Loop()); }
    void Update() override {
        Note("Update");
        if (quitInUpdate) {
            Application::Quit();
            Note(Application::isQuitRequested() ? "quit requested" : "quit lost");
        }
        // Destroying in the middle of Update shows that destruction is put off: OnDestroy is
        // expected as the last note of frame 2, after the end-of-frame routines.
        if (Time::frameCount() == 2 && victim)
            Destroy(victim.Get());
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnApplicationPause(bool paused) override {
        Note(paused ? "OnApplicationPause(true)" : "OnApplicationPause(false)");
    }
    void OnApplicationQuit() override {
        Note("OnApplicationQuit");
        // Written as late as the quit callback, so the value reaches the file only if saving comes
        // after the callbacks.
        Engine::Current()->settings().SetString("savedOnQuit", "yes");
    }
    // Each lap takes one frame: the routine resumes after Update, then once more at the end of
    // that same frame, which gives two notes per frame from frame 2 on.
    Routine Loop() {
        for (;;) {
            co_await NextFrame{};
            Note("after NextFrame");
            co_await EndOfFrame{};
            Note("at EndOfFrame");
        }
    }
};

class EngineFrameTest : public HeadlessEngine {
protected:
    void SetUp() override {
        gNotes.clear();
        HeadlessEngine::SetUp();
    }
    void TearDown() override {
        // The engine goes down before the list is cleared, so notes made during shutdown do not
        // reach the next test.
        HeadlessEngine::TearDown();
        gNotes.clear();
    }

    FrameProbe* MakeProbe() {
        FrameProbe* probe = GameObject::Create("Probe")->AddComponent<FrameProbe>();
        probe->victim = GameObject::Create("Victim");
        probe->victim->AddComponent<Victim>();
        return probe;
    }
    std::vector<std::string> NotesOfFrame(int frame) const {
        std::vector<std::string> out;
        // The space is part of the prefix; without it frame 2 would also match the notes of frame
        // 20.
        std::string prefix = std::to_string(frame) + " ";
        for (const std::string& n : gNotes)
            if (n.starts_with(prefix))
                out.push_back(n.substr(prefix.size()));
        return out;
    }
};

TEST_F(EngineFrameTest, OneFrameRunsItsPhasesInTheDocumentedOrder) {
    WriteBundle("extra", {{"Other.scene.json", SceneText("Other", {"Thing"})}});
    // The bundle must be on disk before the restart, as the engine reads its bundles at start. The
    // probe, hook and receiver come afterwards because they belong to the new engine.
    RestartEngine();
    MakeProbe();
    engine().SetRenderHook([] { Note("render"); });
    Input::SetReceiver([](const PointerEvent&) { Note("pointer"); });
    engine().scenes().sceneLoaded.Add([](Scene* s, LoadSceneMode) { Note("loaded " + s->name()); });

    // Frame 1 gets Start out of the way. The scene load and the pointer are queued between the
    // frames, so both must turn up in frame 2.
    ASSERT_EQ(Step(), 1);
    ASSERT_NE(engine().scenes().LoadSceneAsync("Other", LoadSceneMode::Additive), nullptr);
    engine().input().QueuePointer(PointerPhase::Down, 0, {10, 10});
    ASSERT_EQ(Step(), 1);

    EXPECT_THAT(NotesOfFrame(2), ElementsAre("pointer", "loaded Other", "Update", "after NextFrame", "LateUpdate",
                                             "render", "at EndOfFrame", "OnDestroy"));
    // Exact equality holds because the clock sums in double and narrows at the end: two frames of
    // 1/60 s give 2/60.
    EXPECT_EQ(Time::clock().time(), static_cast<float>(2.0 / 60.0));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST_F(EngineFrameTest, QuitAskedForDuringAFrameHappensAtItsEnd) {
    FrameProbe* probe = MakeProbe();
    int quitEvents = 0;
    Application::quitting().Add([&] {
        Note("quit event");
        ++quitEvents;
    });
    // The victim goes in frame 2, so the list expected for frame 3 has no OnDestroy in it.
    ASSERT_EQ(Step(2), 2);
    probe->quitInUpdate = true;

    // Step returns the number of frames it ran: five were asked for, one ran.
    EXPECT_EQ(Step(5), 1) << "the frame that asked to quit is the last one";
    EXPECT_THAT(NotesOfFrame(3), ElementsAre("Update", "quit requested", "after NextFrame", "LateUpdate",
                                             "at EndOfFrame", "OnApplicationQuit", "quit event"));
    EXPECT_THAT(NotesOfFrame(4), IsEmpty());
    EXPECT_TRUE(engine().hasQuit());
    EXPECT_TRUE(Application::isQuitting());

    // Quitting again by hand must neither raise the event a second time nor disturb the saved file
    // read below.
    engine().Quit();
    EXPECT_EQ(quitEvents, 1) << "quitting happens once";
    auto file = ParseJson(ReadRawFile(dataDir() + "/settings.json").value_or(""));
    ASSERT_TRUE(file.has_value());
    EXPECT_EQ((*file)["strings"]["savedOnQuit"], "yes") << "settings are saved after OnApplicationQuit";
}

TEST_F(EngineFrameTest, PauseAndResumeReachActiveComponentsOnceAndSaveTheSettings) {
    MakeProbe();
    FrameProbe* hidden = MakeProbe();
    // Switched off before its first frame, this second probe must stay silent; a single pause note
    // below shows that only the active one was told.
    hidden->gameObject()->SetActive(false);
    std::vector<bool> events;
    Application::pauseChanged().Add([&](bool paused) { events.push_back(paused); });
    Step();
    gNotes.clear();

    engine().settings().SetInt("level", 3);
    engine().Pause();
    engine().Pause();
    EXPECT_TRUE(Application::isPaused());
    EXPECT_THAT(gNotes, ElementsAre("1 OnApplicationPause(true)"));
    auto saved = ParseJson(ReadRawFile(dataDir() + "/settings.json").value_or(""));
    ASSERT_TRUE(saved.has_value()) << "pausing saves the settings";
    EXPECT_EQ((*saved)["ints"]["level"], 3);

    // Changed while paused, so finding 4 in the file shows that the value is written by the time
    // Resume is done, not just on Pause.
    engine().settings().SetInt("level", 4);
    engine().Resume();
    engine().Resume();
    EXPECT_FALSE(Application::isPaused());
    EXPECT_THAT(gNotes, ElementsAre("1 OnApplicationPause(true)", "1 OnApplicationPause(false)"));
    EXPECT_THAT(events, ElementsAre(true, false));
    saved = ParseJson(ReadRawFile(dataDir() + "/settings.json").value_or(""));
    EXPECT_EQ((*saved)["ints"]["level"], 4);

    RestartEngine();
    EXPECT_EQ(engine().settings().GetInt("level"), 4) << "a relaunch reads what the pause saved";
}

TEST_F(EngineFrameTest, SettingsChangedWithoutPauseOrQuitAreNotWritten) {
    engine().settings().SetInt("level", 9);
    Step(3);
    // The restart replaces the engine without a Pause or Quit call, so the 9 held in memory is
    // lost with it.
    RestartEngine();
    EXPECT_FALSE(engine().settings().HasKey("level"));
}

} // namespace
} // namespace engine
