/*
 * Checks both ways GameSceneDataScriptable gets its list of visited scenes. SaveVisitedScenes
 * writes the list as a JSON record under one settings key, and LoadVisitedScenes replaces the list
 * with what that key holds; the last test reads the whole object from an asset file instead.
 * Several tests put "stale" in the list before loading, so a load that merely left the old names
 * in place would fail.
 */
#include "game/core/game/GameSceneDataScriptable.h"

#include "tests/engine/platform/HeadlessEngine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace wobo {
namespace {

class GameSceneDataTest : public engine::test::HeadlessEngine {
protected:
    // Asked of the engine at each call, so after RestartEngine it gives the new engine's store and
    // not a reference to the old one.
    engine::SettingsStore& settings() { return engine().settings(); }
};

TEST_F(GameSceneDataTest, AnEmptyListIsStoredAsAnEmptyRecordAndLoadsBackEmpty) {
    GameSceneDataScriptable data;
    data.SaveVisitedScenes();
    EXPECT_EQ(settings().GetString("VisitedScenes"), R"({"themeSceneNames":[]})");

    data.ThemeVisitedDataName = {"stale"};
    data.LoadVisitedScenes();
    EXPECT_TRUE(data.ThemeVisitedDataName.empty());
}

// Saved at once: a relaunch that never saved the settings itself still finds the list.
TEST_F(GameSceneDataTest, TheVisitedListSurvivesARelaunch) {
    {
        GameSceneDataScriptable data;
        data.ThemeVisitedDataName = {"CandySelection", "PirateSelection"};
        data.SaveVisitedScenes();
    }
    EXPECT_FALSE(settings().dirty());
    RestartEngine();

    GameSceneDataScriptable data;
    data.LoadVisitedScenes();
    EXPECT_EQ(data.ThemeVisitedDataName, (std::vector<std::string>{"CandySelection", "PirateSelection"}));
}

TEST_F(GameSceneDataTest, AnUnreadableStoredListGivesAnEmptyOneAndSaysSo) {
    // One text that is no JSON, then four that parse but have the wrong shape: a string for the
    // list, numbers for names, a bare array, and an object without the expected key.
    const char* values[] = {"not json", R"({"themeSceneNames":"CandySelection"})", R"({"themeSceneNames":[1,2]})",
                            R"(["CandySelection"])", R"({"names":["CandySelection"]})"};
    for (const char* value : values) {
        SCOPED_TRACE(value);
        // Without this, the warning from the value before would satisfy the check for this one.
        log.Clear();
        settings().SetString("VisitedScenes", value);
        GameSceneDataScriptable data;
        data.ThemeVisitedDataName = {"stale"};
        data.LoadVisitedScenes();
        EXPECT_TRUE(data.ThemeVisitedDataName.empty());
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "\"VisitedScenes\" is unreadable"));
    }
}

TEST_F(GameSceneDataTest, AMissingStoredListIsEmptyWithoutAWord) {
    GameSceneDataScriptable data;
    data.ThemeVisitedDataName = {"stale"};
    data.LoadVisitedScenes();
    EXPECT_TRUE(data.ThemeVisitedDataName.empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
}

TEST_F(GameSceneDataTest, LoadsFromItsAssetFileWithReferencesByGuid) {
    // No asset in the bundle has this GUID: the reference keeps it as text, and loading the object
    // logs no error over it.
    const std::string hoverGuid = "0123456789abcdef0123456789abcdef";
    std::vector<std::string> guids =
        WriteBundle("data",
                    {{"GameSceneData.asset.json",
                      R"({"type": "GameSceneDataScriptable", "fields": {"hoverDataScriptable": ")" + hoverGuid +
                          R"(", "townSelectorScriptable": null, "ThemeVisitedDataName": ["HomeSelection"]}})"}},
                    false);
    RestartEngine();

    auto data = DataAsset::Load<GameSceneDataScriptable>(guids[0]);
    ASSERT_NE(data, nullptr);
    // The JSON gives no name, so it comes from the file name without ".asset.json".
    EXPECT_EQ(data->name(), "GameSceneData");
    EXPECT_EQ(data->hoverDataScriptable.guid, hoverGuid);
    EXPECT_TRUE(data->townSelectorScriptable.empty());
    EXPECT_EQ(data->ThemeVisitedDataName, std::vector<std::string>{"HomeSelection"});
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

} // namespace
} // namespace wobo
