/*
 * Checks the state a new engine begins with, how it reads its bundle list, and how it picks its
 * data, content and pictures folders. The EngineStartTest cases write content files or change the
 * config and then restart the headless engine, because both take effect at start. The
 * EnginePathsTest cases have no fixture: they steer the path functions through environment
 * variables and build an engine themselves where one is needed. ScopedEnv puts the variables back,
 * so that cases sharing a process do not disturb one another.
 */
#include "engine/base/Random.h"
#include "engine/base/Statics.h"
#include "engine/platform/Engine.h"
#include "tests/engine/platform/HeadlessEngine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace engine {
namespace {

using test::HeadlessEngine;
using test::TempFolder;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Sets or clears an environment variable for one scope.
class ScopedEnv {
public:
    // Keeps only the pointer to the name, so the name must outlive the guard; string literals do.
    // A null value removes the variable.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name))
            old_ = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    // Guards for one variable may be nested: they are undone in reverse order, each putting back
    // what it found.
    ~ScopedEnv() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    const char* name_;
    // Empty means the variable did not exist, which differs from a variable set to an empty
    // string; the destructor then removes it instead of setting it.
    std::optional<std::string> old_;
};

using EngineStartTest = HeadlessEngine;

TEST_F(EngineStartTest, EachEngineStartsFromScratch) {
    // A fresh engine's own objects, before this test adds any.
    const int freshObjects = engine().world().objectCount();
    int resets = 0;
    // The address of this variable is the key, so it is static to stay unique for the whole run.
    static int key;
    Statics::Register(&key, [&] { ++resets; });
    // From here to the left-over object, the test moves each thing it checks later off its
    // starting value: time scale, date, frame count, random state and object count.
    Time::clock().SetTimeScale(0.5f);
    Time::clock().SetNow(DateTime{2030, 5, 5, 5, 5, 5});
    Step(30);
    Random::Shared().NextUInt();
    Ref<GameObject> leftOver = GameObject::Create("Left over");
    EXPECT_GT(engine().world().objectCount(), freshObjects);

    config.seed = 77;
    RestartEngine();

    EXPECT_EQ(resets, 1) << "shutdown runs the registered resets";
    EXPECT_EQ(Engine::Current(), &engine());
    // Not by address: the new engine may well be allocated where the old one was.
    EXPECT_EQ(engine().world().objectCount(), freshObjects) << "the new world holds only its own objects";
    EXPECT_EQ(Time::frameCount(), 0);
    EXPECT_EQ(Time::time(), 0.0f);
    EXPECT_EQ(Time::clock().timeScale(), 1.0f);
    EXPECT_EQ(Time::Now().ToIsoString(), "2026-01-01T12:00:00");
    // A generator with the same seed must agree on its first number; a state carried over from the
    // old engine, which had already drawn one, would not.
    Random expected(77);
    EXPECT_EQ(Random::Shared().NextUInt(), expected.NextUInt());
    // A Ref reads as false once its object is gone, so holding one across the restart is allowed.
    EXPECT_FALSE(leftOver) << "nothing of the last run is reachable";
    EXPECT_EQ(FileSystem::Current(), &engine().fileSystem());
    EXPECT_EQ(Application::persistentDataPath(), dataDir());
    EXPECT_EQ(Application::packagedDataPath(), contentDir());

    StopEngine();
    EXPECT_EQ(Engine::Current(), nullptr);
    EXPECT_EQ(FileSystem::Current(), nullptr);
}

TEST_F(EngineStartTest, TheHeadlessClockAdvancesByWholeFrames) {
    // 120 frames of 1/60 s sum to a hair under 2 s; the local clock must still read 2 s on.
    Step(120);
    EXPECT_EQ(Time::frameCount(), 120);
    EXPECT_NEAR(Time::clock().timeAsDouble(), 2.0, 1e-9);
    EXPECT_EQ(Time::Now().ToIsoString(), "2026-01-01T12:00:02");
}

TEST_F(EngineStartTest, BundlesLoadInTheListedOrderAndTheFirstToNameAGuidKeepsIt) {
    // The first returned string is used as the GUID of alpha's only scene; the manifest written
    // below claims it for beta.
    std::vector<std::string> a = WriteBundle("alpha", {{"A.scene.json", SceneText("A", {"a"})}});
    WriteBundle("beta", {{"B.scene.json", SceneText("B", {"b"})}});
    // "beta" lists alpha's GUID too; listed first, it wins it.
    WriteContent("bundles/beta/manifest.json",
                 R"({"name": "beta", "scenes": true, "assets": {")" + a[0] + R"(": "B.scene.json"}})");
    // The listed order is the reverse of the alphabetical one, so the two cannot be mistaken for
    // each other. The 5 is no bundle name: it is skipped with a warning and the entries after it
    // still load.
    WriteContent("bundles/bundles.json", R"({"bundles": ["beta", 5, "alpha"], "firstScene": "B"})");
    RestartEngine();

    EXPECT_THAT(engine().bundles().LoadedBundles(), ElementsAre("beta", "alpha"));
    EXPECT_EQ(engine().bundles().Find(a[0])->bundle, "beta");
    EXPECT_EQ(engine().firstSceneName(), "B");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "skipping 5"));
}

