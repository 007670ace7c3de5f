/*
 * Tests the room file through its whole cycle: what a room writes when it is left or paused, and
 * what the next visit makes of that file. The first fixture uses two simple templates and covers
 * which objects are saved, damaged or oversized files, the camera, pauses during a restore and
 * restore speed. The second builds a table, plates and cups that hold one another and checks that
 * nested objects survive. Throughout, bytes the room cannot use in full must be kept in a copy
 * before the file is replaced.
 */
#include "tests/game/world/WorldTemplateTest.h"

#include "engine/data/FileSystem.h"
#include "engine/data/JsonHelpers.h"
#include "engine/object/ObjectWorld.h"
#include "engine/render/SpriteRenderer.h"
#include "game/build/skins/IESkinnedBG.h"
#include "game/build/mode/CreatorSystemHandler.h"
#include "game/core/storage/StorageManager.h"
#include "game/world/objects/IOStack.h"
#include "game/world/surfaces/IETableTop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

namespace wobo::test {
namespace {

// The file name is the scene id with .json added, so the two constants must change together.
constexpr const char* kRoomId = "premade_rooms/Kitchen";
constexpr const char* kRoomFile = "premade_rooms/Kitchen.json";

// A disk with only so many bytes left, for as long as the test holds it.
struct FreeSpace {
    // The limit is global to the file system, so it holds for each write made while this object
    // lives.
    explicit FreeSpace(std::size_t bytes) { engine::FileSystem::SetFreeSpaceForTesting(bytes); }
    ~FreeSpace() { engine::FileSystem::SetFreeSpaceForTesting(std::nullopt); }
    // A copy would lift the limit when it is destroyed, while the first holder still counts on it.
    FreeSpace(const FreeSpace&) = delete;
    FreeSpace& operator=(const FreeSpace&) = delete;
};

// Reads the exact bytes from disk, without the storage manager. A file that cannot be opened gives
// an empty string.
std::string RawFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// An object whose kind is chosen by the test, for characters and grouping objects.
struct KindObject : IObject {
    int kind = ID::SIMPLE;
    void Init() override {
        // The base runs first, so the id chosen by the test is the one that stays.
        IObject::Init();
        id = kind;
    }
};

// A fixed scene item that remembers what it was handed back.
struct SceneItemProbe : IObject {
    // Tells a call with a null node from no call at all, as received is empty in both cases.
    bool restored = false;
    std::optional<engine::Json> received;
    void FromJSON(const engine::Json* node) override {
        restored = true;
        received = node ? std::optional<engine::Json>(*node) : std::nullopt;
    }
};

class RoomSaveTest : public WorldTemplateTest {
protected:
    std::vector<TemplateDef> Templates() override { return {{"Cup", "IObject"}, {"Ball", "IObject"}}; }

    void SetUp() override {
        WorldTemplateTest::SetUp();
        MakeRoom();
    }

    // Without the playMode key the room has no mode handler, and then it does not save on a pause.
    static engine::Json RoomNode(bool playMode = true) {
        engine::Json node = {{"sceneId", kRoomId}};
        if (playMode)
            node["playMode"] = true;
        return node;
    }

    // Holds just what a restore needs: the guid to find the template and the place, with no
    // rotation. A name without a template throws from at.
    engine::Json NodeOf(const std::string& name, engine::Vector3 at) {
        return {{"name", name}, {"guid", guids.at(name)}, {"pos", engine::ToJson(at)}};
    }

    static void WriteRoomFile(const engine::Json& document) {
        // A failed ASSERT returns from the function it is in, which is why this helper is void.
        ASSERT_TRUE(StorageManager::Write(kRoomFile, document.dump()));
    }

    static std::optional<engine::Json> ReadRoomFile() {
        std::optional<std::string> text = StorageManager::ReadNow(kRoomFile);
        if (!text)
            return std::nullopt;
        // Text that does not parse gives an empty optional, the same as a file that cannot be
        // read.
        return engine::ParseJson(*text);
    }

