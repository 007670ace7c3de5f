/*
 * Checks user-made assets: JSON files under the storage root that name a template and carry data
 * for it. Loading one follows "PrefabGuid" from file to file until a bundle table knows the GUID,
 * makes one live copy of that template and hands it the data of each file passed. Saving goes the
 * other way, from the object's customisable data to a file that the next run can load. The failure
 * tests compare the live object count before and after, since a failed load must leave no copy
 * behind. The last tests cover how new file names are chosen so that they do not collide.
 */
#include "tests/game/core/assets/AssetTest.h"

#include "game/core/assets/CustomAssetPaths.h"
#include "game/core/storage/StorageManager.h"

#include "engine/base/Guid.h"
#include "engine/base/Random.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace wobo {
namespace {

using test::Doll;
using test::Plain;
using ::testing::ElementsAre;

// Templates for the prefab and the mannequin of one character, and a plain one.
class CustomAssetTest : public test::AssetTest {
protected:
    // The base SetUp has to run first, because it brings up the engine and registers the types
    // that the templates name. The bundle is then written before the loader starts and reads it.
    void SetUp() override {
        AssetTest::SetUp();
        WriteTableBundle("characters", {{prefab, "Adult.template.json", Template("Doll", "adult in a room")},
                                        {mannequin, "Mannequin.template.json", Template("Doll", "mannequin")},
                                        {plain, "Plain.template.json", Template("Plain", "plain")}});
        StartLoader({"characters"});
        // Templates are read on first use; read them now so object counts show only instances.
        for (const std::string& guid : {prefab, mannequin, plain})
            EXPECT_NE(AssetLoader::LoadAssetByGUID<engine::GameObject>(guid), nullptr);
    }

