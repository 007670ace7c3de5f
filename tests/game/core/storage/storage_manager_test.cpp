/*
 * Exercises StorageManager on a temporary data folder: reading, writing, deleting, erasing, naming
 * new files and finding full paths. Saves live below Storage/ in the data folder, while packaged
 * defaults come from two places in the content folder, filled by WriteResource and WritePackaged.
 * Text can be read in one call with ReadNow or through a ReadOperation run in a component's
 * routine; ReadLikeARoom wraps the second way so that both can be held to the same expectations.
 * Raw file helpers look at the disk without going through the manager, and RestartEngine stands
 * for the next run of the game.
 */
#include "game/core/storage/ReadOperation.h"
#include "game/core/storage/StorageManager.h"

#include "engine/base/Clock.h"
#include "engine/data/FileSystem.h"
#include "engine/data/JsonHelpers.h"
#include "engine/render/Image.h"
#include "tests/engine/platform/HeadlessEngine.h"
#include "tests/support/BlankPng.h"

#include <gtest/gtest.h>
#include <limits>

#include <fstream>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace wobo {
namespace {

using engine::test::ReadRawFile;
using engine::test::WriteRawFile;

// Owns the frame-stepped reads the tests start.
struct Host : engine::Component {
    // Shared, so the operation lives as long as the host whose routine is waiting on it. It has to
    // be set before ReadAndNote is started.
    std::shared_ptr<ReadOperation> operation;
    bool finished = false;
    int finishedAtFrame = -1;

    // Waits for the read as a nested routine. If the read gave up a frame, finished would still be
    // false when StartRoutine returns, which is what ReadLikeARoom checks.
    engine::Routine ReadAndNote() {
        co_await operation->Read();
        finished = true;
        finishedAtFrame = engine::Time::frameCount();
    }
};

// The engine's write fault stays on across tests unless switched off.
struct WriteFault {
    explicit WriteFault(std::size_t afterBytes) { engine::FileSystem::SetWriteFaultForTesting(afterBytes); }
    // Runs on leaving the scope, also when a failed ASSERT returns early, so the fault cannot
    // reach the next test.
    ~WriteFault() { engine::FileSystem::SetWriteFaultForTesting(std::nullopt); }
};

class StorageTest : public engine::test::HeadlessEngine {
protected:
    // Full path of a save on disk, for looking at a file without asking the manager.
    std::string Stored(const std::string& file) const { return dataDir() + "/Storage/" + file; }
    void WriteStored(const std::string& file, const std::string& text) { WriteRawFile(Stored(file), text); }
    // The synchronous read's packaged default: a text resource named without the extension.
    void WriteResource(const std::string& name, const std::string& text) {
        WriteContent("resources/Storage/" + name + ".json", text);
    }
    // The frame-stepped read's packaged default: a copy in the packaged Storage/ folder.
    void WritePackaged(const std::string& file, const std::string& text) { WriteContent("Storage/" + file, text); }

    Host* MakeHost() { return engine::GameObject::Create("Host")->AddComponent<Host>(); }

    // The operation of the latest ReadLikeARoom call, kept because that method returns just the
    // text while some tests also look at the parsed document. Null until the first call.
    std::shared_ptr<ReadOperation> lastRead;

