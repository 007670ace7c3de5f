/*
 * Pins down how the values of a scene's configuration node are stored as JSON and read back.
 * Enumerations are written by name and matched letter for letter; whatever cannot be matched reads
 * as a fixed default instead of an error. Texts read as absent unless stored as text. The cases
 * matter for data already saved: names, the numbers behind them and key order are all checked, so
 * a rename that breaks old files shows up here.
 */
#include "game/core/game/FW_JSONHelper.h"

#include "engine/base/Log.h"
#include "game/core/util/EnumText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace wobo {
namespace {

using engine::Json;

TEST(FwJsonHelperTest, OnlyFourSceneTypesReadBack) {
    struct Case {
        SceneType written;
        SceneType read;
    };
    // Writing takes any of these types, but PRE_SCENE_SELECTION and WALLPAPER_CREATOR come back as
    // NONE, so a value does not always survive a round trip.
    const Case cases[] = {
        {SceneType::NONE, SceneType::NONE},
        {SceneType::GAME_SCENE, SceneType::GAME_SCENE},
        {SceneType::PRE_SCENE_SELECTION, SceneType::NONE},
        {SceneType::SCENE_SELECTION, SceneType::SCENE_SELECTION},
        {SceneType::CHARACTER_CREATOR, SceneType::CHARACTER_CREATOR},
        {SceneType::OBJECTCREATOR, SceneType::OBJECTCREATOR},
        {SceneType::WALLPAPER_CREATOR, SceneType::NONE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToString(c.written));
        Json node = Json::object();
        FW_JSONHelper::SetNextSceneType(node, c.written);
        // Stored by name, whatever reads back.
        EXPECT_EQ(node["nextSceneType"], ToString(c.written));
        EXPECT_EQ(FW_JSONHelper::GetNextSceneType(node), c.read);
    }
}

TEST(FwJsonHelperTest, StoredValuesThatNameNoReadableTypeGiveNone) {
    // A number, the wrong case, a leading space, null and a name wrapped in an array: none is
    // converted or trimmed into a match.
    const Json values[] = {Json(1), Json("game_scene"), Json(" GAME_SCENE"), Json(nullptr),
                           Json::array({"GAME_SCENE"})};
    for (const Json& value : values) {
        SCOPED_TRACE(value.dump());
        EXPECT_EQ(FW_JSONHelper::GetNextSceneType(Json{{"nextSceneType", value}}), SceneType::NONE);
    }
    EXPECT_EQ(FW_JSONHelper::GetNextSceneType(Json::object()), SceneType::NONE);
}

TEST(FwJsonHelperTest, EnumerationsDefaultWhenMissingOrUnnamed) {
    const Json nodes[] = {
        Json::object(),
        Json{{"worldName", "Atlantis"}, {"townName", "Atlantis"}, {"themePack", "Atlantis"}},
        // Exact case only, and numbers are no names.
        Json{{"worldName", "apartment"}, {"townName", "schooltown"}, {"themePack", "candypack"}},
        Json{{"worldName", 3}, {"townName", 3}, {"themePack", 3}},
    };
    for (const Json& node : nodes) {
        SCOPED_TRACE(node.dump());
        // Each getter has its own default, and for a town it is RoomCraft, so a caller cannot tell
        // a missing or bad name from a stored RoomCraft.
        EXPECT_EQ(FW_JSONHelper::GetWorldName(node), IslandNames::None);
        EXPECT_EQ(FW_JSONHelper::GetTownName(node), TownNames::RoomCraft);
        EXPECT_EQ(FW_JSONHelper::GetThemePackName(node), ThemePack::General);
    }
}

// The stored names must map onto the right numbers: other data keeps the numbers.
TEST(FwJsonHelperTest, StoredNamesReadAsTheirValues) {
    struct IslandCase {
        const char* name;
        int value;
    };
    // Spelling is part of the stored format: "DinningCastle" and "GliiterHome_Kitchen" have to
    // stay as they are, since a corrected name would no longer match.
    const IslandCase islands[] = {
        {"Apartment", 0},       {"DinningCastle", 37},     {"Campsite", 44},      {"GliiterHome_Kitchen", 92},
        {"Glitter_03", 98},     {"CharacterCreator", 101}, {"SceneCreator", 102}, {"ObjectCreator", 104},
        {"IcePrincess01", 201}, {"Kawaii_LivingRoom", 219}};
    for (const IslandCase& c : islands) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(static_cast<int>(FW_JSONHelper::GetWorldName(Json{{"worldName", c.name}})), c.value);
    }
    EXPECT_EQ(static_cast<int>(FW_JSONHelper::GetTownName(Json{{"townName", "Kawai"}})), 22);
    EXPECT_EQ(static_cast<int>(FW_JSONHelper::GetTownName(Json{{"townName", "Blank"}})), 1001);
    EXPECT_EQ(static_cast<int>(FW_JSONHelper::GetThemePackName(Json{{"themePack", "CharacterCreatorPack"}})), 15);
}