    // These are set when the fixture is constructed, which happens before SetUp, so SetUp can
    // already write them into the bundle.
    const std::string prefab = Guid(1);
    const std::string mannequin = Guid(2);
    const std::string plain = Guid(3);
};

TEST_F(CustomAssetTest, UserMadeFileBecomesALiveCopyOfTheTemplateItNames) {
    const std::string slot = "CustomAdultCharacters/SLOT_0";
    // The file names two templates. LoadAssetByGUID follows "PrefabGuid" and LoadMannequinByGuid
    // follows "MannequinGuid", so one slot gives two different objects.
    WriteUserFile(slot, {{"wearables", {{"headWear", {{"guid", "none"}}}}},
                         {"skin", engine::Json::object()},
                         {"MannequinGuid", mannequin},
                         {"PrefabGuid", prefab}});

    Doll* inRoom = AssetLoader::LoadAssetByGUID<Doll>(slot);
    ASSERT_NE(inRoom, nullptr);
    EXPECT_EQ(inRoom->label, "adult in a room");
    // Unlike a table GUID, which gives the dormant template itself, a user-made GUID gives a live
    // copy that the caller may change.
    EXPECT_FALSE(inRoom->gameObject()->dormant());
    EXPECT_THAT(inRoom->handedGuids, ElementsAre(slot));
    EXPECT_EQ(inRoom->node["wearables"]["headWear"]["guid"], "none");

    Doll* inCreator = AssetLoader::LoadMannequinByGuid<Doll>(slot);
    ASSERT_NE(inCreator, nullptr);
    EXPECT_EQ(inCreator->label, "mannequin");
    EXPECT_NE(inCreator, inRoom);
}

// The outer file names the inner one as its template, and the inner one names the prefab, so
// loading passes two files before it reaches a table GUID.
TEST_F(CustomAssetTest, AChainOfUserMadeFilesEndsAtItsTemplateAndTheOuterFileHasTheLastWord) {
    WriteUserFile("BodyWear/inner", {{"PrefabGuid", prefab}, {"shirt", "inner shirt"}});
    WriteUserFile("CharacterBehaviour/outer", {{"PrefabGuid", "BodyWear/inner"}, {"shirt", "outer shirt"}});
    const int before = LiveObjects();

    Doll* doll = AssetLoader::LoadAssetByGUID<Doll>("CharacterBehaviour/outer");
    ASSERT_NE(doll, nullptr);
    EXPECT_EQ(doll->label, "adult in a room");
    // Data is handed over from the innermost file outwards. The outer call comes last, so its
    // shirt replaces the inner one and customGuid ends as the outer GUID, which is where a later
    // save would go.
    EXPECT_THAT(doll->handedGuids, ElementsAre("BodyWear/inner", "CharacterBehaviour/outer"));
    EXPECT_EQ(doll->customGuid, "CharacterBehaviour/outer");
    EXPECT_EQ(doll->node["shirt"], "outer shirt");
    EXPECT_EQ(LiveObjects(), before + 1) << "no copy is made for the inner file";
}

TEST_F(CustomAssetTest, ChainsThatLoopOrRunTooDeepGiveNothingAndSaySo) {
    struct Case {
        std::string name;
        std::vector<std::pair<std::string, std::string>> files; // file -> its PrefabGuid
        bool resolves;
        std::string logged;
    };
    // Makes files that each name the next, the last one naming the prefab. With length 3: 0 names
    // 1, 1 names 2, and 2 names the prefab.
    auto chain = [this](const std::string& prefix, int length) {
        std::vector<std::pair<std::string, std::string>> files;
        for (int i = 0; i < length; ++i)
            files.emplace_back(prefix + std::to_string(i), i + 1 < length ? prefix + std::to_string(i + 1) : prefab);
        return files;
    };
    // The limit counts user-made files and not the template at the end: 16 files still resolve and
    // 17 do not. The expected message spells out 16, so it has to change along with
    // kMaxTemplateChain.
    const std::vector<Case> cases = {
        {"itself", {{"BodyWear/self", "BodyWear/self"}}, false, "leads back to BodyWear/self"},
        {"a pair", {{"BodyWear/a", "BodyWear/b"}, {"BodyWear/b", "BodyWear/a"}}, false, "leads back to BodyWear/a"},
        {"sixteen files", chain("BodyWear/ok", CustomAssetManager::kMaxTemplateChain), true, ""},
        {"seventeen files", chain("BodyWear/deep", CustomAssetManager::kMaxTemplateChain + 1), false,
         "has a template chain of more than 16 files"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All files of a case are written before the first is loaded, as the load starts at the
        // front of the list and follows the rest at once.
        for (const auto& [file, next] : c.files)
            WriteUserFile(file, {{"PrefabGuid", next}});
        log.Clear();
        // Counted anew for each case, because the copy made by the case that resolves stays alive
        // for the ones after it.
        const int before = LiveObjects();

        Doll* doll = AssetLoader::LoadAssetByGUID<Doll>(c.files.front().first);
        EXPECT_EQ(doll != nullptr, c.resolves);
        EXPECT_EQ(LiveObjects(), before + (c.resolves ? 1 : 0));
        if (!c.resolves) {
            EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.logged));
        }
    }
}

