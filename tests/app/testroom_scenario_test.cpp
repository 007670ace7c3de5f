#include "app/AppMain.h"

#include "engine/base/Log.h"
#include "engine/data/JsonHelpers.h"
#include "tests/engine/data/TempFolder.h"
#include "tests/engine/platform/HeadlessEngine.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>

namespace wobo {
namespace {

using engine::test::ReadRawFile;

// The first object of that name anywhere in the dump.
const engine::Json* FindObject(const engine::Json& objects, const std::string& name) {
    for (const engine::Json& o : objects) {
        if (o.value("name", "") == name)
            return &o;
        if (const auto children = o.find("children"); children != o.end())
            if (const engine::Json* found = FindObject(*children, name))
                return found;
    }
    return nullptr;
}

// The scenario CI plays on the packaged test room: the box dragged to the right edge and held there.
TEST(TestRoomScenarioTest, TheDraggedBoxAndTheViewEndWhereTheEdgeScrollingTookThem) {
    engine::test::TempFolder temp;
    engine::LogCapture log;
    const std::string source = engine::test::SourceDir();
    AppOptions options;
    options.headless = true;
    options.script = source + "/tests/scenarios/testroom_drag.txt";
    options.contentDir = source + "/content";
    options.dataDir = temp / "data";
    options.scene = "TestRoom";
    std::ostringstream out, err;
    ASSERT_EQ(AppMain::Run(options, AppEnvironment{}, out, err), 0) << err.str();
    EXPECT_EQ(log.Count(engine::LogLevel::Warning) + log.Count(engine::LogLevel::Error), 0);

    std::optional<engine::Json> dump = engine::ParseJson(ReadRawFile(temp / "data/testroom_drag.json").value_or(""));
    ASSERT_TRUE(dump.has_value());
    engine::Json objects = engine::Json::array();
    for (const engine::Json& scene : (*dump)["scenes"])
        if (scene.value("name", "") == "TestRoom")
            objects = scene["objects"];
    const engine::Json* camera = FindObject(objects, "Main Camera");
    const engine::Json* box = FindObject(objects, "Box");
    const engine::Json* ball = FindObject(objects, "Ball");
    ASSERT_TRUE(camera && box && ball);
    // 0.15 a step: two drag events at the edge and each frame the finger rested there.
    EXPECT_NEAR((*camera)["worldPosition"][0].get<float>(), 6.6f, 0.01f);
    EXPECT_NEAR((*camera)["worldPosition"][1].get<float>(), 0.0f, 1e-4f);
    // The box stayed under the finger (x 0.477 of the view right of its centre), and fell onto the floor
    // when it was let go, its bottom on the floor's back edge at y -3.
    EXPECT_NEAR((*box)["worldPosition"][0].get<float>(), 14.75f, 0.05f);
    EXPECT_NEAR((*box)["worldPosition"][1].get<float>(), -2.4f, 1e-3f);
    EXPECT_LT((*box)["worldPosition"][2].get<float>(), 10.0f) << "in front of the ground";
    EXPECT_EQ((*ball)["worldPosition"][0].get<float>(), -5.0f) << "the other toys stay";
}

} // namespace
} // namespace wobo