TEST(FwJsonHelperTest, EveryNameOfEachEnumerationSurvivesTheNode) {
    // Walks the name table itself, so a new entry is covered without a change here. Only the
    // pairing of name and value is checked; the numbers are held by the case above.
    for (const auto& [value, name] : engine::EnumNames<IslandNames>::names()) {
        Json node = Json::object();
        FW_JSONHelper::SetWorldName(node, value);
        EXPECT_EQ(node["worldName"], name);
        EXPECT_EQ(FW_JSONHelper::GetWorldName(node), value) << name;
    }
    for (const auto& [value, name] : engine::EnumNames<ThemePack>::names()) {
        Json node = Json::object();
        FW_JSONHelper::SetThemePack(node, value);
        EXPECT_EQ(FW_JSONHelper::GetThemePackName(node), value) << name;
    }
    // Towns are only read, not written: where two names share a value, a setter can give back just
    // one of them.
    for (const auto& [value, name] : engine::EnumNames<TownNames>::names()) {
        Json node{{"townName", name}};
        EXPECT_EQ(FW_JSONHelper::GetTownName(node), value) << name;
    }
}

// Panda and ModernHome share 18: both names read as 18, and 18 writes as the first name.
TEST(FwJsonHelperTest, TheSharedTownValueWritesItsFirstName) {
    EXPECT_EQ(FW_JSONHelper::GetTownName(Json{{"townName", "Panda"}}), TownNames::ModernHome);
    Json node = Json::object();
    // Both enumerators are the same number, so the setter cannot know which was meant and takes
    // the first name listed.
    FW_JSONHelper::SetTownName(node, TownNames::Panda);
    EXPECT_EQ(node["townName"], "ModernHome");
}

TEST(FwJsonHelperTest, ASetterReplacesTheValueAndMovesTheKeyToTheEnd) {
    Json node = Json::object();
    FW_JSONHelper::SetTownName(node, TownNames::Farm);
    FW_JSONHelper::SetSlotID(node, "premade_rooms/");
    // The old key is taken out and the new one added at the end: townName, slotID becomes slotID,
    // townName, with still two keys.
    FW_JSONHelper::SetTownName(node, TownNames::Pirate);
    EXPECT_EQ(node.size(), 2u);
    EXPECT_EQ(node.dump(), R"({"slotID":"premade_rooms/","townName":"Pirate"})");
}

TEST(FwJsonHelperTest, TextsAreMissingUnlessStoredAsText) {
    engine::LogCapture log;
    Json node = Json::object();
    EXPECT_EQ(FW_JSONHelper::GetSceneIDName(node), std::nullopt);
    EXPECT_EQ(FW_JSONHelper::GetBundleName(node), std::nullopt);
    EXPECT_EQ(FW_JSONHelper::GetSlotID(node), std::nullopt);
    // An absent key is normal and stays out of the log; only a value of the wrong kind is worth a
    // warning.
    EXPECT_EQ(log.entries().size(), 0u);

    FW_JSONHelper::SetSceneIDName(node, "premade_rooms/Apartment");
    FW_JSONHelper::SetBundleName(node, "rooms");
    EXPECT_EQ(FW_JSONHelper::GetSceneIDName(node), "premade_rooms/Apartment");
    EXPECT_EQ(FW_JSONHelper::GetBundleName(node), "rooms");

    EXPECT_EQ(FW_JSONHelper::GetSceneIDName(Json{{"sceneId", 12}}), std::nullopt);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "\"sceneId\" holds 12"));
}

TEST(FwJsonHelperTest, SettersLeaveANodeThatIsNoObjectAlone) {
    engine::LogCapture log;
    Json list = Json::array({1, 2});
    FW_JSONHelper::SetNextSceneType(list, SceneType::GAME_SCENE);
    EXPECT_EQ(list, Json::array({1, 2}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "cannot set \"nextSceneType\""));
    // Reading such a node is no error: it has no keys.
    EXPECT_EQ(FW_JSONHelper::GetNextSceneType(list), SceneType::NONE);

    // A JSON null is an empty node and becomes an object.
    Json empty;
    FW_JSONHelper::SetSlotID(empty, "custom_rooms/");
    EXPECT_EQ(FW_JSONHelper::GetSlotID(empty), "custom_rooms/");
}

// A value the table does not name is stored as its number in text, as the stored files would
// hold it, and reads back as the default.
TEST(FwJsonHelperTest, AnUnnamedValueIsStoredAsItsNumberAndReadsAsTheDefault) {
    Json node = Json::object();
    // No name stands for 19, so "19" is written, and since numbers in text are no names either,
    // the getter falls back to RoomCraft.
    FW_JSONHelper::SetTownName(node, static_cast<TownNames>(19));
    EXPECT_EQ(node["townName"], "19");
    EXPECT_EQ(FW_JSONHelper::GetTownName(node), TownNames::RoomCraft);
}

} // namespace
} // namespace wobo