    static std::string RawRoomFile() {
        std::ifstream in(StorageManager::ExternalLocation() + kRoomFile, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Looks at direct children of the root only, so an object nested under another is not found. A
    // child with the right name but no IObject is passed over and the search goes on.
    IObject* FindAtRoot(const std::string& name) {
        for (engine::Transform* child : root->transform()->children())
            if (child->gameObject()->name() == name)
                if (IObject* object = child->gameObject()->GetComponent<IObject>())
                    return object;
        return nullptr;
    }


    // Returns the keys in document order, so a comparison also checks the order in which they are
    // written.
    static std::vector<std::string> Keys(const engine::Json& document) {
        std::vector<std::string> keys;
        for (auto it = document.begin(); it != document.end(); ++it)
            keys.push_back(it.key());
        return keys;
    }
};

TEST_F(RoomSaveTest, ARoomWithoutAFileStartsEmptyAndWritesItsCameraAndNoItemsOnLeaving) {
    LoadRoom(RoomNode());
    Step(3);
    EXPECT_EQ(FindAtRoot("Cup"), nullptr);
    Leave();
    std::optional<engine::Json> saved = ReadRoomFile();
    ASSERT_TRUE(saved);
    EXPECT_EQ(Keys(*saved), (std::vector<std::string>{"items", "cameraLocalPos", "SceneItems", "SkinnedBG"}));
    EXPECT_EQ((*saved)["items"], engine::Json::array());
    const engine::Vector3 local = camera->transform()->localPosition();
    // Both sides come from the same conversion, so exact equality is fair even for floats.
    EXPECT_EQ((*saved)["cameraLocalPos"], engine::ToJson(local));
}

TEST_F(RoomSaveTest, ObjectsLeftInTheRoomComeBackWhereTheyWereOnTheNextVisit) {
    LoadRoom(RoomNode());
    Step(2);
    IObject* cup = Make<IObject>("Cup", {2.0f, -1.0f, 3.0f});
    IObject* ball = Make<IObject>("Ball", {-4.0f, 0.5f, 2.0f});
    ASSERT_TRUE(cup && ball);
    Leave();

    Revisit(RoomNode());
    Step(5);
    IObject* cupBack = FindAtRoot("Cup");
    IObject* ballBack = FindAtRoot("Ball");
    ASSERT_TRUE(cupBack && ballBack);
    EXPECT_NEAR((cupBack->Position() - engine::Vector3{2.0f, -1.0f, 3.0f}).magnitude(), 0.0f, 1e-4f);
    EXPECT_NEAR((ballBack->Position() - engine::Vector3{-4.0f, 0.5f, 2.0f}).magnitude(), 0.0f, 1e-4f);
    EXPECT_EQ(cupBack->OwnSystem(), room);
    // Being under the root is not enough: the restored cup must also be registered with the room.
    EXPECT_TRUE(room->IObjects().count(cupBack->GetTouchableInstanceID()));
}

TEST_F(RoomSaveTest, CharactersSceneBuiltObjectsAndHiddenObjectsAreLeftOutAndGroupsHandOnTheirChildren) {
    LoadRoom(RoomNode());
    Step();
    IObject* cup = Make<IObject>("Cup", {1, 0, 0});
    // Builds an object by hand, without a template, and sets its kind before the room gets to know
    // it.
    auto holder = [&](const std::string& name, int kind) {
        engine::GameObject* go = engine::GameObject::CreateChild(name, root->transform());
        go->AddComponent<engine::BoxCollider2D>();
        KindObject* object = go->AddComponent<KindObject>();
        object->kind = kind;
        object->SetISystem(room);
        return object;
    };
    KindObject* character = holder("Character", ID::CHARACTER);
    KindObject* group = holder("Group", ID::CHILDREN_SERIALIZER);
    KindObject* inner = holder("InnerGroup", ID::CHILDREN_SERIALIZER);
    // The inner group becomes the first child of the outer one, before the plates of the loop
    // below are added, and this fixes its place in the saved order.
    inner->transform()->SetParent(group->transform(), true);
    for (const char* name : {"Ball", "Cup", "Ball"}) {
        IObject* made = Make<IObject>(name, {0, 0, 0});
        made->transform()->SetParent(std::string(name) == "Cup" ? inner->transform() : group->transform(), true);
    }
    // If the hidden object were saved, a third Ball would appear in the list.
    IObject* hidden = Make<IObject>("Ball", {5, 0, 0});
    hidden->gameObject()->SetActive(false);
    ASSERT_TRUE(cup && character && group);

    const engine::Json document = room->ExportJSON();
    // The first Cup is the one at the root. The second comes from the inner group, whose children
    // are handed on through the outer group ahead of its two balls.
    std::vector<std::string> names;
    for (const engine::Json& node : document["items"])
        names.push_back(node.value("name", "?"));
    // The group's inner group comes first among its children, then its two balls; the scroller, built
    // into the room, has no template.
    EXPECT_EQ(names, (std::vector<std::string>{"Cup", "Cup", "Ball", "Ball"}));
}

TEST_F(RoomSaveTest, UnknownGuidsAreLoggedAndSkippedWithoutCostingAFrame) {
    // Counts the frames from a fresh visit until the cup is at the root. The limit of 10 ends the
    // loop when it does not come, and the result is then 10.
    auto framesUntilCup = [&](const engine::Json& items) {
        WriteRoomFile({{"items", items}});
        Revisit(RoomNode(false));
        int frames = 0;
        while (!FindAtRoot("Cup") && frames < 10) {
            Step();
            ++frames;
        }
        return frames;
    };
    // The same two good nodes without the bad ones give the number to compare with.
    const int plain = framesUntilCup(engine::Json::array({NodeOf("Cup", {0, 0, 0}), NodeOf("Ball", {1, 0, 0})}));
    log.Clear();
    const int withUnknown = framesUntilCup(engine::Json::array({{{"guid", "0000000000000000000000000000dead"}},
                                                                {{"name", "no guid"}},
                                                                NodeOf("Cup", {0, 0, 0}),
                                                                NodeOf("Ball", {1, 0, 0})}));
    // Two unusable nodes stand before the cup, so spending a frame on each would make this count
    // two higher.
    EXPECT_EQ(withUnknown, plain);
    EXPECT_LT(withUnknown, 10);
    // The ball follows one frame after the cup.
    EXPECT_EQ(FindAtRoot("Ball"), nullptr);
    Step();
    EXPECT_NE(FindAtRoot("Ball"), nullptr);
    EXPECT_TRUE(log.Contains("<color=#00ffff>0000000000000000000000000000dead Not found \n JSON : "));
    EXPECT_TRUE(log.Contains("0000000000000000000000000000dead not found"));
    // A node without a guid is logged with nothing between the colour tag and the message.
    EXPECT_TRUE(log.Contains("<color=#00ffff> Not found"));

    // What could not be made this visit goes back into the file as it was; a node without a GUID
    // could never be made and is dropped.
    WriteRoomFile({{"items", engine::Json::array({{{"guid", "0000000000000000000000000000dead"}},
                                                  {{"name", "no guid"}},
                                                  NodeOf("Cup", {0, 0, 0}),
                                                  NodeOf("Ball", {1, 0, 0})})}});
    Revisit(RoomNode());
    Step(5);
    Leave();
    std::optional<engine::Json> saved = ReadRoomFile();
    ASSERT_TRUE(saved);
    const engine::Json& items = (*saved)["items"];
    // Compares whole nodes, so an unknown one has to come back without added or missing keys.
    EXPECT_EQ(std::count(items.begin(), items.end(), engine::Json{{"guid", "0000000000000000000000000000dead"}}), 1);
    EXPECT_EQ(std::count(items.begin(), items.end(), engine::Json{{"name", "no guid"}}), 0);
    // Of the four nodes written, the one without a guid is gone; the unknown one, the cup and the
    // ball remain.
    EXPECT_EQ(items.size(), 3u) << items.dump();
}

TEST_F(RoomSaveTest, BadRoomFilesGiveAnEmptyRoomAndTheOldBytesAreKeptBesideTheNewFile) {
    struct Case {
        const char* text;
        bool keptAside;          // the file cannot be used whole: its bytes are kept before the write
        engine::Json savedItems; // unusable nodes with a GUID are written back as they were
    };
    // In the fourth text 7, null and the node with the number 12 as its guid are lost, so the
    // bytes are kept aside, while the node with guid x is written back. In the fifth that node
    // stands alone, nothing is lost and no copy is needed.
    const Case cases[] = {
        {"{ this is not json", true, engine::Json::array()},
        {"[1, 2, 3]", true, engine::Json::array()},
        {"{\"items\": 7, \"cameraLocalPos\": \"up\"}", true, engine::Json::array()},
        // The nodes without a GUID are dropped, so the file is kept as well.
        {"{\"items\": [7, null, {\"guid\": 12}, {\"guid\": \"x\", \"pos\": \"far\"}]}", true,
         engine::Json::array({{{"guid", "x"}, {"pos", "far"}}})},
        {"{\"items\": [{\"guid\": \"x\", \"pos\": \"far\"}]}", false,
         engine::Json::array({{{"guid", "x"}, {"pos", "far"}}})},
        // The last "items" is the one read; the first one's objects live on only in the kept copy.
        {"{\"items\": [{\"guid\": \"x\", \"pos\": \"far\"}], \"items\": []}", true, engine::Json::array()},
    };
    const std::string file = StorageManager::ExternalLocation() + kRoomFile;
    for (const Case& c : cases) {
        // The copy of the case before would otherwise still be there and decide the check on
        // whether one was made.
        std::filesystem::remove(file + ".corrupt");
        {
            std::filesystem::create_directories(StorageManager::ExternalLocation() + "premade_rooms");
            // The enclosing block closes the stream, so the bytes are on disk before the room
            // reads them.
            std::ofstream out(file, std::ios::binary | std::ios::trunc);
            out << c.text;
        }
        Revisit(RoomNode());
        Step(5);
        EXPECT_EQ(FindAtRoot("Cup"), nullptr) << c.text;
        Leave();
        std::optional<engine::Json> saved = ReadRoomFile();
        ASSERT_TRUE(saved) << c.text;
        EXPECT_EQ((*saved)["items"], c.savedItems) << c.text;
        // Compared both ways, so a copy made without need fails just as a missing one does.
        EXPECT_EQ(std::filesystem::exists(file + ".corrupt"), c.keptAside) << c.text;
        if (c.keptAside) {
            std::ifstream kept(file + ".corrupt");
            std::stringstream text;
            text << kept.rdbuf();
            EXPECT_EQ(text.str(), c.text);
        }
    }
}

TEST_F(RoomSaveTest, TheCameraIsSavedAtTheNearestLevelWithinAHundredElseAtTheLowest) {
    struct Case {
        float y;
        std::vector<float> levels;
        float saved;
    };
    // At 5.0 both levels are 5 away and 0 is chosen. From 4.2 the level 300 is 295.8 away, beyond
    // the hundred, but it is also the lowest. 250 is 50 from 300 and goes there, while -150 is 150
    // from 0 and falls back to 0 as the lowest. Without levels the height stays as it is.
    const Case cases[] = {
        {4.2f, {0, 10}, 0},      {5.0f, {0, 10}, 0},     {6.0f, {10, 0}, 10}, {4.2f, {300}, 300},
        {250.0f, {0, 300}, 300}, {-150.0f, {0, 300}, 0}, {7.5f, {}, 7.5f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(InteractiveSystem::NearestCameraLevel(c.y, c.levels), c.saved) << c.y;

    // In the document, with the room's own levels.
    engine::Destroy(root);
    Step();
    MakeRoom(40.0f, {0.0f, 10.0f});
    camera->transform()->SetLocalPosition({3.0f, 4.2f, -50.0f});
    const engine::Json document = room->ExportJSON();
    // Only the height moves, from 4.2 to the level 0; x and z are written as they stand.
    EXPECT_EQ(document["cameraLocalPos"], engine::Json::array({3.0f, 0.0f, -50.0f}));
}

TEST_F(RoomSaveTest, ASelectionSceneKeepsOnlyItsCameraWithTheHeightHeldBetweenItsLevels) {
    struct Case {
        float y;
        float saved;
    };
    // Limited, not snapped: a height between the levels stays.
    const Case cases[] = {{25.0f, 10.0f}, {-4.0f, 0.0f}, {4.2f, 4.2f}};
    // Each case gets a new room, so a height from the case before cannot carry over. 25 is held to
    // the upper level 10 and -4 to the lower level 0.
    for (const Case& c : cases) {
        engine::Destroy(root);
        Step();
        MakeRoom(40.0f, {0.0f, 10.0f});
        LoadRoom({{"sceneId", "World"}, {"nextSceneType", "SCENE_SELECTION"}});
        Step(2);
        camera->transform()->SetLocalPosition({2.0f, c.y, -50.0f});
        // The file is read with no frame in between, so the save has to be finished in the
        // routine's first run.
        room->StartRoutine(room->OnSceneUnload());
        std::optional<std::string> text = StorageManager::ReadNow("World.json");
        ASSERT_TRUE(text) << c.y;
        const engine::Json saved = engine::ParseJson(*text).value_or(engine::Json());
        EXPECT_EQ(Keys(saved), (std::vector<std::string>{"cameraLocalPos"}));
        EXPECT_FLOAT_EQ(saved["cameraLocalPos"][1].get<float>(), c.saved) << c.y;
    }
    // A plain screen without a handler that is no selection scene writes nothing.
    engine::Destroy(root);
    Step();
    MakeRoom();
    // Neither a mode nor a scene type is given, so nothing here asks for a save.
    LoadRoom({{"sceneId", "Elsewhere"}});
    Step(2);
    room->StartRoutine(room->OnSceneUnload());
    EXPECT_FALSE(StorageManager::IsFileExist("Elsewhere.json"));
}

TEST_F(RoomSaveTest, APauseWritesWhatLeavingWritesButOnlyWithAModeHandler) {
    engine::GameObject* wall = engine::GameObject::CreateChild("Wall", root->transform());
    wall->AddComponent<engine::SpriteRenderer>();
    IESkinnedBG* paper = wall->AddComponent<IESkinnedBG>();
    paper->customPaperGuid = "paper-guid";
    engine::GameObject* lampObject = engine::GameObject::CreateChild("Lamp", root->transform());
    lampObject->transform()->SetPosition({1, 2, 3});
    lampObject->AddComponent<engine::BoxCollider2D>();
    // The list is set before the room loads, so that loading already knows the lamp as a scene
    // item.
    room->SetSceneItems({lampObject->AddComponent<SceneItemProbe>()});

    // Without a handler: nothing.
    LoadRoom({{"sceneId", kRoomId}});
    Step(2);
    room->OnPaused(true);
    EXPECT_FALSE(StorageManager::IsFileExist(kRoomFile));

    // Loads the same room again, this time with a mode, so the handler is what differs from the
    // pause before.
    LoadRoom(RoomNode());
    Step(2);
    Make<IObject>("Cup", {1, 0, 0});
    room->OnPaused(true);
    std::optional<engine::Json> paused = ReadRoomFile();
    ASSERT_TRUE(paused);
    Leave();
    std::optional<engine::Json> left = ReadRoomFile();
    ASSERT_TRUE(left);
    // The two saves are compared by their keys: a pause may not write fewer or other sections than
    // leaving does.
    EXPECT_EQ(Keys(*paused), Keys(*left));
    EXPECT_EQ(Keys(*paused), (std::vector<std::string>{"items", "cameraLocalPos", "SceneItems", "SkinnedBG"}));
    EXPECT_EQ((*paused)["items"].size(), 1u);
    // A scene-built item keeps exactly its place and turn.
    EXPECT_EQ(Keys((*paused)["SceneItems"]["Lamp"]), (std::vector<std::string>{"pos", "rot"}));
    // Read from the room's own list, which also shows that the saved Lamp entry belongs to the
    // item set above.
    EXPECT_EQ((*paused)["SceneItems"]["Lamp"]["pos"], engine::ToJson(room->SceneItems()[0]->Position()));
    EXPECT_EQ((*paused)["SkinnedBG"]["Wall"]["spriteGuid"], "paper-guid");
    EXPECT_TRUE((*paused)["SkinnedBG"]["Wall"]["customColor"].is_string());
}

TEST_F(RoomSaveTest, APauseWhileTheRoomIsStillBeingRestoredLeavesTheOldFileAsItWas) {
    engine::Json items = engine::Json::array();
    for (int i = 0; i < 4; ++i)
        items.push_back(NodeOf(i % 2 ? "Ball" : "Cup", {static_cast<float>(i), 0, 0}));
    // Four objects take several frames to restore, which leaves time to pause in between.
    WriteRoomFile({{"items", items}, {"cameraLocalPos", {0, 0, -50}}});
    // The raw bytes are kept, since a rewrite with equal content but other formatting would also
    // count as a change.
    const std::string before = RawRoomFile();

    Revisit(RoomNode());
    // No frame is stepped after the visit begins, so the first pause comes at the very start of
    // the restore.
    ASSERT_TRUE(room->IsRestoring());
    room->OnPaused(true);
    Step();
    // One frame later at least some of the four objects are still missing, and a save now would
    // lose them.
    room->OnPaused(true);
    EXPECT_EQ(RawRoomFile(), before);
    EXPECT_TRUE(log.Contains("is still being restored"));
    // Leaving half restored keeps it too.
    Leave();
    EXPECT_EQ(RawRoomFile(), before);

    Revisit(RoomNode());
    // Objects come one a frame with one more frame to finish, so four need five frames and six are
    // enough.
    Step(6);
    EXPECT_FALSE(room->IsRestoring());
    room->OnPaused(true);
    std::optional<engine::Json> after = ReadRoomFile();
    ASSERT_TRUE(after);
    EXPECT_EQ((*after)["items"].size(), 4u);
}

TEST_F(RoomSaveTest, SceneItemsAndBackgroundsGetTheirOwnEntryOrAnAbsentNode) {
    engine::GameObject* wall = engine::GameObject::CreateChild("Wall", root->transform());
    engine::SpriteRenderer* wallSprite = wall->AddComponent<engine::SpriteRenderer>();
    wall->AddComponent<IESkinnedBG>();
    // Makes a probe as a child of the root. Its object's name is the key under which its saved
    // entry is looked up.
    auto item = [&](const char* name) {
        engine::GameObject* go = engine::GameObject::CreateChild(name, root->transform());
        go->AddComponent<engine::BoxCollider2D>();
        return go->AddComponent<SceneItemProbe>();
    };
    SceneItemProbe* lamp = item("Lamp");
    SceneItemProbe* clock = item("Clock");
    room->SetSceneItems({lamp, clock});
    const engine::Color blue{0.0f, 0.0f, 1.0f, 1.0f};
    // The lamp has an entry and the clock has none, so one file covers both outcomes.
    WriteRoomFile(
        {{"items", engine::Json::array()},
         {"SceneItems", {{"Lamp", {{"pos", {1, 2, 3}}, {"state", 2}}}}},
         {"SkinnedBG", {{"Wall", {{"spriteGuid", ""}, {"customColor", engine::ColorToRecordString(blue)}}}}}});
    LoadRoom(RoomNode());
    Step(3);
    ASSERT_TRUE(lamp->restored && clock->restored);
    ASSERT_TRUE(lamp->received);
    // The room passes the whole entry on, including keys other than the place.
    EXPECT_EQ((*lamp->received)["state"], 2);
    // The clock's FromJSON was still called, but with a null node: an absent entry is reported,
    // not skipped.
    EXPECT_FALSE(clock->received);
    // The tint is the paper's, drawn through the wall's own properties.
    const engine::Color tint = room->Handler<CreatorSystemHandler>()->SkinnedBgs()[0]->Properties().GetColor("_Color_MainTex");
    EXPECT_FLOAT_EQ(tint.b, 1.0f);
    EXPECT_FLOAT_EQ(tint.r, 0.0f);
    EXPECT_NE(wallSprite->sprite(), nullptr);
}

TEST_F(RoomSaveTest, ADamagedRoomFileIsNotReplacedWhileTheDiskHasNoRoomForItsCopy) {
    // About 190 objects, cut off: nothing of it can be read, all of it could be mended by hand.
    engine::Json items = engine::Json::array();
    for (int i = 0; i < 190; ++i)
        items.push_back(NodeOf(i % 2 ? "Ball" : "Cup", {static_cast<float>(i % 20), 0, 0}));
    std::string damaged = engine::DumpJson(engine::Json{{"items", items}});
    // Cutting 40 bytes removes the closing brackets and part of the last node, so the text no
    // longer parses.
    damaged.resize(damaged.size() - 40);
    const std::string file = StorageManager::ExternalLocation() + kRoomFile;
    std::filesystem::create_directories(StorageManager::ExternalLocation() + "premade_rooms");
    // The temporary stream is closed at the end of this statement, so the whole text is on disk
    // before the visit.
    std::ofstream(file, std::ios::binary) << damaged;
    {
        // Room for an empty room's file, not for the copy.
        FreeSpace full(damaged.size() - 1);
        // The limit is one byte less than the copy needs, so the copy cannot be made, and the
        // damaged bytes must stay under the room's own name.
        Revisit(RoomNode());
        Step(5);
        EXPECT_EQ(FindAtRoot("Cup"), nullptr);
        // Both ways of saving are tried while the disk is full, as each of them could replace the
        // file.
        room->OnPaused(true);
        Leave();
        EXPECT_EQ(RawFile(file), damaged);
        // A copy that did not fit may not leave a partial file behind either.
        EXPECT_FALSE(std::filesystem::exists(file + ".corrupt"));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "it is not replaced"));
    }
    // With room again, the next visit keeps the copy before it writes.
    Revisit(RoomNode());
    Step(5);
    Leave();
    // The copy holds the damaged text in full, though two saves were turned down before it could
    // be made.
    EXPECT_EQ(RawFile(file + ".corrupt"), damaged);
    std::optional<engine::Json> saved = ReadRoomFile();
    ASSERT_TRUE(saved);
    EXPECT_EQ((*saved)["items"], engine::Json::array());
}

TEST_F(RoomSaveTest, EachDamagedRoomFileIsKeptUnderANameOfItsOwnAndTheRoomStartsEmpty) {
    struct Case {
        std::string text;
        const char* logged; // the reader's reason
    };
    std::string deep = "{\"items\": [";
    // The 10000 openings are matched by as many closing braces around an empty object, so the text
    // is balanced and only its depth is at fault.
    for (int i = 0; i < 10000; ++i)
        deep += "{\"stacked child\": ";
    deep += "{}" + std::string(10000, '}') + "]}";
    // Well-formed, but larger than any child's room could be.
    const std::string huge = "{\"items\": [], \"pad\": \"" + std::string(StorageManager::MaxFileBytes(), 'x') + "\"}";
    // The padding alone in the last text is as long as the largest file allowed, so the few
    // characters around it push the whole over the limit.
    const std::vector<Case> cases = {
        {"{\"items\": [{\"guid\": ", "is not readable JSON"},
        {deep, "nested deeper than 256 levels"},
        {huge, "larger than the 33554432 bytes"},
    };
    const std::string file = StorageManager::ExternalLocation() + kRoomFile;
    std::filesystem::create_directories(StorageManager::ExternalLocation() + "premade_rooms");
    // In the order the names are taken: the first copy has no number and the second is number 2.
    const std::vector<std::string> copies = {file + ".corrupt", file + ".corrupt.2", file + ".corrupt.3"};
    // Copies are not removed between the cases, since finding a free name beside the older ones is
    // what is tested. The long texts are compared inside EXPECT_TRUE, which does not print them
    // both when they differ.
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].logged);
        log.Clear();
        std::ofstream(file, std::ios::binary | std::ios::trunc) << cases[i].text;
        Revisit(RoomNode());
        Step(3);
        EXPECT_FALSE(room->IsRestoring());
        EXPECT_EQ(FindAtRoot("Cup"), nullptr);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, cases[i].logged));
        Leave();
        std::optional<engine::Json> saved = ReadRoomFile();
        ASSERT_TRUE(saved);
        EXPECT_EQ((*saved)["items"], engine::Json::array());
        // Every earlier copy is still there as it was.
        for (size_t k = 0; k <= i; ++k)
            EXPECT_TRUE(RawFile(copies[k]) == cases[k].text) << copies[k];
        // The next free name must still be unused. After the first case, with i at 0, that is
        // .corrupt.2, so one damaged file gives exactly one copy.
        EXPECT_FALSE(std::filesystem::exists(file + ".corrupt." + std::to_string(i + 2)));
    }
}

