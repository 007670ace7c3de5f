/*
 * Exercises the pieces that plug into a room: parts found by their type, and sections that each
 * own one key of the room's file. The tests fill a room, save it by leaving or pausing, and
 * compare the keys of the written file, often in order, then load it again to see what comes back.
 * A probe section added at program start records what it is given, and its static state is reset
 * for each test.
 */
#include "tests/game/world/WorldTest.h"

#include "engine/data/JsonHelpers.h"
#include "engine/object/ObjectWorld.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"
#include "game/build/mode/CreatorSystemHandler.h"
#include "game/build/skins/IESkinnedBG.h"
#include "game/build/trash/IETrash.h"
#include "game/catalogue/daynight/IODayNight.h"
#include "game/catalogue/drone/DroneController.h"
#include "game/core/storage/StorageManager.h"
#include "game/world/room/RoomFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace wobo::test {
namespace {

constexpr const char* kRoomId = "premade_rooms/Den";
constexpr const char* kRoomFile = "premade_rooms/Den.json";

// A section of the tests' own, written only while a test turns it on.
struct ProbeSection {
    // Static because the section's callbacks are added once for the whole process and outlive each
    // fixture.
    static inline bool on = false;
    // One entry for each load call. An empty optional records a call with a null pointer, which is
    // not the same as no call.
    static inline std::vector<std::optional<engine::Json>> loaded;
};
// Initialising this constant adds the section during static initialisation, before a test runs. It
// stays added for the rest of the process, which is why a switch decides whether it writes.
const bool probeAdded = RoomFile::AddSection({
    "ProbeSection",
    [](InteractiveSystem&) -> std::optional<engine::Json> {
        return ProbeSection::on ? std::optional<engine::Json>(engine::Json{{"probe", 7}}) : std::nullopt;
    },
    [](InteractiveSystem&, const engine::Json* value) {
        // The value is copied, so the record does not depend on how long the pointed-to JSON
        // lives.
        ProbeSection::loaded.push_back(value ? std::optional<engine::Json>(*value) : std::nullopt);
    },
});

class RoomPartsTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        ProbeSection::on = false;
        ProbeSection::loaded.clear();
        MakeRoom();
    }
    // The probe is off before the base tears the room down, so its key cannot get into a file
    // written from then on.
    void TearDown() override {
        ProbeSection::on = false;
        WorldTest::TearDown();
    }

    template <class T> T* AddUnder(engine::Transform* parent, const char* name) {
        engine::GameObject* go = engine::GameObject::CreateChild(name, parent);
        go->AddComponent<engine::BoxCollider2D>();
        return go->AddComponent<T>();
    }

    IESkinnedBG* AddPaper(const char* name) {
        engine::GameObject* go = engine::GameObject::CreateChild(name, root->transform());
        go->AddComponent<engine::SpriteRenderer>();
        return go->AddComponent<IESkinnedBG>();
    }

    IODayNight* AddDayNight() { return AddUnder<IODayNight>(camera->transform(), "DayNight"); }

    // The playMode key is left out rather than set to false when it is not wanted.
    static engine::Json Node(bool playMode = true) {
        engine::Json node = {{"sceneId", kRoomId}};
        if (playMode)
            node["playMode"] = true;
        return node;
    }

    // Gives an empty optional both for a file that cannot be read and for text that does not
    // parse.
    static std::optional<engine::Json> ReadRoomFile() {
        std::optional<std::string> text = StorageManager::ReadNow(kRoomFile);
        return text ? engine::ParseJson(*text) : std::nullopt;
    }

    // Keeps the order of the document. The expected lists are not alphabetical, so the tests rely
    // on the JSON type holding its keys in the order they were added.
    static std::vector<std::string> Keys(const engine::Json& document) {
        std::vector<std::string> keys;
        for (auto it = document.begin(); it != document.end(); ++it)
            keys.push_back(it.key());
        return keys;
    }

};

TEST_F(RoomPartsTest, PartsAreFoundByTypeInTheOrderTheyJoinedAndADestroyedOneDropsOut) {
    IESkinnedBG* wall = AddPaper("WallPaper");
    IESkinnedBG* floor = AddPaper("FloorPaper");
    IETrash* trash = AddUnder<IETrash>(camera->transform(), "Trash");
    // Made outside the room, it joins no room.
    engine::GameObject* elsewhere = engine::GameObject::Create("Elsewhere");
    elsewhere->AddComponent<IESkinnedBG>();

    EXPECT_EQ(room->Parts<IESkinnedBG>(), (std::vector<IESkinnedBG*>{wall, floor}));
    // With several parts of one type, Part gives the one that joined last, here the floor.
    EXPECT_EQ(room->Part<IESkinnedBG>(), floor);
    EXPECT_EQ(room->Part<IETrash>(), trash);
    // A base type matches too: the trash is also an entity.
    EXPECT_EQ(room->Part<IEntity>(), trash);
    EXPECT_EQ(room->Part<IODayNight>(), nullptr);

    // Joining a second time changes nothing, so the count stays at two.
    room->AddPart(*wall);
    EXPECT_EQ(room->Parts<IESkinnedBG>().size(), 2u);
    // No frame is stepped before the checks, so the destroyed part has to drop out at once, and
    // Part falls back to the wall.
    engine::Destroy(floor->gameObject());
    EXPECT_EQ(room->Parts<IESkinnedBG>(), (std::vector<IESkinnedBG*>{wall}));
    EXPECT_EQ(room->Part<IESkinnedBG>(), wall);
    room->RemovePart(*trash);
    EXPECT_EQ(room->Part<IETrash>(), nullptr);

    // The build handler papers and saves the backgrounds the room has, in that order.
    auto* creator = room->Handler<CreatorSystemHandler>();
    ASSERT_NE(creator, nullptr);
    // The handler sees the same changes as the room: the destroyed floor and the removed trash are
    // both gone for it.
    EXPECT_EQ(creator->SkinnedBgs(), (std::vector<IESkinnedBG*>{wall}));
    EXPECT_EQ(creator->Trash(), nullptr);
}