TEST_F(EngineStartTest, WithoutAUsableBundleListEveryBundleFolderLoadsByName) {
    // A null text stands for no file at all; the others are text that is not JSON, and valid JSON
    // whose list is a string instead of an array.
    const std::vector<std::pair<const char*, const char*>> cases = {
        {nullptr, "No bundle list"},
        {"{not json", "is unusable"},
        {R"({"bundles": "core"})", "is unusable"},
    };
    // Written before core, so that loading core first shows sorting by name and not order of
    // creation.
    WriteBundle("zulu", {{"Z.scene.json", SceneText("Z", {})}});
    WriteBundle("core", {{"First.scene.json", SceneText("First", {})}});
    for (const auto& [listText, message] : cases) {
        SCOPED_TRACE(listText ? listText : "(no file)");
        // Clears away the list of the case before; removing a file that does not exist is no
        // error.
        std::filesystem::remove(contentDir() + "/bundles/bundles.json");
        if (listText)
            WriteContent("bundles/bundles.json", listText);
        // Two cases share the message "is unusable", so without this the last one could pass on
        // the log of the one before.
        log.Clear();
        RestartEngine();
        EXPECT_THAT(engine().bundles().LoadedBundles(), ElementsAre("core", "zulu"));
        EXPECT_EQ(engine().firstSceneName(), "First");
        EXPECT_TRUE(log.Contains(message));
    }
}

TEST_F(EngineStartTest, AMissingContentFolderIsReportedAndTheEngineStillRuns) {
    config.contentDir = temp / "nowhere";
    RestartEngine();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "No content folder"));
    EXPECT_THAT(engine().bundles().LoadedBundles(), IsEmpty());
    // An unknown scene gives a null pointer, and the engine must still run its frames afterwards.
    EXPECT_EQ(engine().scenes().LoadScene("First"), nullptr);
    EXPECT_EQ(Step(3), 3);
}

TEST_F(EngineStartTest, ABadFirstSceneEntryKeepsTheDefault) {
    // A number where a name belongs: the entry is reported and the default name stays.
    WriteContent("bundles/bundles.json", R"({"bundles": [], "firstScene": 3})");
    RestartEngine();
    EXPECT_EQ(engine().firstSceneName(), "First");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "firstScene"));
}

TEST(EnginePathsTest, TheDataFolderFollowsXdgThenHome) {
    // Held for the whole test, so that only XDG_DATA_HOME varies between the checks.
    ScopedEnv home("HOME", "/home/kid");
    {
        ScopedEnv xdg("XDG_DATA_HOME", "/srv/data");
        EXPECT_EQ(Engine::DefaultDataDir(), "/srv/data/wobo");
    }
    // The XDG rules treat an empty value as unset and call for absolute paths, so both of these
    // fall back to the folder under HOME.
    for (const char* ignored : {"", "relative/dir"}) {
        ScopedEnv xdg("XDG_DATA_HOME", ignored);
        EXPECT_EQ(Engine::DefaultDataDir(), "/home/kid/.local/share/wobo") << ignored;
    }
    ScopedEnv xdg("XDG_DATA_HOME", nullptr);
    EXPECT_EQ(Engine::DefaultDataDir(), "/home/kid/.local/share/wobo");
}