TEST_F(RoomSaveTest, ALargeRoomComesBackInABoundedNumberOfFramesAndSmallOnesOneObjectAFrame) {
    struct Case {
        int objects;
        int frames; // from the frame the restore starts in to the one it ends in
    };
    // One frame an object, and one to finish; several an object past 300, the last frame a short one.
    const Case cases[] = {{3, 4}, {300, 301}, {301, 151}, {1500, 301}};
    // The expected counts fit 301 objects at two a frame, which is 150 full frames and one with
    // the last object. 1500 at five a frame fill 300 frames, with one more to finish, just as 300
    // objects do at one a frame.
    for (const Case& c : cases) {
        engine::Json items = engine::Json::array();
        for (int i = 0; i < c.objects; ++i)
            items.push_back(NodeOf(i % 2 ? "Ball" : "Cup", {static_cast<float>(i % 30) - 15.0f, 0, 0}));
        WriteRoomFile({{"items", items}});
        Revisit(RoomNode(false));
        // Starts at 1 because the frame in which the visit begins the restore is counted too.
        int frames = 1;
        // The bound is well above the expected counts, so a restore that never ends fails the
        // comparison instead of hanging.
        while (room->IsRestoring() && frames < 2 * c.objects + 10) {
            Step();
            ++frames;
        }
        EXPECT_EQ(frames, c.frames) << c.objects;
        size_t restored = 0;
        // Each comparison adds 1 or 0. The count makes sure that the speed is not gained by
        // leaving objects out.
        for (engine::Transform* child : root->transform()->children())
            restored += child->gameObject()->name() == "Cup" || child->gameObject()->name() == "Ball";
        EXPECT_EQ(restored, static_cast<size_t>(c.objects));
    }
}

} // namespace
} // namespace wobo::test