    // Runs the read the way a room does, nested in a routine of a component, and reports the text.
    std::optional<std::string> ReadLikeARoom(const std::string& file, std::optional<std::string> defaultData) {
        Host* host = MakeHost();
        host->operation = StorageManager::Read(file, std::move(defaultData));
        // No frame is stepped after this on purpose: the routine has to run to its end inside
        // StartRoutine.
        host->StartRoutine(host->ReadAndNote());
        EXPECT_TRUE(host->finished) << file << " took a frame";
        EXPECT_TRUE(host->operation->isComplete);
        lastRead = host->operation;
        return host->operation->data;
    }
};

TEST_F(StorageTest, ReadsFallBackFromTheSaveToThePackagedDefaultsToTheCallersDefault) {
    const std::string stored = R"({"from":"stored"})";
    const std::string resource = R"({"from":"resource"})";
    const std::string packaged = R"({"from":"packaged"})";
    const std::string fallback = R"({"from":"default"})";
    // The three flags say which copies exist, and the two texts say what each way of reading
    // should return.
    struct Case {
        bool hasStored, hasResource, hasPackaged;
        std::string readNow, frameStepped;
    };
    const std::vector<Case> cases = {
        {true, true, true, stored, stored},
        {false, true, true, resource, resource},
        // Only the frame-stepped read looks in the packaged folder.
        {false, false, true, fallback, packaged},
        {false, false, false, fallback, fallback},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        // Each row has a name of its own, Case0 to Case3, so a file written for an earlier row
        // cannot answer for a later one.
        const std::string name = "premade_rooms/Case" + std::to_string(i);
        SCOPED_TRACE(name);
        if (c.hasStored)
            WriteStored(name + ".json", stored);
        if (c.hasResource)
            WriteResource(name, resource);
        if (c.hasPackaged)
            WritePackaged(name + ".json", packaged);

        EXPECT_EQ(StorageManager::ReadNow(name + ".json", fallback), c.readNow);
        EXPECT_EQ(ReadLikeARoom(name + ".json", fallback), c.frameStepped);
        // The document the read checked comes with the text, so the caller need not parse it again;
        // the caller's own default is not parsed for it.
        const std::optional<engine::Json>& document = lastRead->document;
        // The four texts all differ, so text equal to the fallback means that no stored or
        // packaged copy was used.
        if (c.frameStepped == fallback)
            EXPECT_EQ(document, std::nullopt);
        else
            EXPECT_EQ(document, engine::ParseJson(c.frameStepped));
    }
}

TEST_F(StorageTest, ReadNowOfCharacterPaletteUsesTheResourceNamedWithoutExtension) {
    // Nothing has been written yet, so the caller's default comes back. Once the resource exists,
    // the same call, still with the extension in the name, finds it.
    EXPECT_EQ(StorageManager::ReadNow("CharacterPalette.json", "{}"), "{}");
    WriteResource("CharacterPalette", R"({"SILHOUETTE":{}})");
    EXPECT_EQ(StorageManager::ReadNow("CharacterPalette.json", "{}"), R"({"SILHOUETTE":{}})");
    // With neither a file nor a default the result has no value, which a caller can tell apart
    // from a file with empty text.
    EXPECT_FALSE(StorageManager::ReadNow("FavouritesTab.json").has_value());
}

TEST_F(StorageTest, FrameSteppedReadCostsNoFrameAndRunsItsAction) {
    WriteStored("SystemTabs.json", R"({"Kitchen":{}})");
    const int frame = engine::Time::frameCount();
    Host* host = MakeHost();
    std::optional<std::string> seen;
    // OnComplete hands back the operation, so it can be chained and kept. The action writes to a
    // local by reference, which works because it has run by the time Start returns.
    auto operation =
        StorageManager::Read("SystemTabs.json", "{}")->OnComplete([&seen](const std::optional<std::string>& data) {
            seen = data;
        });
    operation->Start(*host);

    EXPECT_TRUE(operation->isComplete);
    EXPECT_EQ(operation->data, R"({"Kitchen":{}})");
    EXPECT_EQ(seen, R"({"Kitchen":{}})");
    // The same frame number before and after shows that the read and its action took place without
    // a frame passing.
    EXPECT_EQ(engine::Time::frameCount(), frame);
}

TEST_F(StorageTest, UserMadeFileReadWithoutDefaultGivesNothingWhenAbsent) {
    EXPECT_EQ(ReadLikeARoom("BodyWear/0b7e3a4c-1111-4222-8333-444455556666", std::nullopt), std::nullopt);
}

TEST_F(StorageTest, UnreadableSaveReadsAsTheDefaultAndIsKeptUntilARealWrite) {
    const std::string file = "premade_rooms/Kitchen.json";
    const std::string fallback = R"({"items":[]})";
    // A packaged copy must not stand in for the player's own broken save either.
    WritePackaged(file, R"({"items":["packaged"]})");
    // The texts include a document cut off in the middle, plain words, and a whole document with
    // more text after it. The last shows that a valid beginning is not enough: the entire file has
    // to parse.
    for (const std::string bad : {R"({"items":[{"guid":"ab)", "not json at all", "", R"({"items":[]} trailing)"}) {
        SCOPED_TRACE(bad);
        log.Clear();
        WriteStored(file, bad);

        EXPECT_EQ(StorageManager::ReadNow(file, fallback), fallback);
        EXPECT_EQ(ReadLikeARoom(file, fallback), fallback);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, Stored(file) + " is not readable JSON"));
        // Reading leaves the bad file byte for byte as it was, so the player's data is still there
        // to be rescued.
        EXPECT_EQ(ReadRawFile(Stored(file)), bad);
    }

    ASSERT_TRUE(StorageManager::Write(file, R"({"items":[1]})"));
    EXPECT_EQ(StorageManager::ReadNow(file, fallback), R"({"items":[1]})");
    // The copy holds the last text of the loop, since that was on disk when the write came. The
    // write put it aside under the added ending instead of losing it.
    EXPECT_EQ(ReadRawFile(Stored(file) + ".corrupt"), R"({"items":[]} trailing)");
}