// Each file breaks at a different step, and the logged text shows that the load stopped there and
// not earlier.
TEST_F(CustomAssetTest, UnusableFilesGiveNothingAndLeaveNoObjectBehind) {
    struct Case {
        std::string file;
        std::string text;
        std::string logged;
    };
    // The first file is sound JSON with a real template that has nothing to take the data. The
    // others fail by lacking the key, naming an unknown GUID, holding an array, being cut off, or
    // not existing.
    const std::vector<Case> cases = {
        {"BodyWear/plain", engine::DumpJson(engine::Json{{"PrefabGuid", plain}}), "has nothing customisable"},
        {"BodyWear/nokey", R"({"wearables":{}})", "names no template (\"PrefabGuid\")"},
        {"BodyWear/gone", engine::DumpJson(engine::Json{{"PrefabGuid", Guid(99)}}), "No asset and no user-made file"},
        {"BodyWear/array", "[1,2]", "does not hold a JSON object"},
        {"BodyWear/truncated", R"({"PrefabGuid":")", "is not readable JSON"},
        {"BodyWear/missing", "", "No asset and no user-made file for BodyWear/missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // An empty text stands for a file that is not written at all. The texts are written raw
        // because WriteUserFile dumps a whole JSON value and could not produce a truncated one.
        if (!c.text.empty())
            engine::test::WriteRawFile(dataDir() + "/Storage/" + c.file, c.text);
        log.Clear();
        const int before = LiveObjects();

        // Asking for the GameObject rules out a missing component as the reason for null, so the
        // file itself must be the cause.
        EXPECT_EQ(AssetLoader::LoadAssetByGUID<engine::GameObject>(c.file), nullptr);
        EXPECT_EQ(LiveObjects(), before);
        EXPECT_TRUE(log.Contains(c.logged));
    }
}

// The file and its template are fine and give a Doll, but the caller wants a Plain. The copy must
// be gone by the time the call returns, as no frame is stepped before the count.
TEST_F(CustomAssetTest, AnInstanceWithoutTheKindAskedForIsRemovedAgain) {
    WriteUserFile("BodyWear/doll", {{"PrefabGuid", prefab}});
    const int before = LiveObjects();
    EXPECT_EQ(AssetLoader::LoadAssetByGUID<Plain>("BodyWear/doll"), nullptr);
    EXPECT_EQ(LiveObjects(), before);
}

TEST_F(CustomAssetTest, SavedObjectsComeBackInTheNextRun) {
    Doll* made = AssetLoader::LoadAssetByGUID<Doll>(prefab);
    ASSERT_NE(made, nullptr);
    // A table GUID gives the shared template, so a copy is made before anything is changed. Edits
    // to the template would show in every later copy.
    Doll* doll = engine::Instantiate(*made->gameObject())->GetComponent<Doll>();
    doll->prefabGuid = prefab;
    // The node carries an outdated "PrefabGuid" on purpose. The saved text must hold the object's
    // own prefabGuid in its place.
    doll->node = {{"PrefabGuid", "stale"}, {"wearables", {{"headWear", {{"guid", "none"}}}}}};

    // The first save makes up "BodyWear/doll-1" and the second has to reuse it, so there is one
    // made-up GUID and one file after two saves.
    ASSERT_TRUE(CustomAssetManager::SaveCustomizable(doll));
    ASSERT_TRUE(CustomAssetManager::SaveCustomizable(doll));
    // A copy of the string is kept because the doll does not survive the restart below, and the
    // GUID is all that is needed to load it again.
    const std::string guid = doll->customGuid;
    EXPECT_EQ(doll->madeUpGuids, 1);
    EXPECT_EQ(engine::test::EntryNames(dataDir() + "/Storage/BodyWear"), std::vector<std::string>{"doll-1"});
    EXPECT_EQ(StorageManager::ReadNow(guid, ""),
              R"({"PrefabGuid":")" + prefab + R"(","wearables":{"headWear":{"guid":"none"}}})");

    RestartEngine();
    RegisterTypes();
    StartLoader({"characters"});
    Doll* back = AssetLoader::LoadAssetByGUID<Doll>(guid);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->customGuid, guid);
    EXPECT_EQ(back->node["wearables"]["headWear"]["guid"], "none");

    // The first call removes the file, so the second has nothing to remove and returns false, and
    // the GUID no longer loads.
    EXPECT_TRUE(CustomAssetManager::DestroyCustomizable(guid));
    EXPECT_FALSE(CustomAssetManager::DestroyCustomizable(guid));
    EXPECT_EQ(AssetLoader::LoadAssetByGUID<Doll>(guid), nullptr);
    EXPECT_FALSE(CustomAssetManager::SaveCustomizable(nullptr));
}

TEST_F(CustomAssetTest, UserMadeGuidsFromSaveFilesCannotReachOutsideTheStorageRoot) {
    // The file lies one level above the storage root and names a real template, so a load that
    // reached it would give a Doll and not null.
    engine::test::WriteRawFile(dataDir() + "/evil", engine::DumpJson(engine::Json{{"PrefabGuid", prefab}}));
    EXPECT_EQ(AssetLoader::LoadAssetByGUID<Doll>("../evil"), nullptr);
    // The same file by its full path, which must not get round the root either.
    EXPECT_EQ(AssetLoader::LoadAssetByGUID<Doll>(dataDir() + "/evil"), nullptr);
    EXPECT_FALSE(CustomAssetManager::DestroyCustomizable("../evil"));
    EXPECT_TRUE(std::filesystem::exists(dataDir() + "/evil"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "StorageManager refuses to read \"../evil\""));
}