namespace wobo::test {
namespace {

// A furnished room from real templates: a table whose top is its own child entity, and a plate and a
// cup that stack.
class FurnishedRoomTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // The templates are first written empty, because their guids are known only from this call
        // and have to be put into the real contents. The guids come back in the order of the list,
        // so made[0] is the table's.
        const std::vector<std::string> made = WriteBundle(
            "furnishing", {{"Table.template.json", "{}"}, {"Plate.template.json", "{}"}, {"Cup.template.json", "{}"}},
            false);
        // Describes a stackable object of the given size. The stack line is half its height, so
        // 0.125 for the plate and 0.35 for the cup.
        auto stack = [](const std::string& name, const std::string& guid, float w, float h) {
            return engine::Json{
                {"root",
                 {{"name", name},
                  {"components",
                   {{{"type", "BoxCollider2D"}, {"fields", {{"size", {w, h}}}}},
                    {{"type", "IOStack"},
                     {"fields", {{"prefabGuid", guid}, {"path", name + ".template.json"}, {"stackLine", h / 2}}}}}}}}};
        };
        // The table lists its top as a child entity by reference 7, which must match the id of the
        // child object further down.
        const engine::Json table = {
            {"root",
             {{"name", "Table"},
              {"components",
               {{{"type", "BoxCollider2D"}, {"fields", {{"size", {4, 1.8}}}}},
                {{"type", "IOSimpleAdvanced"},
                 {"fields",
                  {{"prefabGuid", made[0]}, {"path", "Table.template.json"}, {"iEntityChildren", {{{"ref", 7}}}}}}}}},
              {"children",
               {{{"id", 7},
                 {"name", "TableTop"},
                 {"position", {0, 1.1, 0}},
                 {"components",
                  {{{"type", "BoxCollider2D"}, {"fields", {{"size", {4, 0.6}}}}},
                   {{"type", "IETableTop"}, {"fields", {{"width", 4}, {"height", 0.6}, {"depth", 0.5}}}}}}}}}}}};
        WriteContent("bundles/furnishing/Table.template.json", engine::DumpJson(table, 2));
        WriteContent("bundles/furnishing/Plate.template.json",
                     engine::DumpJson(stack("Plate", made[1], 1.4f, 0.25f), 2));
        WriteContent("bundles/furnishing/Cup.template.json", engine::DumpJson(stack("Cup", made[2], 0.6f, 0.7f), 2));
        guids = {{"Table", made[0]}, {"Plate", made[1]}, {"Cup", made[2]}};
        // The restart comes last, so that the engine loads the finished templates and not the
        // empty ones.
        RestartWithBundles({"furnishing"});
    }