TEST_F(StorageTest, ASaveThatNamesAKeyTwiceIsReadWithItsLastValueAndKeptAsideBeforeTheNextWrite) {
    const std::string file = "premade_rooms/Kitchen.json";
    // The first "items" has one entry and the second none. The last one wins, so the parsed
    // document has an empty list, while the returned text still holds both.
    const std::string twice = R"({"items":[{"guid":"0123"}],"items":[]})";
    WriteStored(file, twice);
    // The restart comes after the first pass only, so the write below happens in the same run as
    // the second read.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        log.Clear();
        EXPECT_EQ(ReadLikeARoom(file, "{}"), twice);
        ASSERT_TRUE(lastRead->document);
        EXPECT_TRUE((*lastRead->document)["items"].empty());
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, Stored(file) + " names 1 key(s) again"));
        EXPECT_EQ(ReadRawFile(Stored(file)), twice);
        // Nothing replaced it in the run that read it, so the next run finds it as it was.
        if (run == 0)
            RestartEngine();
    }
    ASSERT_TRUE(StorageManager::Write(file, R"({"items":[]})"));
    EXPECT_EQ(ReadRawFile(Stored(file) + ".corrupt"), twice);
    EXPECT_EQ(ReadRawFile(Stored(file)), R"({"items":[]})");

    // A file with each key once is written over in place.
    log.Clear();
    EXPECT_EQ(StorageManager::ReadNow(file, "{}"), R"({"items":[]})");
    ASSERT_TRUE(StorageManager::Write(file, R"({"items":[2]})"));
    // The name .corrupt is already taken by the first copy, so another one would have been given a
    // number.
    EXPECT_FALSE(std::filesystem::exists(Stored(file) + ".corrupt.2"));
    EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "again"));
}