// No Step is called, so both callbacks must have run before their calls returned. A failed load
// still calls back, with null, so a caller waiting for the answer is not left hanging.
TEST_F(CustomAssetTest, FrameSteppedLoadOfAStoredFileIsDoneWithinTheCall) {
    WriteUserFile("BodyWear/shirt", {{"PrefabGuid", prefab}});
    std::vector<Doll*> loaded;
    auto note = [&loaded](Doll* doll) { loaded.push_back(doll); };

    CustomAssetManager::LoadCustomAssetAsync<Doll>("BodyWear/shirt", note);
    CustomAssetManager::LoadCustomAssetAsync<Doll>("BodyWear/absent", note);
    ASSERT_EQ(loaded.size(), 2u);
    ASSERT_NE(loaded[0], nullptr);
    EXPECT_THAT(loaded[0]->handedGuids, ElementsAre("BodyWear/shirt"));
    EXPECT_EQ(loaded[1], nullptr);
}

// The mapping is plain text work, so this test uses no fixture and starts no engine.
TEST(CustomAssetPathsTest, CreatorFoldersByCharacterType) {
    // The folder is part of the stored GUID, so its spelling must match exactly, including the
    // lower-case "n" in "CustomnewBornCharacters/". An unknown or empty type falls back to
    // "CustomCharacters/".
    const std::vector<std::pair<std::string, std::string>> folders = {
        {"Pet", "CustomPetCharacters/"},
        {"Adult", "CustomAdultCharacters/"},
        {"Toddler", "CustomToddlerCharacters/"},
        {"NewBorn", "CustomnewBornCharacters/"},
        {"AnimalNewBorn", "CustomAnimalNewBornCharacters/"},
        {"AnimalToddler", "CustomAnimalToddlerCharacters/"},
        {"Dino", "CustomCharacters/"},
        {"", "CustomCharacters/"},
    };
    for (const auto& [type, folder] : folders)
        EXPECT_EQ(CustomAssetPaths::CreatorFolder(type), folder) << type;
}

TEST_F(CustomAssetTest, ANewSlotTakesTheFirstFreeNumber) {
    const std::string folder = "CustomAdultCharacters/";
    EXPECT_EQ(CustomAssetPaths::NextSlotGuid(folder), folder + "SLOT_0");
    ASSERT_TRUE(StorageManager::Write(folder + "SLOT_0", "{}"));
    ASSERT_TRUE(StorageManager::Write(folder + "SLOT_2", "{}"));
    // The lowest gap is taken, not the number of files: with slots 0 and 2 stored a count would
    // give 2, which is in use. Once 1 is filled as well, the next is 3.
    EXPECT_EQ(CustomAssetPaths::NextSlotGuid(folder), folder + "SLOT_1");
    ASSERT_TRUE(StorageManager::Write(folder + "SLOT_1", "{}"));
    EXPECT_EQ(CustomAssetPaths::NextSlotGuid(folder), folder + "SLOT_3");

    std::string made = CustomAssetPaths::NewCustomGuid(CustomAssetPaths::BodyWear);
    EXPECT_TRUE(made.starts_with("BodyWear/"));
    // "BodyWear/" is 9 characters long, so the rest of the name is the GUID alone.
    EXPECT_TRUE(engine::Guid::IsGuid(made.substr(9)));
}

// A launch with the seed of an earlier one draws the same names again: one that is a file already is
// drawn again, so nothing is written over another thing's file.
TEST_F(CustomAssetTest, ANewNameNeverNamesAFileThatExists) {
    engine::Random::Shared().Seed(7);
    const std::string first = CustomAssetPaths::NewCustomGuid(CustomAssetPaths::BodyWear);
    // The name only counts as taken once a file has it, so this write must succeed for the second
    // draw to meet a collision.
    ASSERT_TRUE(StorageManager::Write(first, R"({"shirt": "mine"})"));
    // Seeding again replays the same draws, so the first candidate is the name just stored and has
    // to be rejected.
    engine::Random::Shared().Seed(7);
    const std::string again = CustomAssetPaths::NewCustomGuid(CustomAssetPaths::BodyWear);
    EXPECT_NE(again, first);
    EXPECT_TRUE(again.starts_with("BodyWear/"));
    EXPECT_TRUE(engine::Guid::IsGuid(again.substr(9))) << again;
    // The new name is still free after the call, so writing the file is left to the caller.
    EXPECT_FALSE(StorageManager::IsFileExist(again));
}

} // namespace
} // namespace wobo