    IObject* Generate(const std::string& name, engine::Vector3 at) {
        // Goes through the room with a node, the same form that a restore reads, and gives only a
        // guid and a place.
        return room->GenerateIObject({{"guid", guids.at(name)}, {"pos", engine::ToJson(at)}});
    }

    // Searches one level only, which lets the tests tell a nested object from one lying directly
    // in the room.
    engine::Transform* Child(engine::Transform* parent, const std::string& name) {
        for (engine::Transform* child : parent->children())
            if (child->gameObject()->name() == name)
                return child;
        return nullptr;
    }

    std::map<std::string, std::string> guids;
};

TEST_F(FurnishedRoomTest, ACupOnAPlateOnATableComesBackNestedWhereItWasLeft) {
    const engine::Json node = {{"sceneId", kRoomId}, {"playMode", true}};
    LoadRoom(node);
    Step(2);
    IObject* table = Generate("Table", {2, -2, 4});
    ASSERT_NE(table, nullptr);
    // The component is fetched from the object but then looked up in the room by its id, so the
    // result is null unless the top was registered.
    auto* top = dynamic_cast<IETableTop*>(room->GetIEntityByInstanceId(
        Child(table->transform(), "TableTop")->gameObject()->GetComponent<IETableTop>()->GetInstanceID()));
    ASSERT_NE(top, nullptr) << "the copy's top joins the room with it";
    IObject* plate = Generate("Plate", {2, -0.7f, 0});
    // The plate has to be on the table before the cup is given to the plate, so that the nesting
    // has three levels.
    ASSERT_TRUE(top->OnHandleInteractee(plate));
    IObject* cup = Generate("Cup", {2.2f, 0, 0});
    ASSERT_TRUE(plate->OnHandleInteractee(cup));
    // Gives the objects time to come to rest, so that the places noted next are the ones that get
    // saved.
    Step(60);
    const engine::Vector3 platePlace = plate->Position(), cupPlace = cup->Position();
    room->StartRoutine(room->OnSceneUnload());
    Step();

    engine::Destroy(root);
    Step();
    MakeRoom();
    LoadRoom(node);
    Step(5);
    engine::Transform* tableBack = Child(root->transform(), "Table");
    ASSERT_NE(tableBack, nullptr);
    // Neither may also appear directly in the room, which would mean that a held object was saved
    // twice.
    EXPECT_EQ(Child(root->transform(), "Plate"), nullptr);
    EXPECT_EQ(Child(root->transform(), "Cup"), nullptr);
    engine::Transform* topBack = Child(tableBack, "TableTop");
    ASSERT_NE(topBack, nullptr);
    engine::Transform* plateBack = Child(topBack, "Plate");
    ASSERT_NE(plateBack, nullptr);
    engine::Transform* cupBack = Child(plateBack, "Cup");
    ASSERT_NE(cupBack, nullptr);
    // World places are compared, so the places of the holders above have to be right as well.
    EXPECT_NEAR((plateBack->position() - platePlace).magnitude(), 0.0f, 1e-3f);
    EXPECT_NEAR((cupBack->position() - cupPlace).magnitude(), 0.0f, 1e-3f);
    // What was restored takes drops again: the top is registered, the plate still holds the cup.
    EXPECT_NE(room->GetIEntityByInstanceId(topBack->gameObject()->GetComponent<IETableTop>()->GetInstanceID()),
              nullptr);
    // Checks the plate's own reference to the cup and not only the place in the hierarchy, since a
    // transform parent alone does not make the plate hold it.
    EXPECT_EQ(plateBack->gameObject()->GetComponent<IOStack>()->stackedChild.Get(),
              cupBack->gameObject()->GetComponent<IOStack>());
}

