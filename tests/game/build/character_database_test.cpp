#include "tests/game/build/CharacterPaletteTest.h"

#include <gtest/gtest.h>

namespace wobo::test {
namespace {

using DatabaseTest = CharacterPaletteTest;

bool Has(const engine::Json& tab, const std::string& key) {
    return tab.is_object() && tab.contains("characters") && tab["characters"].contains(key);
}

TEST_F(DatabaseTest, APersonLeftInOneRoomIsFoundThereAndNotInTheOther) {
    EnterRoom("premade_rooms/A");
    Step(10);
    TestPerson* person = PullOut(0, {3.0f, -2.0f});
    ASSERT_NE(person, nullptr);
    person->look = "red hat";
    const std::string key = person->PreferredGuid();
    ASSERT_EQ(Play()->paletteObjects.size(), 1u);

    EnterRoom("premade_rooms/B");
    Step(10);
    EXPECT_TRUE(Play()->paletteObjects.empty());
    // The person standing in room A is still offered in room B's palette: the palette lists by category.
    EnterRoom("premade_rooms/A");
    Step(2);
    ASSERT_EQ(Play()->paletteObjects.size(), 1u);
    auto* back = dynamic_cast<TestPerson*>(Play()->paletteObjects[0].Get());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->PreferredGuid(), key);
    EXPECT_EQ(back->look, "red hat");
    EXPECT_NEAR(back->transform()->position().x, 3.0f, 1e-4);
    EXPECT_NEAR(back->transform()->position().y, -2.0f, 1e-4);
    EXPECT_TRUE(back->gameObject()->activeInHierarchy());
    EXPECT_FALSE(back->inPalette);
    // Standing in the room, it has no slot in the palette.
    for (PaletteObject* slot : Palette()->GetCharacterLoadedInPalette())
        EXPECT_NE(slot->PreferredGuid(), key);

