/*
 * Plays two scripted headless sessions one after the other on the same data folder, then inspects
 * the JSON they leave behind. A scene dump shows where people and things stand in the object tree,
 * while two storage files show which characters the room recorded, in what state, and that the
 * palette has records for them. Small helpers search the dump by exact name, either along a fixed
 * path or at any depth.
 */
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

// The object at that path of names below the scene's roots, or none.
const engine::Json* FindPath(const engine::Json& objects, const std::vector<std::string>& path, size_t at = 0) {
    // Each level of the recursion matches one name, so the path must not be empty. The first match
    // that has children settles the search: a later sibling of the same name is not tried. The
    // result points into the JSON passed in, which must outlive it.
    for (const engine::Json& o : objects) {
        if (o.value("name", "") != path[at])
            continue;
        if (at + 1 == path.size())
            return &o;
        if (const auto children = o.find("children"); children != o.end())
            return FindPath(*children, path, at + 1);
    }
    return nullptr;
}

// Searches depth first and compares whole names, so "Apple" would not match "Apple(Clone)".
bool Anywhere(const engine::Json& objects, const std::string& name) {
    for (const engine::Json& o : objects) {
        if (o.value("name", "") == name)
            return true;
        if (const auto children = o.find("children"); children != o.end() && Anywhere(*children, name))
            return true;
    }
    return false;
}

std::optional<engine::Json> ReadJson(const std::string& path) {
    return engine::ParseJson(ReadRawFile(path).value_or(""));
}

// The two runs of the people scenario on one data folder, and what the second finds beyond the
// positions its script checks: the apple eaten for good, and each person's pose and look kept.
TEST(PeopleVisitScenarioTest, TheNextVisitFindsThePeopleInPoseAndTheAppleGone) {
    engine::test::TempFolder temp;
    engine::LogCapture log;
    const std::string source = engine::test::SourceDir();
    // The order matters, and the folder is created outside the loop so that the second run starts
    // from what the first one saved.
    for (const char* run : {"1.txt", "2.txt"}) {
        SCOPED_TRACE(run);
        AppOptions options;
        options.headless = true;
        options.script = source + "/tests/scenarios/runs/people_visit/" + run;
        options.contentDir = source + "/content";
        options.dataDir = temp / "data";
        options.scene = "TestRoom";
        std::ostringstream out, err;
        ASSERT_EQ(AppMain::Run(options, AppEnvironment{}, out, err), 0) << err.str();
    }
    std::optional<engine::Json> dump = ReadJson(temp / "data/people_back.json");
    ASSERT_TRUE(dump.has_value());
    // Stays an empty array if the dump has no such scene, so the path lookups below then find
    // nothing and fail.
    engine::Json objects = engine::Json::array();
    for (const engine::Json& scene : (*dump)["scenes"])
        if (scene.value("name", "") == "TestRoom")
            objects = scene["objects"];
    // The path itself is the check: Leo must hang below the chair and the cup below his left hand.
    EXPECT_NE(FindPath(objects, {"Room", "Chair", "Leo", "Figure", "ArmL", "Pose", "HandL", "Cup"}), nullptr);
    EXPECT_NE(FindPath(objects, {"Room", "Bed", "Sam"}), nullptr);
    EXPECT_FALSE(Anywhere(objects, "Apple"));
    // The palette does not offer the two who stand in the room.
    const engine::Json* page =
        FindPath(objects, {"Room", "Main Camera", "CharacterPalette(Clone)", "Content", "Batch 0"});
    // Has to stop the test here, because a null page would be dereferenced next.
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(Anywhere((*page)["children"], "Leo"));
    EXPECT_FALSE(Anywhere((*page)["children"], "Sam"));

    std::optional<engine::Json> tabs = ReadJson(temp / "data/Storage/SystemTabs.json");
    ASSERT_TRUE(tabs.has_value());
    const engine::Json& room = (*tabs)["premade_rooms/TestRoom"]["characters"];
    ASSERT_EQ(room.size(), 2u);
    std::vector<std::string> states;
    for (const auto& [key, node] : room.items())
        states.push_back(node["CharacterState"]["name"]);
    EXPECT_EQ(states, (std::vector<std::string>{"Sit", "Sleep"}));
    std::optional<engine::Json> records = ReadJson(temp / "data/Storage/CharacterPalette.json");
    ASSERT_TRUE(records.has_value());
    // Both files use the same character keys, so each person in the room must also have a palette
    // record.
    for (const auto& [key, node] : room.items())
        EXPECT_TRUE(records->contains(key)) << key;
}

} // namespace
} // namespace wobo
