/*
 * Checks what happens when a room scene is opened directly instead of being reached through the
 * game. Each test writes a small bundle of scene files, restarts the engine, loads the Room scene
 * and steps frames until a probe room reports that it was restored. With a first scene that has a
 * loader, the room comes in through that loader with the home screen in the history; otherwise the
 * lone copy restores itself. The probes count in static fields, because the scene can exist in
 * more than one copy, and Open resets them.
 */
#include "engine/object/TypeRegistry.h"
#include "engine/platform/EngineTypes.h"
#include "game/GameTypes.h"
#include "game/core/assets/AssetLoader.h"
#include "game/core/game/FW_JSONHelper.h"
#include "game/core/game/GameManager.h"
#include "game/world/room/InteractiveSystem.h"
#include "game/core/scenes/SceneBuilder.h"
#include "tests/engine/platform/HeadlessEngine.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace wobo {
namespace {

// A room root that counts, over every copy of it, what it was asked to do.
struct ProbeRoom : InteractiveSystem {
    inline static int loads = 0;
    inline static int unloads = 0;
    // Stays null JSON when the room is restored without a node, so a missing node fails the checks
    // on the scene id.
    inline static engine::Json lastNode;
    // Nothing is awaited here, so the restore is counted and over in a single run of the routine.
    engine::Routine OnSceneLoaded(ConfigNode node) override {
        ++loads;
        lastNode = node ? *node : engine::Json();
        co_return;
    }
    engine::Routine OnSceneUnload() override {
        ++unloads;
        co_return;
    }
};

// Stands for the intro of the first scene: it must never get going under a room opened on its own.
struct IntroProbe : engine::Component {
    // Counts Start rather than creation: the intro object may be loaded, but must not begin.
    inline static int starts = 0;
    void Start() override { ++starts; }
};

engine::Json Object(const std::string& name, engine::Json components) {
    return {{"name", name}, {"components", std::move(components)}};
}

std::string Scene(const std::string& name, engine::Json objects) {
    return engine::DumpJson(engine::Json{{"name", name}, {"objects", std::move(objects)}}, 2);
}

// A room scene as the packaged one: its own asset loader for when it is alone, and the starter.
std::string RoomScene() {
    // The config is a string that itself holds JSON text, hence the raw literal, and not a nested
    // object.
    engine::Json starter = {{"type", "RoomStarter"}, {"fields", {{"configData", R"({"sceneId": "rooms/Room"})"}}}};
    return Scene("Room",
                 engine::Json::array({Object("Assets", engine::Json::array({{{"type", "AssetLoader"}}})),
                                      Object("RoomRoot", engine::Json::array({{{"type", "ProbeRoom"}}, starter}))}));
}

std::string FirstScene(bool withLoader) {
    // The game manager and the intro are in both variants, so the loader alone decides between the
    // two outcomes.
    engine::Json objects = engine::Json::array({Object("GameManager", engine::Json::array({{{"type", "GameManager"}}})),
                                                Object("Intro", engine::Json::array({{{"type", "IntroProbe"}}}))});
    if (withLoader)
        objects.push_back(
            Object("SceneBuilder", engine::Json::array({{{"type", "AssetLoader"}}, {{"type", "SceneBuilder"}}})));
    return Scene("First", objects);
}

// None means that no first scene is in the bundle at all, which differs from one that lacks a
// loader.
enum class First { None, WithLoader, WithoutLoader };

class RoomStarterTest : public engine::test::HeadlessEngine {
protected:
    void Open(First first) {
        // The counters are static and would otherwise carry over from the test before.
        ProbeRoom::loads = 0;
        ProbeRoom::unloads = 0;
        ProbeRoom::lastNode = engine::Json();
        IntroProbe::starts = 0;
        std::vector<std::pair<std::string, std::string>> files = {
            {"Room.scene.json", RoomScene()},
            {"HomeScreen.scene.json", SceneText("HomeScreen", {"Home"})},
        };
        if (first != First::None)
            files.push_back({"First.scene.json", FirstScene(first == First::WithLoader)});
        // The order matters: the files are written before the engine restarts, and the types are
        // registered before the scene loads, because scene files name their components by type
        // name.
        WriteBundle("core", files);
        RestartEngine();
        engine::RegisterAllEngineTypes();
        RegisterGameTypes();
        engine::TypeRegistry::Instance().Register<ProbeRoom>("ProbeRoom").Base<InteractiveSystem>();
        engine::TypeRegistry::Instance().Register<IntroProbe>("IntroProbe");
        // As `wobo --scene Room` does.
        ASSERT_NE(engine().scenes().LoadScene("Room"), nullptr);
    }
    // Tests the condition before each frame and once more after the last, so it returns without
    // stepping when the condition already holds. The frame limit turns a hang into a failed
    // assertion.
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 900) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done())
                return true;
            Step();
        }
        return done();
    }
    // False as long as there is no builder, so waiting on it also waits for the first scene to
    // bring one.
    bool Idle() {
        SceneBuilder* builder = SceneBuilder::Instance();
        return builder && !builder->isLoading && !builder->IsSceneLoading();
    }
    std::string ActiveScene() {
        engine::Scene* scene = engine().scenes().GetActiveScene();
        return scene ? scene->name() : "";
    }
    void ExpectRestoredInPlace(bool warned) {
        // The limit is shorter than the default because no other scene has to be brought up first.
        ASSERT_TRUE(StepUntil([] { return ProbeRoom::loads > 0; }, 120));
        // The extra frames give a second restore time to show up in the count.
        Step(10);
        EXPECT_EQ(ProbeRoom::loads, 1);
        EXPECT_EQ(ActiveScene(), "Room");
        EXPECT_EQ(FW_JSONHelper::GetSceneIDName(ProbeRoom::lastNode).value_or(""), "rooms/Room");
        EXPECT_EQ(IntroProbe::starts, 0);
        ASSERT_NE(AssetLoader::instance, nullptr) << "the room's own loader still serves it";
        EXPECT_TRUE(AssetLoader::instance->AllBundlesLoaded());
        // Compared both ways: the warning must be there when a first scene lacks its loader, and
        // must be absent when there is no first scene.
        EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "has no scene loader"), warned);
    }
};