    LeaveRoom();
    const engine::Json tabs = StoredJson(ISystemTab::SYSTEM_TABS_FILE);
    EXPECT_TRUE(Has(tabs["premade_rooms/A"], key));
    EXPECT_FALSE(Has(tabs["premade_rooms/B"], key));
    EXPECT_EQ(StoredJson(CharacterDatabase::CHARACTER_DATA_FILE)[key]["look"], "red hat");
    EXPECT_EQ(StoredJson(CharacterDatabase::CUSTOM_CHARACTERS_TAB_FILE), engine::Json::array({"SILHOUETTE"}));
}

TEST_F(DatabaseTest, APersonTakenIntoAnotherRoomLeavesTheFirst) {
    EnterRoom("premade_rooms/A");
    Step(10);
    const std::string key = PullOut(0, {2.0f, -2.0f})->PreferredGuid();
    EnterRoom("premade_rooms/B");
    Step(10);
    TestPerson* again = PullOut(0, {-2.0f, -2.0f});
    ASSERT_NE(again, nullptr);
    ASSERT_EQ(again->PreferredGuid(), key);
    EXPECT_TRUE(log.Contains("Removed character "));
    EnterRoom("premade_rooms/A");
    Step(2);
    EXPECT_TRUE(Play()->paletteObjects.empty());
    EnterRoom("premade_rooms/B");
    Step(2);
    ASSERT_EQ(Play()->paletteObjects.size(), 1u);
    EXPECT_NEAR(Play()->paletteObjects[0]->transform()->position().x, -2.0f, 1e-4);
}

TEST_F(DatabaseTest, APauseWritesThePeopleWhereLeavingWouldAndTheNextLaunchFindsThemSo) {
    EnterRoom("premade_rooms/A");
    Step(10);
    TestPerson* standing = PullOut(0, {3.0f, -2.0f});
    ASSERT_NE(standing, nullptr);
    standing->look = "red hat";
    const std::string standingKey = standing->PreferredGuid();
    // Another one dressed in the room and put back on the page.
    TestPerson* waiting = PullOut(2, {0.0f, 0.0f});
    ASSERT_NE(waiting, nullptr);
    waiting->look = "blue glasses";
    const std::string waitingKey = waiting->PreferredGuid();
    Palette()->TogglePalette(State::Visible);
    Step(30);
    Batch* page = Pages()->CurrentBatch();
    waiting->transform()->SetPosition(page->transform()->TransformPoint(
        {page->paletteObjects[0]->transform()->localPosition().x + 1.0f, 0.0f, 0.0f}));
    ASSERT_TRUE(Palette()->OnHandleInteractee(waiting));

    const std::vector<std::string> files = {CharacterDatabase::CHARACTER_DATA_FILE, ISystemTab::SYSTEM_TABS_FILE,
                                            "premade_rooms/A.json"};
    room->OnApplicationPause(true);
    std::vector<std::optional<std::string>> paused;
    for (const std::string& file : files)
        paused.push_back(ReadStored(file));
    LeaveRoom();
    // Leaving puts the people away off their parents and writes them again, which moves only their local place.
    auto comparable = [](const std::optional<std::string>& text) {
        engine::Json document = engine::ParseJson(text.value_or("")).value_or(engine::Json());
        if (document.is_object())
            for (auto& [key, record] : document.items())
                if (record.is_object())
                    record.erase("localPos");
        return document;
    };
    for (size_t i = 0; i < files.size(); ++i) {
        SCOPED_TRACE(files[i]);
        ASSERT_TRUE(paused[i]) << "written by the pause";
        EXPECT_EQ(comparable(paused[i]), comparable(ReadStored(files[i]))) << "leaving found nothing more to write";
    }

    // A launch after a pause that was the last thing the game heard reads what the pause wrote.
    for (size_t i = 0; i < files.size(); ++i)
        WriteStored(files[i], *paused[i]);
    StartGame();
    EnterRoom("premade_rooms/A");
    Step(10);
    ASSERT_EQ(Play()->paletteObjects.size(), 1u);
    auto* back = dynamic_cast<TestPerson*>(Play()->paletteObjects[0].Get());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->PreferredGuid(), standingKey);
    EXPECT_EQ(back->look, "red hat");
    EXPECT_NEAR(back->transform()->position().x, 3.0f, 1e-4);
    bool found = false;
    for (PaletteObject* slot : Palette()->GetCharacterLoadedInPalette())
        if (auto* one = dynamic_cast<TestPerson*>(slot); one && one->PreferredGuid() == waitingKey) {
            found = true;
            EXPECT_EQ(one->look, "blue glasses");
        }
    EXPECT_TRUE(found) << "back on the page";
}

TEST_F(DatabaseTest, AKeyStoredInTwoRoomsStandsInTheFirstOnly) {
    const std::string key = people[0];
    engine::Json node = {{"pos", {1.0, -2.0, 0.0}}};
    const std::string twice = engine::DumpJson(
        {{"premade_rooms/A", {{"characters", {{key, node}}}}}, {"premade_rooms/B", {{"characters", {{key, node}}}}}});
    WriteStored(ISystemTab::SYSTEM_TABS_FILE, twice);
    EnterRoom("premade_rooms/B");
    EXPECT_TRUE(Play()->paletteObjects.empty());
    EXPECT_TRUE(log.Contains("is listed in more than one room"));
    EnterRoom("premade_rooms/A");
    EXPECT_EQ(Play()->paletteObjects.size(), 1u);
    // Room B's entry is written back without the person, so the file it came from is kept.
    LeaveRoom();
    EXPECT_EQ(ReadStored("SystemTabs.json.corrupt"), twice);
}