TEST_F(RoomPartsTest, SectionsAreWrittenAfterTheCameraAndBeforeTheHandlersKeysAndLoadedOnTheNextVisit) {
    IODayNight* dayNight = AddDayNight();
    AddPaper("WallPaper")->customPaperGuid = "paper-guid";
    ProbeSection::on = true;
    LoadRoom(Node());
    Step(10);
    // Night, with a lamp's worth of light: what a room left at night keeps.
    dayNight->state = 0;
    dayNight->illuminateValue = 0.25f;
    Leave();
    std::optional<engine::Json> written = ReadRoomFile();
    ASSERT_TRUE(written);
    // The sections in the order their owners added them, between the camera and the handlers' keys.
    std::vector<std::string> keys = Keys(*written);
    ASSERT_EQ(keys.size(), 6u);
    // Places 2 and 3 hold the two added sections. They are added during static initialisation,
    // whose order between source files is not fixed, so just this pair is sorted before the exact
    // comparison. The camera before them and the handlers' keys after them are still checked in
    // place.
    std::sort(keys.begin() + 2, keys.begin() + 4);
    EXPECT_EQ(keys, (std::vector<std::string>{"items", "cameraLocalPos", "DayNightData", "ProbeSection", "SceneItems",
                                              "SkinnedBG"}));
    EXPECT_EQ((*written)["DayNightData"]["state"], 0);
    EXPECT_EQ((*written)["ProbeSection"], (engine::Json{{"probe", 7}}));

    // Cleared so that the single entry expected below can only come from the second visit.
    ProbeSection::loaded.clear();
    // The old room is destroyed and a frame stepped before the next is made, so the two do not
    // overlap.
    engine::Destroy(root);
    Step();
    MakeRoom();
    dayNight = AddDayNight();
    LoadRoom(Node());
    Step(3);
    ASSERT_FALSE(room->IsRestoring());
    EXPECT_EQ(room->Part<IODayNight>(), dayNight);
    EXPECT_EQ(dayNight->state, 0);
    EXPECT_FLOAT_EQ(dayNight->illuminateValue, 0.25f);
    ASSERT_EQ(ProbeSection::loaded.size(), 1u);
    EXPECT_EQ(ProbeSection::loaded[0], (engine::Json{{"probe", 7}}));

    // Without its part, the day and night writes nothing; a section with nothing to say is left out.
    engine::Destroy(dayNight->gameObject());
    ProbeSection::on = false;
    Step();
    room->OnPaused(true);
    written = ReadRoomFile();
    ASSERT_TRUE(written);
    EXPECT_EQ(Keys(*written), (std::vector<std::string>{"items", "cameraLocalPos", "SceneItems", "SkinnedBG"}));
}

TEST_F(RoomPartsTest, KeysNobodyKnowsAreWrittenBackAsTheyWereReadOnLeavingAndOnPause) {
    const engine::Json unknown = {{"kept", {1, 2, 3}}, {"name", "from a newer game"}};
    // Written before the room loads, with the unknown key between two known ones to show where it
    // ends up.
    ASSERT_TRUE(StorageManager::Write(
        kRoomFile, engine::Json{{"items", engine::Json::array()}, {"FromANewerGame", unknown}, {"cameraLocalPos", {0, 0, -50}}}
                       .dump()));
    LoadRoom(Node());
    Step(3);
    Leave();
    std::optional<engine::Json> written = ReadRoomFile();
    ASSERT_TRUE(written);
    // The unknown key moves to the end, behind the handlers' keys, while its value stays equal to
    // what was read.
    EXPECT_EQ(Keys(*written), (std::vector<std::string>{"items", "cameraLocalPos", "SceneItems", "SkinnedBG",
                                                         "FromANewerGame"}));
    EXPECT_EQ((*written)["FromANewerGame"], unknown);

    // A second run on the same file, saved on pause this time, keeps it still.
    Revisit(Node());
    Step(3);
    // A pause during restoring does not write, so without this check the old file could pass for a
    // new save.
    ASSERT_FALSE(room->IsRestoring());
    room->OnPaused(true);
    written = ReadRoomFile();
    ASSERT_TRUE(written);
    EXPECT_EQ((*written)["FromANewerGame"], unknown);
}

TEST_F(RoomPartsTest, ADroneInTheRoomSlidesItsPanelInEachFrame) {
    engine::GameObject* panelObject = engine::GameObject::CreateChild("Panel", root->transform());
    auto* panel = panelObject->ReplaceTransform<engine::RectTransform>();
    panel->SetAnchoredPosition({0.0f, -150.0f});
    engine::GameObject* go = engine::GameObject::CreateChild("Drone", root->transform());
    // Kept inactive while the panel and the shown flag are set, so that activation finds both in
    // place.
    go->SetActive(false);
    DroneController* drone = go->AddComponent<DroneController>();
    drone->panel = panel;
    drone->shown = true;
    go->SetActive(true);
    LoadRoom();
    Step(30);
    // Bounds are enough here, as the slide advances by the frame. The panel starts at -150 and
    // must have passed 0 after 30 frames.
    EXPECT_GT(drone->visibility, 0.5f);
    EXPECT_GT(panel->anchoredPosition().y, 0.0f);
}

} // namespace
} // namespace wobo::test
