/*
 * Checks when GameUpdater offers to erase the stored saves and what each answer to the offer
 * leaves behind. Three things decide it: the files in the root of the storage folder, the mark
 * under "reset_key" in the settings, and a second copy of that mark in a file among the saves. A
 * start that makes no offer writes the current mark, while an offer leaves the old state alone
 * until ResetData is called. Files and settings must be in place before StartUpdater, since the
 * frame it steps is the one in which the updater decides.
 */
#include "game/core/game/GameUpdater.h"

#include "engine/object/GameObject.h"
#include "game/core/storage/StorageManager.h"
#include "tests/engine/data/TempFolder.h"
#include "tests/engine/platform/HeadlessEngine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

namespace wobo {
namespace {

class GameUpdaterTest : public engine::test::HeadlessEngine {
protected:
    // The fields are set between AddComponent and Step, so the updater has its panel and version
    // by the time its first frame runs.
    GameUpdater* StartUpdater() {
        engine::GameObject* go = engine::GameObject::Create("GameUpdater");
        panel = engine::GameObject::CreateChild("ResetPanel", go->transform());
        // Hidden from the start, so a visible panel afterwards can only be the updater's doing.
        panel->SetActive(false);
        GameUpdater* updater = go->AddComponent<GameUpdater>();
        updater->resetPanel = panel;
        updater->newAvailableVersion = 17.5f;
        Step();
        return updater;
    }
    std::string Stored(const std::string& file) { return dataDir() + "/Storage/" + file; }