TEST_F(DatabaseTest, ARoomEntryOfTheWrongShapeIsLoggedAndTheFileKeptAsideBeforeItIsWritten) {
    const std::string key = people[0];
    const engine::Json standing = {{"characters", {{key, {{"pos", {1.0, -2.0, 0.0}}}}}}};
    const engine::Json shapes[] = {
        engine::Json::array({key}),
        "premade_rooms/A",
        {{"characters", engine::Json::array({key})}},
        {{"characters", nullptr}},
        {{"characters", engine::Json::object()}, {"Objects", 3}},
    };
    for (const engine::Json& shape : shapes) {
        SCOPED_TRACE(shape.dump());
        std::filesystem::remove_all(StorageManager::ExternalLocation());
        const std::string text = engine::DumpJson({{"premade_rooms/A", standing}, {"premade_rooms/B", shape}});
        WriteStored(ISystemTab::SYSTEM_TABS_FILE, text);
        log.Clear();
        EnterRoom("premade_rooms/A");
        EXPECT_TRUE(
            log.Contains(engine::LogLevel::Warning, "the room premade_rooms/B of SystemTabs.json is not a record"));
        EXPECT_EQ(Play()->paletteObjects.size(), 1u) << "the other rooms are read as they are";
        LeaveRoom();
        EXPECT_EQ(ReadStored("SystemTabs.json.corrupt"), text);
        EXPECT_TRUE(Has(StoredJson(ISystemTab::SYSTEM_TABS_FILE)["premade_rooms/A"], key));
    }
    // A well-formed file is written over in place.
    std::filesystem::remove_all(StorageManager::ExternalLocation());
    WriteStored(ISystemTab::SYSTEM_TABS_FILE, engine::DumpJson({{"premade_rooms/A", standing}}));
    log.Clear();
    EnterRoom("premade_rooms/A");
    LeaveRoom();
    EXPECT_FALSE(std::filesystem::exists(StoredPath("SystemTabs.json.corrupt")));
    EXPECT_FALSE(log.Contains("is not a record"));
}

// A file of many rooms, one of them listing many characters that later rooms list again, comes back
// after a visit as it was, in its order, less the repeats: each stays in the first room listing it.
TEST_F(DatabaseTest, ABigFileOfRoomsComesBackInItsOrderLessTheRepeats) {
    constexpr int kRooms = 3000;
    constexpr int kCrowd = 5000;
    const auto state = [](int i) { return engine::Json{{"pos", {0.5 * i, -3.0, 5.0}}}; };
    engine::Json stored = engine::Json::object();
    engine::Json expected = engine::Json::object();
    engine::Json crowd = engine::Json::object();
    for (int i = 0; i < kCrowd; ++i)
        crowd["crowd_" + std::to_string(i)] = state(i);
    stored["custom_rooms/Crowd"] = {{"characters", crowd}};
    expected["custom_rooms/Crowd"] = {{"characters", crowd}};
    for (int i = 0; i < kRooms; ++i) {
        const std::string id = "custom_rooms/Room_" + std::to_string(i);
        engine::Json characters = {{"own_" + std::to_string(i), state(i)}};
        engine::Json kept = characters;
        // Every third room lists a crowd member, every fifth the previous room's own character too.
        if (i % 3 == 0)
            characters["crowd_" + std::to_string(i)] = state(i);
        if (i % 5 == 0 && i > 0)
            characters["own_" + std::to_string(i - 1)] = state(i);
        characters["late_" + std::to_string(i)] = state(i);
        kept["late_" + std::to_string(i)] = state(i);
        stored[id] = {{"characters", characters}};
        expected[id] = {{"characters", kept}};
    }
    // The crowd again, whole, in a last room: it leaves empty.
    stored["custom_rooms/Again"] = {{"characters", crowd}};
    expected["custom_rooms/Again"] = {{"characters", engine::Json::object()}};
    WriteStored(ISystemTab::SYSTEM_TABS_FILE, engine::DumpJson(stored));

    EnterRoom("custom_rooms/Room_7");
    LeaveRoom();
    engine::Json saved = StoredJson(ISystemTab::SYSTEM_TABS_FILE);
    ASSERT_TRUE(saved.is_object());
    EXPECT_EQ(saved.size(), expected.size());
    EXPECT_EQ(engine::DumpJson(saved), engine::DumpJson(expected));
}