TEST_F(StorageTest, APictureIsReadOnlyWhenItsHeaderGivesASizeTheGameCouldHaveWritten) {
    const engine::Image small(6, 3, engine::Color::red());
    ASSERT_TRUE(StorageManager::Write("small.png", small.EncodePng()));
    // One past the limit on one side is enough to be refused. The expected message "4097 x 1"
    // below shows that kMaxPictureSide is 4096.
    ASSERT_TRUE(StorageManager::Write("wide.png", testing_support::BlankPng(StorageManager::kMaxPictureSide + 1, 1)));
    // Exactly at the limit, which still has to be accepted.
    ASSERT_TRUE(StorageManager::Write("edge.png", testing_support::BlankPng(StorageManager::kMaxPictureSide, 2)));
    // 30000 x 30000 is 900 million pixels, or 3.6 GB at four bytes each, so the size has to be
    // judged from the header before any pixels are decoded.
    ASSERT_TRUE(StorageManager::Write("huge.png", testing_support::BlankPng(30000, 30000)));
    ASSERT_TRUE(StorageManager::Write("text.png", R"({"not":"a picture"})"));
    std::string error;
    std::optional<engine::Image> read = StorageManager::ReadPictureNow("small.png", &error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(*read, small);
    read = StorageManager::ReadPictureNow("edge.png", &error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->width(), StorageManager::kMaxPictureSide);
    struct Case {
        const char* file;
        const char* reason;
    };
    // The reasons differ by stage: a path outside the root, a file that is absent, contents that
    // are no picture, and a picture with too large a side.
    for (const Case c :
         {Case{"wide.png", "4097 x 1"}, Case{"huge.png", "30000 x 30000"}, Case{"text.png", "not a PNG or JPEG"},
          Case{"missing.png", "no such file"}, Case{"../outside.png", "cannot be read from the storage folder"}}) {
        // The same string serves all cases, so an old message left in it could satisfy the search
        // for the next reason.
        error.clear();
        EXPECT_FALSE(StorageManager::ReadPictureNow(c.file, &error)) << c.file;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.file << ": " << error;
    }
    EXPECT_TRUE(StorageManager::IsFileExist("huge.png")) << "a refused picture stays where it is";

    // A file far larger than any such picture is refused unread.
    const std::string sparse = Stored("sparse.png");
    WriteRawFile(sparse, "");
    // Grows the file to 1 << 30 bytes, which is 1 GiB. Many file systems do this without writing
    // the blocks, so the test stays quick.
    std::filesystem::resize_file(sparse, std::uintmax_t{1} << 30);
    EXPECT_FALSE(StorageManager::ReadPictureNow("sparse.png", &error));
    EXPECT_NE(error.find("larger than"), std::string::npos) << error;
}

TEST_F(StorageTest, PathsThatLeaveTheStorageRootAreRefused) {
    // A file that does exist, with known text, so a read or write that got through would show.
    const std::string outside = dataDir() + "/outside.json";
    WriteRawFile(outside, R"({"secret":1})");
    // "premade_rooms/../Kitchen.json" would come out inside the root again, yet it is refused as
    // well: the .. part is enough, wherever the path ends up. The backslash form is covered too,
    // even where a backslash is no separator.
    const std::vector<std::string> hostile = {
        outside,
        "../outside.json",
        "premade_rooms/../../outside.json",
        "premade_rooms/../Kitchen.json",
        "..\\outside.json",
        "",
        "/etc/passwd",
    };
    for (const std::string& path : hostile) {
        SCOPED_TRACE(path);
        log.Clear();
        // Each entry point takes a path of its own, so each is tried. A refused read looks to the
        // caller like a missing file: it gives the default, or no value.
        EXPECT_FALSE(StorageManager::Write(path, R"({"overwritten":true})"));
        EXPECT_EQ(StorageManager::ReadNow(path, "{}"), "{}");
        EXPECT_FALSE(StorageManager::ReadBytesNow(path).has_value());
        EXPECT_FALSE(StorageManager::IsFileExist(path));
        EXPECT_FALSE(StorageManager::Delete(path));
        EXPECT_EQ(ReadLikeARoom(path, "{}"), "{}");
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "StorageManager refuses to write"));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "StorageManager refuses to delete"));
    }
    EXPECT_EQ(ReadRawFile(outside), R"({"secret":1})");
    EXPECT_FALSE(std::filesystem::exists(dataDir() + "/Kitchen.json"));
}

TEST_F(StorageTest, FailedWriteLeavesTheOldFileWhole) {
    const std::string file = "CharacterPalette.json";
    ASSERT_TRUE(StorageManager::Write(file, R"({"first":"version"})"));
    {
        // The new text is longer than four bytes, so the write breaks off partway. The inner scope
        // switches the fault off again before the checks.
        WriteFault fault(4);
        EXPECT_FALSE(StorageManager::Write(file, R"({"second":"version, longer than four bytes"})"));
    }
    // The new text goes to a temporary file and takes the old one's place when it is complete, so
    // a broken write never touches the old bytes.
    EXPECT_EQ(ReadRawFile(Stored(file)), R"({"first":"version"})");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "the old file is unchanged"));
    // No temporary file is left beside it either.
    EXPECT_EQ(engine::test::EntryNames(dataDir() + "/Storage"), std::vector<std::string>{file});
}

