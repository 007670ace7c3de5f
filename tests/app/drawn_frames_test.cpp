#include "app/RegisterAllTypes.h"
#include "app/ScenarioScript.h"

#include "engine/base/Log.h"
#include "engine/object/StateHash.h"
#include "engine/platform/Engine.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/Renderer.h"
#include "tests/engine/data/TempFolder.h"
#include "tests/engine/platform/HeadlessEngine.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>

namespace wobo {
namespace {

// The box dragged to the right edge and held there, then a tap and the back key: the test room's
// drag scenario and a little more, without its pictures.
constexpr const char* kSession = "seconds 2\n"
                                 "expect-scene TestRoom\n"
                                 "down 0 640 144\n"
                                 "move 0 800 144\n"
                                 "move 0 1040 144\n"
                                 "move 0 1250 144\n"
                                 "frames 40\n"
                                 "up 0 1250 144\n"
                                 "frames 30\n"
                                 "tap 300 400\n"
                                 "back\n"
                                 "seconds 2\n";

// A window draws every frame, a headless run only when asked. A recorded window session replays
// headless only if drawing changes nothing in the world: played once undrawn and once drawn every
// frame (over the null backend, which needs no pixels), the session ends in one state.
TEST(DrawnFramesTest, DrawingEveryFrameLeavesTheWorldAsItWas) {
    uint64_t hashes[2] = {};
    for (int drawn = 0; drawn < 2; ++drawn) {
        SCOPED_TRACE(drawn ? "drawn every frame" : "undrawn");
        engine::test::TempFolder temp;
        engine::LogCapture log;
        engine::EngineConfig config;
        config.dataDir = temp / "data";
        config.contentDir = engine::test::SourceDir() + "/content";
        config.generatedDir = WOBO_GENERATED_DIR;
        engine::Engine engine(config);
        RegisterAllTypes();
        auto backend = std::make_unique<engine::NullRenderBackend>(config.screenWidth, config.screenHeight);
        engine::NullRenderBackend* null = backend.get();
        engine::Renderer renderer(std::move(backend));
        if (drawn) {
            engine.UseRenderer(&renderer);
            engine.SetRenderHook([&renderer] { renderer.RenderFrame(); });
        }
        ASSERT_NE(engine.scenes().LoadScene("TestRoom"), nullptr);
        std::ostringstream out, err;
        ASSERT_EQ(ScenarioScript::Parse(kSession, "session.txt").Run(engine, out, err), 0) << err.str();
        hashes[drawn] = engine::StateHash::Of(engine.world());
        if (drawn) {
            EXPECT_GT(null->frames(), 300u);
            EXPECT_GT(null->quadsDrawn(), null->frames()) << "the room and its UI were drawn";
        }
        engine.SetRenderHook({});
        engine.UseRenderer(nullptr);
    }
    EXPECT_EQ(hashes[0], hashes[1]);
}

} // namespace
} // namespace wobo