TEST_F(RoomStarterTest, ARoomOpenedAloneComesInThroughTheGameWithTheHomeScreenBeneathIt) {
    Open(First::WithLoader);
    // Both conditions are needed. The count rises while the loader may still be at work, and an
    // idle loader alone does not say that the room was restored.
    ASSERT_TRUE(StepUntil([this] { return ProbeRoom::loads > 0 && Idle(); }));
    Step(10);
    EXPECT_EQ(ActiveScene(), "Room");
    EXPECT_EQ(engine().scenes().sceneCount(), 1) << "the first scene and the lone copy are gone";
    EXPECT_EQ(ProbeRoom::loads, 1) << "restored once, by the loader";
    EXPECT_EQ(ProbeRoom::unloads, 0) << "the copy that was never restored is not saved";
    EXPECT_EQ(FW_JSONHelper::GetSceneIDName(ProbeRoom::lastNode).value_or(""), "rooms/Room");
    EXPECT_EQ(FW_JSONHelper::GetNextSceneType(ProbeRoom::lastNode), SceneType::GAME_SCENE);
    EXPECT_EQ(GameManager::CurrentSceneType, SceneType::GAME_SCENE);
    ASSERT_NE(GameManager::instance.Get(), nullptr);
    // The two entries are the home screen and the room above it. Going back below leaves one.
    EXPECT_EQ(GameManager::instance->HistoryCount(), 2);
    EXPECT_EQ(IntroProbe::starts, 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);

    // The back key, as Escape gives it: the room is saved as it is left, and home comes up.
    engine().input().QueueBackKey();
    // The key is only queued by the line above; this frame lets the game take it.
    Step();
    // The active scene can change before loading is over, so the loader must be idle as well.
    ASSERT_TRUE(StepUntil([this] { return ActiveScene() == "HomeScreen" && Idle(); }));
    EXPECT_EQ(ProbeRoom::unloads, 1);
    EXPECT_EQ(GameManager::instance->HistoryCount(), 1);
}

// Without a game to bring up, the room is restored where it stands, with its own asset loader.
TEST_F(RoomStarterTest, WithoutAFirstSceneTheRoomRestoresWhereItStands) {
    Open(First::None);
    ExpectRestoredInPlace(false);
}

TEST_F(RoomStarterTest, AFirstSceneWithoutALoaderIsLoggedAndTheRoomRestoresWhereItStands) {
    Open(First::WithoutLoader);
    ExpectRestoredInPlace(true);
}

} // namespace
} // namespace wobo