// A pile of plates as deep as the case asks, each one the stacked child of the one under it.
engine::Json PlatePile(const std::string& guid, int depth) {
    engine::Json node = {{"guid", guid}, {"pos", {0, -2, 0}}};
    // Each turn wraps the pile so far into a new plate, so a depth of 3 takes two turns and a
    // depth of 1 takes none. The old node is moved into the new one before the result is assigned
    // back.
    for (int i = 1; i < depth; ++i)
        node = {{"guid", guid}, {"pos", {0, -2, 0}}, {"stacked child", std::move(node)}};
    return node;
}

TEST_F(FurnishedRoomTest, ARestoreCutAtTheNestingLimitKeepsTheFileAsideBeforeItIsWrittenBack) {
    const engine::Json node = {{"sceneId", kRoomId}, {"playMode", true}};
    const std::string file = StorageManager::ExternalLocation() + kRoomFile;
    struct Case {
        int depth;
        bool cut;
    };
    // The second pile is 6 plates over the limit. With the 64 named in the log message that makes
    // 70.
    for (const Case c : {Case{10, false}, Case{IObject::NestedRestore::kMaxDepth + 6, true}}) {
        SCOPED_TRACE(c.depth);
        std::filesystem::remove(file + ".corrupt");
        log.Clear();
        const std::string text = engine::DumpJson(engine::Json{{"items", {PlatePile(guids.at("Plate"), c.depth)}}});
        ASSERT_TRUE(StorageManager::Write(kRoomFile, text));
        engine::Destroy(root);
        Step();
        MakeRoom();
        LoadRoom(node);
        Step(3);
        ASSERT_FALSE(room->IsRestoring());
        // The shallow pile must not log this, so the check also fails if the limit is applied too
        // early.
        EXPECT_EQ(log.Contains("nested more than 64 deep"), c.cut);
        // Saving writes back just the plates that were made, so the bytes have to be set aside at
        // this point when the pile was cut.
        room->StartRoutine(room->OnSceneUnload());
        Step();
        EXPECT_EQ(std::filesystem::exists(file + ".corrupt"), c.cut);
        if (c.cut) {
            // The copy is the text as it was read, with the plates beyond the limit still in it.
            EXPECT_EQ(RawFile(file + ".corrupt"), text);
        }
    }
}

