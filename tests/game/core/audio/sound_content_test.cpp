/*
 * Compares the shipped sound table with the two files it depends on, the bundle's manifest and the
 * recipe for generated sounds. Paths from both are gathered into sets, then each row must have an
 * id of its own and a path found in both sets. A last pass looks up the ids that must be there.
 */
#include "game/core/audio/SoundDataScriptable.h"

#include "tests/engine/platform/HeadlessEngine.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace wobo::test {
namespace {

// A text that does not parse is recorded as a failure with its path, and an empty object stands in
// so there is still a value to return.
engine::Json ReadJson(const std::string& relative) {
    std::ifstream in(engine::test::SourceDir() + "/" + relative);
    std::stringstream text;
    text << in.rdbuf();
    std::optional<engine::Json> json = engine::ParseJson(text.str());
    EXPECT_TRUE(json) << relative;
    return json ? *json : engine::Json::object();
}

// The packaged table: every id the game's defaults name, each on a tone the build makes into the core
// bundle, and listed in its manifest.
TEST(SoundContentTest, EverySoundIdOfTheTableReachesAGeneratedToneOfTheCoreBundle) {
    const engine::Json manifest = ReadJson("content/bundles/core/manifest.json");
    const engine::Json recipe = ReadJson("content/generated.json");
    std::set<std::string> listed;
    for (const auto& [guid, path] : manifest["assets"].items())
        listed.insert(path.get<std::string>());
    std::set<std::string> generated;
    // A sound that names no bundle counts as core, and its name gains the extension: "tap" would
    // be compared as "tap.wav".
    for (const engine::Json& sound : recipe["sounds"])
        if (engine::GetString(sound, "bundle", "core") == "core")
            generated.insert(engine::GetString(sound, "name", "") + ".wav");

    SoundDataScriptable table;
    // Fatal on failure, since an unread table would leave the row loop with nothing to check.
    ASSERT_TRUE(table.FromJson(ReadJson("content/bundles/core/SoundTable.asset.json"), "SoundTable.asset.json"));
    ASSERT_TRUE(listed.count("SoundTable.asset.json"));
    std::set<std::string> ids;
    for (const SoundContainer& row : table.soundData) {
        SCOPED_TRACE(row.clipName);
        EXPECT_TRUE(ids.insert(row.clipName).second) << "listed twice";
        EXPECT_TRUE(listed.count(row.clipPath)) << row.clipPath << " is not in the manifest";
        EXPECT_TRUE(generated.count(row.clipPath)) << row.clipPath << " is not made by the build";
    }
    for (const char* id :
         {"object spawn", "default", "build subcategory click", "sfx_photo on GUI", "sfx_wearableAttached",
          "sfx_expression tap", "sfx_expression drag", "sfx_expression palette open", "sfx_expression palette close",
          "sfx_expression default interaction"})
        EXPECT_TRUE(ids.count(id)) << id;
}

} // namespace
} // namespace wobo::test