    // Belongs to the running engine's world. RestartEngine leaves it stale until the next
    // StartUpdater sets it again, so don't read it in between.
    engine::GameObject* panel = nullptr;
};

TEST_F(GameUpdaterTest, OneRootFileCountsAsEmptyAndTwoUnmarkedFilesAreOfferedAReset) {
    struct Case {
        std::vector<std::string> files;
        std::string storedMark; // "" for none
        bool panelShown;
        std::string markAfter;
    };
    // With no mark, one root file passes as empty storage and is marked "v17", but two bring up
    // the panel and stay unmarked. An old "v16" with two files also brings it up and is kept as it
    // was, so the question is still open at the next start.
    const std::vector<Case> cases = {
        {{}, "", false, "v17"},
        {{"CharacterPalette.json"}, "", false, "v17"},
        {{"CharacterPalette.json", "SystemTabs.json"}, "", true, ""},
        {{"CharacterPalette.json", "SystemTabs.json"}, "v16", true, "v16"},
        {{"CharacterPalette.json", "SystemTabs.json"}, "v17", false, "v17"},
        // Files in sub-folders do not count.
        {{"premade_rooms/Kitchen.json", "premade_rooms/Hall.json"}, "", false, "v17"},
    };
    for (const Case& c : cases) {
        // Cleared before the restart, so the new engine finds neither the saves nor the settings
        // of the case before.
        std::filesystem::remove_all(dataDir());
        RestartEngine();
        for (const std::string& f : c.files)
            engine::test::WriteRawFile(Stored(f), "{}");
        if (!c.storedMark.empty())
            engine().settings().SetString("reset_key", c.storedMark);
        GameUpdater* updater = StartUpdater();
        EXPECT_EQ(panel->activeSelf(), c.panelShown) << c.files.size() << " files, mark " << c.storedMark;
        EXPECT_EQ(engine().settings().GetString("reset_key", ""), c.markAfter);
        // The updater's own text follows the stored mark, and is empty where there is none.
        EXPECT_EQ(updater->resetInfo, c.markAfter);
    }
}

// The settings file can be damaged or lost on its own; current saves must never then be offered for erasing.
TEST_F(GameUpdaterTest, ADamagedOrLostSettingsFileNeverLeadsToAResetOfferForCurrentSaves) {
    const std::string settingsFile = dataDir() + "/settings.json";
    struct Case {
        const char* what;
        std::optional<std::string> settings; // the file's text before the start; nothing for no file
        bool storageMarked;                  // the saves carry the current mark
        bool panelShown;
    };
    // The panel is due only when the settings are sound or absent and neither place holds a mark.
    // A settings file that can't be read is no proof of old saves, and a numeric 17 under
    // "reset_key" counts as damage, not as a missing mark. The 100000 brackets are balanced, so it
    // is their depth alone that makes that text unreadable.
    const Case cases[] = {
        {"cut short", R"({"strings": {"reset_key": "v1)", false, false},
        {"nested past the bound", std::string(100000, '[') + std::string(100000, ']'), false, false},
        {"the mark of the wrong type", R"({"strings": {"reset_key": 17}})", false, false},
        {"lost, saves marked", std::nullopt, true, false},
        {"cut short, saves marked", "{\"strings\"", true, false},
        {"sound without a mark, saves marked", R"({"strings": {}})", true, false},
        // Nothing damaged and nothing marked: these are saves of an older format.
        {"sound without a mark", R"({"strings": {}})", false, true},
        {"lost", std::nullopt, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(dataDir());
        // Two root files, because a single one would pass as empty storage and no case could bring
        // up the panel.
        engine::test::WriteRawFile(Stored("CharacterPalette.json"), "{}");
        engine::test::WriteRawFile(Stored("premade_rooms.json"), "{}");
        if (c.storageMarked)
            engine::test::WriteRawFile(Stored(GameUpdater::kStorageMarkName), "v17");
        // Written before the restart, unlike the mark in the test above, because here it is the
        // reading of the file at engine start that is tested.
        if (c.settings)
            engine::test::WriteRawFile(settingsFile, *c.settings);
        RestartEngine();
        StartUpdater();
        EXPECT_EQ(panel->activeSelf(), c.panelShown);
        // An offer writes no marks, so there is nothing to compare below.
        if (c.panelShown)
            continue;
        // The marks agree again, and the next start, on the rewritten settings, offers nothing either.
        EXPECT_EQ(engine().settings().GetString("reset_key", ""), "v17");
        EXPECT_EQ(engine::test::ReadRawFile(Stored(GameUpdater::kStorageMarkName)), "v17");
        ASSERT_TRUE(engine().settings().Save());
        // With the mark file gone, the two saves are held back from an offer by the rewritten
        // settings alone.
        std::filesystem::remove(Stored(GameUpdater::kStorageMarkName));
        RestartEngine();
        StartUpdater();
        EXPECT_FALSE(panel->activeSelf()) << "at the next start";
        EXPECT_TRUE(std::filesystem::exists(Stored("CharacterPalette.json")));
    }
}

TEST_F(GameUpdaterTest, ResetDeletesEveryStoredFileKeepsTheFoldersAndMarksTheFormat) {
    // The two root files bring up the panel. The rest show that the deletion also reaches
    // sub-folders and files without an extension.
    for (const char* f : {"CharacterPalette.json", "SystemTabs.json", "premade_rooms/Kitchen.json",
                          "CustomAdultCharacters/SLOT_0", "BodyWear/abc"})
        engine::test::WriteRawFile(Stored(f), "{}");
    engine().settings().SetInt("FirstTimeVisit", 1);
    GameUpdater* updater = StartUpdater();
    ASSERT_TRUE(panel->activeSelf());

    updater->ResetData();

    EXPECT_FALSE(panel->activeSelf());
    for (const char* f : {"CharacterPalette.json", "premade_rooms/Kitchen.json", "CustomAdultCharacters/SLOT_0"})
        EXPECT_FALSE(std::filesystem::exists(Stored(f))) << f;
    EXPECT_TRUE(std::filesystem::is_directory(Stored("premade_rooms")));
    EXPECT_EQ(engine().settings().GetString("reset_key", ""), "v17");
    EXPECT_FLOAT_EQ(engine().settings().GetFloat("Version", 0), 17.5f);
    EXPECT_EQ(engine().settings().GetInt("FirstTimeVisit", 0), 1) << "settings are not save files";
    // Holds even though the mark file checked next already lies in the storage folder.
    EXPECT_TRUE(StorageManager::IsStorageEmpty());
    // The mark has to be written after the deletion, or it would be erased with the saves.
    EXPECT_EQ(engine::test::ReadRawFile(Stored(GameUpdater::kStorageMarkName)), "v17");
}

TEST_F(GameUpdaterTest, PuttingTheResetOffKeepsEverythingAndOffersItAgainNextStart) {
    engine::test::WriteRawFile(Stored("CharacterPalette.json"), "{}");
    engine::test::WriteRawFile(Stored("SystemTabs.json"), "{}");
    // Closing the panel stores no current mark, so the restart below meets the same two unmarked
    // files and asks again.
    StartUpdater()->CloseResetPanel();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(std::filesystem::exists(Stored("SystemTabs.json")));
    RestartEngine();
    StartUpdater();
    EXPECT_TRUE(panel->activeSelf());
}

} // namespace
} // namespace wobo