TEST_F(DatabaseTest, ACorruptRecordFileIsKeptAsideBeforeTheNextSave) {
    for (const std::string bad : {"{\"x\": [1, 2", "[1, 2, 3]", "\"just text\""}) {
        SCOPED_TRACE(bad);
        std::filesystem::remove_all(StorageManager::ExternalLocation());
        WriteStored(CharacterDatabase::CHARACTER_DATA_FILE, bad);
        log.Clear();
        EnterRoom("premade_rooms/A");
        EXPECT_TRUE(log.Contains("CharacterPalette.json could not be read"));
        Step(10);
        const std::string key = PullOut(0, {1.0f, -2.0f})->PreferredGuid();
        LeaveRoom();
        EXPECT_EQ(ReadStored("CharacterPalette.json.corrupt"), bad);
        EXPECT_TRUE(StoredJson(CharacterDatabase::CHARACTER_DATA_FILE).contains(key));
        EXPECT_FALSE(std::filesystem::exists(StoredPath("CharacterPalette.json.corrupt.2")));
    }
}

TEST_F(DatabaseTest, OnlySlotFilesOfTheCreatorFoldersBecomeOwnCharacters) {
    for (const std::string name :
         {"SLOT_1", "SLOT_12", "notes.txt", "SLOT_1.corrupt", ".SLOT_3.tmp-1-2", "SLOT_", "slot_4", "SLOT_5x"})
        WriteStored("CustomAdultCharacters/" + name, "{}");
    WriteStored("CustomPetCharacters/SLOT_2", "{}");
    // Old people and standing animals: the creator's folder for the types without one of their own.
    WriteStored("CustomCharacters/SLOT_9", "{}");
    WriteStored("CustomCharacters/notes.txt", "{}");
    WriteStored("OtherCharacters/SLOT_4", "{}");
    EnterRoom("premade_rooms/A");
    const std::vector<std::string> expected = {"SILHOUETTE", "CustomAdultCharacters/SLOT_1",
                                               "CustomAdultCharacters/SLOT_12", "CustomPetCharacters/SLOT_2",
                                               "CustomCharacters/SLOT_9"};
    EXPECT_EQ(Palette()->database->GetTab(50).characters, expected);
    LeaveRoom();
    EXPECT_EQ(StoredJson(CharacterDatabase::CUSTOM_CHARACTERS_TAB_FILE), engine::Json(expected));
}

TEST_F(DatabaseTest, CategoriesListTheRoomsOwnEntryFirstAndEachKeyOnce) {
    auto entry = [](TownNames town, IslandNames island, std::vector<std::string> men) {
        auto made = std::make_shared<CharacterPaletteData>();
        made->townName = town;
        made->island = island;
        made->maleGUIDs = std::move(men);
        return DataAssetRef<CharacterPaletteData>(made);
    };
    struct Case {
        engine::Json config;
        std::vector<std::string> men;
    };
    const std::vector<Case> cases = {
        // Entry 3's town matches: it moves to the third place, entries 0 and 1 stay.
        {{{"townName", "Farm"}}, {"a", "b", "farm", "shared", "c", "garden"}},
        // No town matches but the world does.
        {{{"townName", "Pirate"}, {"worldName", "Garden"}}, {"a", "b", "garden", "shared", "farm", "c"}},
        // Nothing matches: the authored order.
        {engine::Json::object(), {"a", "b", "c", "shared", "farm", "garden"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.config.dump());
        CharacterPalette holder;
        holder.data = {entry(TownNames::RoomCraft, IslandNames::None, {"a"}),
                       entry(TownNames::RoomCraft, IslandNames::None, {"b"}),
                       entry(TownNames::Mansion, IslandNames::None, {"c", "shared"}),
                       entry(TownNames::Farm, IslandNames::None, {"farm", "shared"}),
                       entry(TownNames::Hotel, IslandNames::Garden, {"garden", "shared"})};
        CharacterDatabase database(&holder, std::make_shared<engine::Json>(c.config));
        // "shared" stands in three entries and is listed once, where it first comes.
        EXPECT_EQ(database.GetTab(0).characters, c.men);
        EXPECT_TRUE(database.GetTab(7).characters.empty());
    }
}

} // namespace
} // namespace wobo::test
