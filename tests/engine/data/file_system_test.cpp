#include "engine/data/FileSystem.h"

#include "engine/base/Log.h"
#include "tests/engine/data/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {
namespace {

using test::EntryNames;
using test::ReadRawFile;
using test::TempFolder;
using test::WriteRawFile;

// Switches the simulated write failure off again however the test ends.
class WriteFault {
public:
    explicit WriteFault(std::size_t failAfterBytes) { FileSystem::SetWriteFaultForTesting(failAfterBytes); }
    ~WriteFault() { FileSystem::SetWriteFaultForTesting(std::nullopt); }
    WriteFault(const WriteFault&) = delete;
    WriteFault& operator=(const WriteFault&) = delete;
};

class FileSystemTest : public ::testing::Test {
protected:
    TempFolder temp;
    FileSystem fs{temp / "data", temp / "packaged"};
};

TEST_F(FileSystemTest, WritesCreateFoldersReplaceWholeAndLeaveNothingElse) {
    std::string path = temp / "data/Storage/deep/Room.json";
    ASSERT_TRUE(fs.WriteText(path, "a much longer first version of the file"));
    ASSERT_TRUE(fs.WriteText(path, "short"));
    EXPECT_EQ(fs.ReadText(path), "short");
    EXPECT_EQ(EntryNames(temp / "data/Storage/deep"), std::vector<std::string>{"Room.json"});

    const std::vector<std::uint8_t> bytes{0, 1, 0xff, '\n', 0};
    ASSERT_TRUE(fs.WriteBytes(temp / "data/pic.png", bytes));
    EXPECT_EQ(fs.ReadBytes(temp / "data/pic.png"), bytes);
    ASSERT_TRUE(fs.WriteText(temp / "data/empty.txt", ""));
    EXPECT_EQ(fs.ReadText(temp / "data/empty.txt"), "");
}

TEST_F(FileSystemTest, AWriteThatFailsHalfWayKeepsTheOldFileAndNoTempFile) {
    const std::string path = temp / "data/Storage/Palette.json";
    const std::string before = "{\"saved\": \"before\"}";
    const std::string after = "{\"saved\": \"after, and longer than before\"}";
    for (std::size_t failAfter : {std::size_t{0}, std::size_t{5}, after.size() - 1}) {
        WriteRawFile(path, before);
        LogCapture log;
        {
            WriteFault fault(failAfter);
            std::string error;
            EXPECT_FALSE(fs.WriteText(path, after, &error)) << failAfter;
            EXPECT_FALSE(error.empty());
        }
        EXPECT_TRUE(log.Contains(LogLevel::Error, path)) << failAfter;
        EXPECT_EQ(ReadRawFile(path), before) << failAfter;
        EXPECT_EQ(EntryNames(temp / "data/Storage"), std::vector<std::string>{"Palette.json"}) << failAfter;
    }
    EXPECT_TRUE(fs.WriteText(path, after)); // the fault is gone again
    EXPECT_EQ(ReadRawFile(path), after);
}

TEST_F(FileSystemTest, AFailedFirstWriteCreatesNoFile) {
    fs.CreateDirectories(temp / "data");
    LogCapture log;
    WriteFault fault(3);
    EXPECT_FALSE(fs.WriteText(temp / "data/new.json", "{\"a\": 1}"));
    EXPECT_TRUE(EntryNames(temp / "data").empty());
}

TEST_F(FileSystemTest, WritesThatCannotHappenFailCleanly) {
    LogCapture log;
    fs.CreateDirectories(temp / "data/folder");
    WriteRawFile(temp / "data/folder/inside.txt", "kept");
    EXPECT_FALSE(fs.WriteText(temp / "data/folder", "over a folder"));
    EXPECT_EQ(ReadRawFile(temp / "data/folder/inside.txt"), "kept");
    EXPECT_EQ(EntryNames(temp / "data"), std::vector<std::string>{"folder"});

    WriteRawFile(temp / "data/file", "x");
    EXPECT_FALSE(fs.WriteText(temp / "data/file/child.txt", "under a file"));
    EXPECT_EQ(ReadRawFile(temp / "data/file"), "x");
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

TEST_F(FileSystemTest, ReadsReportMissingFilesAndFoldersAndDropTheByteOrderMark) {
    std::string error;
    EXPECT_EQ(fs.ReadText(temp / "data/none.json", &error), std::nullopt);
    EXPECT_FALSE(error.empty());
    error.clear();
    EXPECT_EQ(fs.ReadBytes(temp.path(), &error), std::nullopt);
    EXPECT_FALSE(error.empty());

    WriteRawFile(temp / "bom.json", "\xEF\xBB\xBF{}");
    EXPECT_EQ(fs.ReadText(temp / "bom.json"), "{}");
    EXPECT_EQ(fs.ReadBytes(temp / "bom.json").value_or(std::vector<std::uint8_t>()).size(), 5u);
}

TEST_F(FileSystemTest, ExistsDeleteAndFolders) {
    WriteRawFile(temp / "data/a.txt", "a");
    EXPECT_TRUE(fs.Exists(temp / "data/a.txt"));
    EXPECT_FALSE(fs.Exists(temp / "data"));
    EXPECT_TRUE(fs.DirectoryExists(temp / "data"));
    EXPECT_FALSE(fs.DirectoryExists(temp / "data/a.txt"));

    EXPECT_TRUE(fs.Delete(temp / "data/a.txt"));
    EXPECT_FALSE(fs.Exists(temp / "data/a.txt"));
    EXPECT_TRUE(fs.Delete(temp / "data/a.txt")); // already gone
    EXPECT_FALSE(fs.Delete(temp / "data"));
    EXPECT_TRUE(fs.DirectoryExists(temp / "data"));

    EXPECT_TRUE(fs.CreateDirectories(temp / "x/y/z"));
    EXPECT_TRUE(fs.DirectoryExists(temp / "x/y/z"));
    WriteRawFile(temp / "plain", "x");
    EXPECT_FALSE(fs.CreateDirectories(temp / "plain/sub"));
}

TEST_F(FileSystemTest, ListFilesGivesOnlyDirectFilesSortedByName) {
    const std::string folder = temp / "data/Storage";
    for (const char* name : {"b.json", "a.json", "C.json", ".hidden", "sub/inner.json", "sub/deeper/x.json"})
        WriteRawFile(folder + "/" + name, "{}");
    fs.CreateDirectories(folder + "/emptyFolder");

    EXPECT_EQ(fs.ListFiles(folder), (std::vector<std::string>{folder + "/.hidden", folder + "/C.json",
                                                              folder + "/a.json", folder + "/b.json"}));
    EXPECT_EQ(fs.ListFilesRecursive(folder),
              (std::vector<std::string>{folder + "/.hidden", folder + "/C.json", folder + "/a.json", folder + "/b.json",
                                        folder + "/sub/deeper/x.json", folder + "/sub/inner.json"}));
    EXPECT_TRUE(fs.ListFiles(temp / "missing").empty());
    EXPECT_TRUE(fs.ListFilesRecursive(folder + "/a.json").empty());
}

TEST(FileSystemResolveInsideTest, KeepsRelativePathsInsideTheRoot) {
    struct Case {
        std::string relative;
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {"a.json", "/root/a.json"},
        {"Storage/Rooms/1.json", "/root/Storage/Rooms/1.json"},
        {"./a", "/root/a"},
        {"a//b/./c/", "/root/a/b/c"},
        {"..a/b..", "/root/..a/b.."},
        {"...", "/root/..."},
        {"%2e%2e/x", "/root/%2e%2e/x"},
        {"", std::nullopt},
        {".", std::nullopt},
        {"./", std::nullopt},
        {"/etc/passwd", std::nullopt},
        {"//server/share", std::nullopt},
        {"..", std::nullopt},
        {"../x", std::nullopt},
        {"a/../b", std::nullopt},
        {"a/../../etc", std::nullopt},
        {"a/..", std::nullopt},
        {"..\\x", std::nullopt},
        {"a\\b", std::nullopt},
        {"C:\\Windows", std::nullopt},
        {std::string("a\0/../../x", 10), std::nullopt},
        {std::string("file\0.json", 10), std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FileSystem::ResolveInside("/root", c.relative), c.expected) << "\"" << c.relative << "\"";
    EXPECT_EQ(FileSystem::ResolveInside("/root/", "a"), "/root/a");
    EXPECT_EQ(FileSystem::ResolveInside("", "a"), std::nullopt);
}

} // namespace
} // namespace engine