TEST(EnginePathsTest, TheContentFolderComesFromTheEnvironmentBeforeTheSourceTree) {
    {
        // The variable wins over the argument, which is only the fallback for when nothing else is
        // found.
        ScopedEnv content("WOBO_CONTENT_DIR", "/opt/content");
        EXPECT_EQ(Engine::DefaultContentDir("/src/content"), "/opt/content");
    }
    ScopedEnv content("WOBO_CONTENT_DIR", nullptr);
    // The test binary has no share/wobo/content beside it.
    EXPECT_EQ(Engine::DefaultContentDir("/src/content"), "/src/content");
}

TEST(EnginePathsTest, AnEngineWithoutFoldersUsesTheDefaults) {
    // Declared first and so destroyed last, after the engine and the guards that use its path.
    TempFolder temp;
    ScopedEnv xdg("XDG_DATA_HOME", temp.path().c_str());
    ScopedEnv content("WOBO_CONTENT_DIR", nullptr);
    LogCapture log;
    EngineConfig config;
    // The data and content folders are left unset here; the engine fills them in at start, which
    // is why the checks read engine.config() and not this object.
    config.sourceContentDir = temp / "src-content";
    Engine engine(config);
    EXPECT_EQ(engine.config().dataDir, temp / "wobo");
    EXPECT_EQ(engine.config().contentDir, temp / "src-content");
    EXPECT_TRUE(engine.fileSystem().DirectoryExists(temp / "wobo")) << "the data folder is made at start";
}

// The pictures folder is the desktop's as xdg-user-dir names it, else ~/Pictures (also when xdg-user-dir
// answers the home folder itself, as it does with none set); a headless run keeps pictures in its data folder.
TEST(EnginePathsTest, PicturesGoWhereTheDesktopKeepsThemAndHeadlessIntoTheDataFolder) {
    TempFolder temp;
    ScopedEnv home("HOME", (temp / "home").c_str());
    const std::string bin = temp / "bin";
    std::filesystem::create_directories(bin);
    const std::string tool = bin + "/xdg-user-dir";
    // Puts a small shell script in place of xdg-user-dir, overwriting the one before. The stream
    // is a temporary, so the file is closed before it is made executable and run.
    auto answer = [&tool](const std::string& line) {
        std::ofstream(tool) << "#!/bin/sh\n" << line << "\n";
        std::filesystem::permissions(tool, std::filesystem::perms::owner_all);
    };
    {
        ScopedEnv path("PATH", (bin + ":/usr/bin:/bin").c_str());
        answer("echo /media/kid/Bilder");
        EXPECT_EQ(Engine::DefaultPicturesDir(), "/media/kid/Bilder");
        answer("echo " + (temp / "home"));
        EXPECT_EQ(Engine::DefaultPicturesDir(), temp / "home/Pictures") << "the home folder itself is no album";
        // A tool that fails and prints nothing must lead to the same fallback as a missing one.
        answer("exit 3");
        EXPECT_EQ(Engine::DefaultPicturesDir(), temp / "home/Pictures");
    }
    // This folder does not exist, so no tool can be found through PATH.
    ScopedEnv path("PATH", (temp / "nothing").c_str());
    EXPECT_EQ(Engine::DefaultPicturesDir(), temp / "home/Pictures") << "without xdg-user-dir";

    EngineConfig config;
    config.dataDir = temp / "data";
    {
        // The block ends the first engine before the second starts, because Application's paths
        // and the current engine are shared by the whole process.
        Engine engine(config);
        EXPECT_EQ(Application::picturesPath(), temp / "data/Pictures");
    }
    // The config is headless unless told otherwise, which the engine above relied on; this is the
    // one setting that changes between the two.
    config.headless = false;
    Engine engine(config);
    EXPECT_EQ(Application::picturesPath(), temp / "home/Pictures");
}

} // namespace
} // namespace engine