TEST_F(FurnishedRoomTest, ObjectsSavedUnderAnObjectThatCannotHoldThemAreLoggedAndTheFileIsKeptAside) {
    const engine::Json node = {{"sceneId", kRoomId}, {"playMode", true}};
    const std::string file = StorageManager::ExternalLocation() + kRoomFile;
    const engine::Json cup = {{"guid", guids.at("Cup")}, {"pos", {0, -2, 0}}};
    engine::Json cupGivenChildren = cup;
    cupGivenChildren["children"] = {cup};
    // The key is a parameter because a plate restores what it holds from one key only, and the
    // cases try others.
    auto plate = [&](const char* key, engine::Json held) {
        return engine::Json{{"guid", guids.at("Plate")}, {"pos", {0, -2, 0}}, {key, std::move(held)}};
    };
    struct Case {
        const char* what;
        engine::Json item;
        bool cut;
    };
    // A plate takes a stacked child and a table takes children; an object under another key cannot
    // be placed and counts as a loss. An empty list under such a key loses nothing, so no copy is
    // made. The last case puts the misplaced children one level down, on the stacked cup, to show
    // that nested objects are checked too.
    const Case cases[] = {
        {"a plate with its stacked cup", plate("stacked child", cup), false},
        {"a plate with nothing under a key it does not hold", plate("children", engine::Json::array()), false},
        {"a plate given children", plate("children", {cup}), true},
        {"a plate given a child", plate("child", cup), true},
        {"a table given children", {{"guid", guids.at("Table")}, {"pos", {0, -2, 0}}, {"children", {cup}}}, false},
        {"a table given a stacked child",
         {{"guid", guids.at("Table")}, {"pos", {0, -2, 0}}, {"stacked child", cup}},
         true},
        {"a cup stacked on a plate, given children", plate("stacked child", cupGivenChildren), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(file + ".corrupt");
        log.Clear();
        const std::string text = engine::DumpJson(engine::Json{{"items", {c.item}}});
        ASSERT_TRUE(StorageManager::Write(kRoomFile, text));
        engine::Destroy(root);
        Step();
        MakeRoom();
        LoadRoom(node);
        Step(3);
        ASSERT_FALSE(room->IsRestoring());
        // The warning and the copy share one expectation: whatever is logged as lost must also be
        // kept aside, and nothing else.
        EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "holds nothing under"), c.cut);
        room->StartRoutine(room->OnSceneUnload());
        Step();
        EXPECT_EQ(std::filesystem::exists(file + ".corrupt"), c.cut);
        if (c.cut) {
            EXPECT_EQ(RawFile(file + ".corrupt"), text);
        }
    }
}