TEST_F(StorageTest, WrittenFilesComeBackInTheNextRunOnTheSameDataFolder) {
    const std::string room = R"({"items":[{"guid":"0123"}],"cameraLocalPos":[1,2,3]})";
    // The zero, the 255 and the 13, 10 pair would be cut short or changed if the data were handled
    // as text anywhere on the way.
    const std::vector<std::uint8_t> picture = {0x89, 'P', 'N', 'G', 0, 255, 13, 10};
    // A fresh install has no storage root yet; the first write makes it and the room folder.
    ASSERT_FALSE(std::filesystem::exists(dataDir() + "/Storage"));
    ASSERT_TRUE(StorageManager::Write("premade_rooms/Kitchen.json", room));
    // The span picks the overload for bytes; the file name needs no extension.
    ASSERT_TRUE(StorageManager::Write("Wallpaper_1", std::span<const std::uint8_t>(picture)));

    RestartEngine();
    EXPECT_EQ(StorageManager::ReadNow("premade_rooms/Kitchen.json", R"({"items":[]})"), room);
    EXPECT_EQ(StorageManager::ReadBytesNow("Wallpaper_1"), picture);

    // The locations follow the engine: another data folder has none of it.
    config.dataDir = temp / "other";
    RestartEngine();
    // The location ends in a slash. In the expected value / binds tighter than +, so the folder is
    // joined first and the ending added to it.
    EXPECT_EQ(StorageManager::ExternalLocation(), temp / "other" + "/Storage/");
    EXPECT_EQ(StorageManager::ReadNow("premade_rooms/Kitchen.json", R"({"items":[]})"), R"({"items":[]})");
}

TEST_F(StorageTest, EraseEverythingKeepsSubFoldersAndTheFolderFormEmptiesThem) {
    // Two files lie directly in the root and three in folders below it, which is the difference
    // the calls below turn on.
    for (const char* file : {"CharacterPalette.json", "SystemTabs.json", "premade_rooms/Kitchen.json",
                             "custom_rooms/Mine.json", "CustomAdultCharacters/SLOT_0"})
        ASSERT_TRUE(StorageManager::Write(file, "{}"));
    // Lies beside the storage root, in the data folder, to show that erasing does not reach out of
    // the root.
    const std::string settings = dataDir() + "/settings.json";
    WriteRawFile(settings, "{}");

    // Without an argument just the files directly in the root go; those in folders stay.
    StorageManager::EraseEverything();
    EXPECT_FALSE(StorageManager::IsFileExist("CharacterPalette.json"));
    EXPECT_FALSE(StorageManager::IsFileExist("SystemTabs.json"));
    EXPECT_TRUE(StorageManager::IsFileExist("premade_rooms/Kitchen.json"));
    EXPECT_TRUE(StorageManager::IsFileExist("custom_rooms/Mine.json"));

    // A name is taken relative to the root and empties that folder alone, so custom_rooms keeps
    // its file.
    StorageManager::EraseEverything("premade_rooms");
    EXPECT_FALSE(StorageManager::IsFileExist("premade_rooms/Kitchen.json"));
    EXPECT_TRUE(StorageManager::IsFileExist("custom_rooms/Mine.json"));

    // Outside the root nothing is erased.
    StorageManager::EraseEverything(dataDir());
    StorageManager::EraseEverything("../");
    EXPECT_TRUE(std::filesystem::exists(settings));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "StorageManager refuses to erase"));

    // Given the root's own full path, the call goes down into the folders as well, unlike the call
    // without an argument. The folders themselves remain.
    StorageManager::EraseEverything(StorageManager::ExternalLocation());
    EXPECT_FALSE(StorageManager::IsFileExist("custom_rooms/Mine.json"));
    EXPECT_FALSE(StorageManager::IsFileExist("CustomAdultCharacters/SLOT_0"));
    EXPECT_TRUE(std::filesystem::is_directory(Stored("custom_rooms")));
    EXPECT_TRUE(std::filesystem::is_directory(Stored("CustomAdultCharacters")));
}

