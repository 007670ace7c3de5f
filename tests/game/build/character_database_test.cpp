/*
 * Follows people through room visits and checks that the character database keeps its records
 * straight: a person stands in one room at a time, and what is stored brings them back as they
 * were left. The room tests keep to an order: files go into storage before a room is entered,
 * frames are stepped so the palette page fills before someone is pulled out, and files are
 * compared after leaving. Guids tie the live objects to the stored entries. The last test needs no
 * room and builds a database straight over a hand-made palette.
 */
#include "tests/game/build/CharacterPaletteTest.h"

#include <gtest/gtest.h>

namespace wobo::test {
namespace {

using DatabaseTest = CharacterPaletteTest;

// Tests is_object first, so a room whose stored value is null or of another type answers false and
// never reaches the lookup of "characters".
bool Has(const engine::Json& tab, const std::string& key) {
    return tab.is_object() && tab.contains("characters") && tab["characters"].contains(key);
}

TEST_F(DatabaseTest, APersonLeftInOneRoomIsFoundThereAndNotInTheOther) {
    EnterRoom("premade_rooms/A");
    // The page loads one person a frame after a frame's wait, so ten frames cover the seven men of
    // the first category before slot 0 is pulled.
    Step(10);
    TestPerson* person = PullOut(0, {3.0f, -2.0f});
    ASSERT_NE(person, nullptr);
    // Set after the person is already out, so finding it again later shows that the record was
    // taken when the room was left, not at the pull.
    person->look = "red hat";
    const std::string key = person->PreferredGuid();
    ASSERT_EQ(Play()->paletteObjects.size(), 1u);

    EnterRoom("premade_rooms/B");
    Step(10);
    EXPECT_TRUE(Play()->paletteObjects.empty());
    // The person standing in room A is still offered in room B's palette: the palette lists by category.
    EnterRoom("premade_rooms/A");
    // People who stand in a room do not wait for page loading; AKeyStoredInTwoRooms counts them
    // straight after EnterRoom.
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
    // Slot 0 offers the same person although they still stand in room A, so this pull has to take
    // the key out of A's stored entry. The log line below confirms that it did.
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
    // The x of -2 is the place in room B; the 2 from room A would mean the old entry had been
    // carried over.
    EXPECT_NEAR(Play()->paletteObjects[0]->transform()->position().x, -2.0f, 1e-4);
}

TEST_F(DatabaseTest, AKeyStoredInTwoRoomsStandsInTheFirstOnly) {
    const std::string key = people[0];
    engine::Json node = {{"pos", {1.0, -2.0, 0.0}}};
    // A comes before B in the file, yet B is entered first. That separates "first in the file"
    // from "first visited": B must stay empty although nobody has been to A yet.
    WriteStored(ISystemTab::SYSTEM_TABS_FILE, engine::DumpJson({{"premade_rooms/A", {{"characters", {{key, node}}}}},
                                                                {"premade_rooms/B", {{"characters", {{key, node}}}}}}));
    EnterRoom("premade_rooms/B");
    EXPECT_TRUE(Play()->paletteObjects.empty());
    EXPECT_TRUE(log.Contains("is listed in more than one room"));
    EnterRoom("premade_rooms/A");
    EXPECT_EQ(Play()->paletteObjects.size(), 1u);
}

TEST_F(DatabaseTest, ACorruptRecordFileIsKeptAsideBeforeTheNextSave) {
    // Three ways to be unreadable: text cut off in the middle, and valid JSON that is an array or
    // a string where an object keyed by guid is needed.
    for (const std::string bad : {"{\"x\": [1, 2", "[1, 2, 3]", "\"just text\""}) {
        SCOPED_TRACE(bad);
        // Without this the .corrupt copy of the round before would still be there, and neither its
        // content nor the missing .corrupt.2 would say anything about this round.
        std::filesystem::remove_all(StorageManager::ExternalLocation());
        WriteStored(CharacterDatabase::CHARACTER_DATA_FILE, bad);
        log.Clear();
        EnterRoom("premade_rooms/A");
        EXPECT_TRUE(log.Contains("CharacterPalette.json could not be read"));
        Step(10);
        const std::string key = PullOut(0, {1.0f, -2.0f})->PreferredGuid();
        LeaveRoom();
        // The bad text survives unchanged beside a new file that holds the person just pulled out.
        // That there is no .corrupt.2 shows it was put aside once.
        EXPECT_EQ(ReadStored("CharacterPalette.json.corrupt"), bad);
        EXPECT_TRUE(StoredJson(CharacterDatabase::CHARACTER_DATA_FILE).contains(key));
        EXPECT_FALSE(std::filesystem::exists(StoredPath("CharacterPalette.json.corrupt.2")));
    }
}

TEST_F(DatabaseTest, OnlySlotFilesOfTheCreatorFoldersBecomeOwnCharacters) {
    // The first two names are slots. The others each miss the form "SLOT_" plus digits in one way:
    // another name, a suffix, a temporary file, no digits, lower case, a letter after the digits.
    for (const std::string name :
         {"SLOT_1", "SLOT_12", "notes.txt", "SLOT_1.corrupt", ".SLOT_3.tmp-1-2", "SLOT_", "slot_4", "SLOT_5x"})
        WriteStored("CustomAdultCharacters/" + name, "{}");
    WriteStored("CustomPetCharacters/SLOT_2", "{}");
    // Old people and standing animals: the creator's folder for the types without one of their own.
    WriteStored("CustomCharacters/SLOT_9", "{}");
    WriteStored("CustomCharacters/notes.txt", "{}");
    WriteStored("OtherCharacters/SLOT_4", "{}");
    EnterRoom("premade_rooms/A");
    // SILHOUETTE leads, then the folders follow in the order adult, pet, CustomCharacters.
    // OtherCharacters/SLOT_4 has a good name but lies in no creator folder, so it is left out.
    const std::vector<std::string> expected = {"SILHOUETTE", "CustomAdultCharacters/SLOT_1",
                                               "CustomAdultCharacters/SLOT_12", "CustomPetCharacters/SLOT_2",
                                               "CustomCharacters/SLOT_9"};
    EXPECT_EQ(Palette()->database->GetTab(50).characters, expected);
    LeaveRoom();
    EXPECT_EQ(StoredJson(CharacterDatabase::CUSTOM_CHARACTERS_TAB_FILE), engine::Json(expected));
}

TEST_F(DatabaseTest, CategoriesListTheRoomsOwnEntryFirstAndEachKeyOnce) {
    // Fills just the men's list, which is what GetTab(0) returns.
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
    // The match changes places with the third entry; the ones between do not shift. In the Garden
    // case entries 2 and 4 swap, giving the order 0, 1, 4, 3, 2 and so "farm" before "c". A shift
    // would put "c" first.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.config.dump());
        // Declared before the database, which is given its address, so that it is destroyed after
        // it.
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