TEST_F(FurnishedRoomTest, ARoomRestoredFromItsFileWritesTheSameFileBack) {
    const engine::Json node = {{"sceneId", kRoomId}, {"playMode", true}};
    LoadRoom(node);
    Step(2);
    IObject* table = Generate("Table", {2, -2, 4});
    ASSERT_NE(table, nullptr);
    auto* top = Child(table->transform(), "TableTop")->gameObject()->GetComponent<IETableTop>();
    IObject* plate = Generate("Plate", {2, -0.7f, 0});
    ASSERT_TRUE(top->OnHandleInteractee(plate));
    ASSERT_TRUE(plate->OnHandleInteractee(Generate("Cup", {2.2f, 0, 0})));
    // These two lie directly in the room, so the file mixes loose objects with the nested ones.
    Generate("Plate", {-3, -3, 1});
    Generate("Cup", {5, -2.5f, 2});
    Step(60);
    room->StartRoutine(room->OnSceneUnload());
    Step();
    // The bytes of the first save are what the second has to match.
    const std::string written = RawFile(StorageManager::ExternalLocation() + kRoomFile);

    engine::Destroy(root);
    Step();
    MakeRoom();
    LoadRoom(node);
    // Three items lie directly in the room, the table bringing its plate and cup along, so six
    // frames are enough.
    Step(6);
    ASSERT_FALSE(room->IsRestoring());
    room->StartRoutine(room->OnSceneUnload());
    Step();
    // Equal bytes mean that the order of objects, their keys and their numbers all survive a visit
    // in which nothing was moved.
    EXPECT_EQ(RawFile(StorageManager::ExternalLocation() + kRoomFile), written);
    EXPECT_FALSE(std::filesystem::exists(StorageManager::ExternalLocation() + kRoomFile + ".corrupt"));
}

} // namespace
} // namespace wobo::test