TEST_F(StorageTest, StorageIsEmptyWithFewerThanTwoFilesInTheRoot) {
    // Nothing has been written so far, so a storage folder that does not exist yet counts as
    // empty.
    EXPECT_TRUE(StorageManager::IsStorageEmpty());
    // Four files, but Only.json is the one in the root, so the count is 1 and still below two.
    for (const char* file : {"premade_rooms/A.json", "premade_rooms/B.json", "custom_rooms/C.json", "Only.json"})
        ASSERT_TRUE(StorageManager::Write(file, "{}"));
    // Leftovers of an interrupted write and kept copies of unreadable files are not saves.
    std::ofstream(Stored(".Only.json.tmp-1-1")) << "{";
    std::ofstream(Stored("Old.json.corrupt")) << "{";
    EXPECT_TRUE(StorageManager::IsStorageEmpty());
    // Brings the count in the root from 1 to 2, which is where the storage stops being empty.
    ASSERT_TRUE(StorageManager::Write("Second.json", "{}"));
    EXPECT_FALSE(StorageManager::IsStorageEmpty());
}

TEST_F(StorageTest, DeleteRemovesTheStoredFileOnce) {
    ASSERT_TRUE(StorageManager::Write("custom_rooms/Mine.json", "{}"));
    EXPECT_TRUE(StorageManager::Delete("custom_rooms/Mine.json"));
    EXPECT_FALSE(std::filesystem::exists(Stored("custom_rooms/Mine.json")));
    // Nothing is left to delete, and the result says so.
    EXPECT_FALSE(StorageManager::Delete("custom_rooms/Mine.json"));
}

TEST_F(StorageTest, NewFileNamesCountOnAcrossRunsPastTakenNames) {
    // The settings hold the last number given out. From 4 the next name takes 5, and 5 is stored
    // in its place.
    engine().settings().SetInt("lastGeneratedIndex", 4);
    EXPECT_EQ(StorageManager::GetNewFileName("ObjectCreator/Hat/Hat_", ".json"), "ObjectCreator/Hat/Hat_5.json");
    EXPECT_EQ(engine().settings().GetInt("lastGeneratedIndex"), 5);

    // Takes number 6 by hand, so the counter goes from 5 past the taken 6 to 7.
    ASSERT_TRUE(StorageManager::Write("ObjectCreator/Hat/Hat_6.json", "{}"));
    EXPECT_EQ(StorageManager::GetNewFileName("ObjectCreator/Hat/Hat_", ".json"), "ObjectCreator/Hat/Hat_7.json");
    // Saved at once, so a crash right after cannot hand the same name out again.
    RestartEngine();
    EXPECT_EQ(engine().settings().GetInt("lastGeneratedIndex"), 7);

    // At the top of its range the counter starts again below the names already taken.
    for (int stored : {std::numeric_limits<int>::max(), -3}) {
        // Adding one to the largest int would overflow, and -3 lies below the counter's range;
        // both start again at 1. GetNewFileName makes no file, so Hat_1 is still free in the
        // second pass.
        engine().settings().SetInt("lastGeneratedIndex", stored);
        EXPECT_EQ(StorageManager::GetNewFileName("ObjectCreator/Hat/Hat_", ".json"), "ObjectCreator/Hat/Hat_1.json");
    }
}

TEST_F(StorageTest, FullPathPrefersTheSaveThenThePackagedCopy) {
    WritePackaged("building.json", "{}");
    // No save exists yet, so the path leads to the packaged copy. After the write below, the same
    // call gives the save.
    EXPECT_EQ(StorageManager::GetFullPath("building.json"), contentDir() + "/Storage/building.json");
    ASSERT_TRUE(StorageManager::Write("building.json", "{}"));
    EXPECT_EQ(StorageManager::GetFullPath("building.json"), Stored("building.json"));
    EXPECT_FALSE(StorageManager::GetFullPath("missing.json").has_value());
    // The logged path is the packaged one, the last place looked at after the save was not found.
    EXPECT_TRUE(log.Contains(contentDir() + "/Storage/missing.json Doesn't exist"));
}

} // namespace
} // namespace wobo
