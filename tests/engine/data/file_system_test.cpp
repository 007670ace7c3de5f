/*
 * Tests FileSystem on a real temporary folder: whole-file writes, bounded reads, folder listings,
 * path resolving, copies kept aside and the removal of leftover temporary files. The fixture gives
 * each test its own folder and a FileSystem over two subfolders of it. Many tests prepare files
 * with raw helpers, call one operation and then look at the disk directly, so they do not lean on
 * the code they check. Simulated disk faults are static switches shared by the whole process, so
 * two guard types set them on construction and clear them on destruction.
 */
#include "engine/data/FileSystem.h"

#include "engine/base/Log.h"
#include "tests/engine/data/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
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
    // The switch is static, so the fault reaches every FileSystem in the process until the guard
    // is destroyed. A test that must write normally afterwards gives the guard its own block.
    explicit WriteFault(std::size_t failAfterBytes) { FileSystem::SetWriteFaultForTesting(failAfterBytes); }
    ~WriteFault() { FileSystem::SetWriteFaultForTesting(std::nullopt); }
    // A copy's destructor would clear the fault while the first guard is still meant to hold it.
    WriteFault(const WriteFault&) = delete;
    WriteFault& operator=(const WriteFault&) = delete;
};

// A disk with only so many bytes left, for as long as the test holds it.
class FreeSpace {
public:
    explicit FreeSpace(std::size_t bytes) { FileSystem::SetFreeSpaceForTesting(bytes); }
    ~FreeSpace() { FileSystem::SetFreeSpaceForTesting(std::nullopt); }
    FreeSpace(const FreeSpace&) = delete;
    FreeSpace& operator=(const FreeSpace&) = delete;
};

class FileSystemTest : public ::testing::Test {
protected:
    TempFolder temp;
    // Declared after temp because its initializer uses temp. Members are destroyed in reverse
    // order, so the folder object outlives the FileSystem.
    FileSystem fs{temp / "data", temp / "packaged"};
};

TEST_F(FileSystemTest, WritesCreateFoldersReplaceWholeAndLeaveNothingElse) {
    std::string path = temp / "data/Storage/deep/Room.json";
    ASSERT_TRUE(fs.WriteText(path, "a much longer first version of the file"));
    // The second text is shorter, so a write that did not replace the whole file would leave the
    // tail of the first behind it.
    ASSERT_TRUE(fs.WriteText(path, "short"));
    EXPECT_EQ(fs.ReadText(path), "short");
    EXPECT_EQ(EntryNames(temp / "data/Storage/deep"), std::vector<std::string>{"Room.json"});

    const std::vector<std::uint8_t> bytes{0, 1, 0xff, '\n', 0};
    ASSERT_TRUE(fs.WriteBytes(temp / "data/pic.png", bytes));
    EXPECT_EQ(fs.ReadBytes(temp / "data/pic.png"), bytes);
    // An empty file reads as an empty string, which is distinct from nullopt, the answer for a
    // failed read.
    ASSERT_TRUE(fs.WriteText(temp / "data/empty.txt", ""));
    EXPECT_EQ(fs.ReadText(temp / "data/empty.txt"), "");
}

TEST_F(FileSystemTest, AWriteThatFailsHalfWayKeepsTheOldFileAndNoTempFile) {
    const std::string path = temp / "data/Storage/Palette.json";
    const std::string before = "{\"saved\": \"before\"}";
    const std::string after = "{\"saved\": \"after, and longer than before\"}";
    // Fail before the first byte, part of the way, and one byte short: the new text has 42
    // characters, so the last round allows 41. The old file and the log are fresh in each round,
    // so no round can pass on what an earlier one left.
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
    // The target is a folder with a file in it; the write must fail without emptying the folder or
    // leaving a temporary file next to it.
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
    // The message was cleared above, so this read of a folder has to set its own.
    EXPECT_EQ(fs.ReadBytes(temp.path(), &error), std::nullopt);
    EXPECT_FALSE(error.empty());

    WriteRawFile(temp / "bom.json", "\xEF\xBB\xBF{}");
    EXPECT_EQ(fs.ReadText(temp / "bom.json"), "{}");
    // ReadText drops the three mark bytes and gives two characters; ReadBytes returns the file as
    // it is, so all five remain.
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
    // Delete removes files only: a folder is refused even when, as here, nothing is left in it.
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

    // Names sort by byte value, so '.' (0x2E) comes before 'C' (0x43) and 'C' before 'a' (0x61).
    // Hidden files are listed, folders are not.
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
    // A component of exactly two dots is refused even in a/../b, which would stay inside the root,
    // while "..." and "..a" are ordinary names. Empty and single-dot components drop out, and a
    // path with nothing else in it is refused. Percent signs are not decoded. The strings with a
    // zero byte need their explicit length of 10, or construction would stop at the zero and test
    // plain "a" and "file".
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

TEST_F(FileSystemTest, CopiesKeptAsideAreNumberedAndNeverReplaceAnEarlierOne) {
    const std::string path = temp / "data/Storage/Room.json";
    for (const char* incident : {"first", "second", "third"}) {
        WriteRawFile(path, incident);
        // The original is rewritten before each call, so the copies can be told apart by their
        // text. The first gets no number and the next ones count from 2.
        std::optional<std::string> copy = fs.KeepCopyAside(path);
        ASSERT_TRUE(copy) << incident;
        EXPECT_EQ(ReadRawFile(*copy), incident);
    }
    EXPECT_EQ(ReadRawFile(path + ".corrupt"), "first");
    EXPECT_EQ(ReadRawFile(path + ".corrupt.2"), "second");
    EXPECT_EQ(ReadRawFile(path + ".corrupt.3"), "third");
    // A folder in the way counts as taken.
    std::filesystem::create_directories(path + ".corrupt.4");
    EXPECT_EQ(fs.KeepCopyAside(path), path + ".corrupt.5");
}

TEST_F(FileSystemTest, ACopyThatDoesNotFitOnTheDiskFailsAndLeavesEverythingAsItWas) {
    const std::string path = temp / "data/Storage/Room.json";
    // Larger than one piece of a streamed copy: the whole copy must fit, not each piece.
    const std::string damaged(200000, '{');
    WriteRawFile(path, damaged);
    LogCapture log;
    {
        // One byte too few: 199,999 free for a file of 200,000. A check made piece by piece would
        // pass at first and leave part of a copy behind.
        FreeSpace full(damaged.size() - 1);
        std::string error;
        EXPECT_EQ(fs.KeepCopyAside(path, &error), std::nullopt);
        EXPECT_NE(error.find("No space left"), std::string::npos) << error;
        // Something small still fits; the check is the copy's own size.
        EXPECT_TRUE(fs.WriteText(temp / "data/small.json", "{}"));
    }
    EXPECT_EQ(ReadRawFile(path), damaged);
    EXPECT_EQ(EntryNames(temp / "data/Storage"), std::vector<std::string>{"Room.json"});
    EXPECT_TRUE(log.Contains(LogLevel::Error, path + ".corrupt"));
}

// The process may map only so much more than it has mapped now; an allocation past that fails.
void LimitNewMemoryTo(std::size_t bytes) {
    std::ifstream status("/proc/self/status");
    std::string line;
    std::size_t mappedKb = 0;
    while (std::getline(status, line))
        if (line.rfind("VmSize:", 0) == 0)
            mappedKb = std::stoull(line.substr(7));
    const rlim_t limit = static_cast<rlim_t>(mappedKb) * 1024 + bytes;
    // The hard limit drops along with the soft one, and an ordinary process cannot raise it again,
    // so this belongs in a child that is about to exit.
    const rlimit bound{limit, limit};
    ::setrlimit(RLIMIT_AS, &bound);
}

TEST_F(FileSystemTest, AFileIsKeptAsideAPieceAtATimeSoItsSizeCostsNoMemory) {
    const std::string path = temp / "data/Storage/Room.json";
    WriteRawFile(path, "");
    // Extending the file makes it 64 MiB of zeros. The child below may map just 16 MiB more, so
    // holding the file in memory at once would fail there.
    std::filesystem::resize_file(path, std::uintmax_t{64} << 20);
    {
        std::fstream end(path, std::ios::in | std::ios::out | std::ios::binary);
        // Overwrites the last four bytes, so the length stays the same and the tail later shows
        // that the copy reached the end.
        end.seekp(-4, std::ios::end);
        end << "end}";
    }
    // In a child process that cannot take the file's size in memory.
    EXPECT_EXIT(
        {
            LimitNewMemoryTo(std::size_t{16} << 20);
            std::_Exit(fs.KeepCopyAside(path) ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    // The exit code says only that a copy was returned. The child wrote it to the disk both
    // processes share, so the parent can check size and tail here.
    const std::string copy = path + ".corrupt";
    ASSERT_TRUE(std::filesystem::exists(copy));
    EXPECT_EQ(std::filesystem::file_size(copy), std::uintmax_t{64} << 20);
    std::ifstream in(copy, std::ios::binary);
    in.seekg(-4, std::ios::end);
    std::string tail(4, '\0');
    in.read(tail.data(), 4);
    EXPECT_EQ(tail, "end}");
    EXPECT_TRUE(std::filesystem::exists(path)) << "a copy leaves the file in place";
}

TEST_F(FileSystemTest, TemporaryFilesOfWritesCutShortAreRemovedAtStart) {
    // No process runs with this pid (above the kernel's largest), so its writes were cut short.
    const std::string gone = "999999999";
    // The parent process is running under a pid other than ours, so files with its pid count as
    // work in progress.
    const std::string alive = std::to_string(::getppid());
    // The shape is a leading dot, the target's name, ".tmp-", the writer's pid, a dash and a
    // number. The second name lies two folders down, so the search must descend.
    const std::vector<std::string> stale = {"data/.settings.json.tmp-" + gone + "-1",
                                            "data/Storage/premade_rooms/.Kitchen.json.tmp-" + gone + "-17",
                                            "data/Storage/.a.b.json.tmp-" + gone + "-2"};
    // Near misses must stay as well: a pid with a letter in it, no number after the last dash, no
    // target name before ".tmp-".
    const std::vector<std::string> kept = {
        "data/Storage/.Kitchen.json.tmp-" + alive + "-3", // another running writer's
        "data/Storage/Kitchen.json.tmp-" + gone + "-1",   // not hidden: not one of ours
        "data/Storage/.Kitchen.json.tmp-12x-1",
        "data/Storage/.Kitchen.json.tmp-" + gone + "-",
        "data/Storage/.tmp-" + gone + "-1",
        "data/Storage/.hidden",
        "data/Storage/Kitchen.json",
        "data/Storage/Kitchen.json.corrupt",
        "packaged/.Kitchen.json.tmp-" + gone + "-1", // the packaged folder is only read
    };
    for (const std::vector<std::string>* list : {&stale, &kept})
        for (const std::string& file : *list)
            WriteRawFile(temp / file, "x");
    LogCapture log;
    // The constructor does the removal. The fixture's fs was built before these files existed, so
    // a second FileSystem is needed to see it.
    FileSystem started(temp / "data", temp / "packaged");
    for (const std::string& file : stale)
        EXPECT_FALSE(std::filesystem::exists(temp / file)) << file;
    for (const std::string& file : kept)
        EXPECT_TRUE(std::filesystem::exists(temp / file)) << file;
    EXPECT_TRUE(log.Contains(LogLevel::Info, stale[1]));
    EXPECT_EQ(started.RemoveInterruptedWrites(temp / "data"), 0u);
}

TEST_F(FileSystemTest, AFileLargerThanTheReadersBoundIsRefusedUnread) {
    const std::string path = temp / "data/huge.json";
    WriteRawFile(path, "");
    // Sparse: a gigabyte that costs no disk, and would cost a gigabyte of memory if it were read.
    std::filesystem::resize_file(path, std::uintmax_t{1} << 30);
    std::string error;
    // The third argument is a bound in bytes, and it is inclusive: as the end of the test shows,
    // 1000 bytes pass a bound of 1000 and fail one of 999.
    EXPECT_EQ(fs.ReadText(path, &error, 1000), std::nullopt);
    EXPECT_NE(error.find("larger than the 1000 bytes"), std::string::npos) << error;
    EXPECT_EQ(fs.ReadBytes(path, &error, 1000), std::nullopt);

    WriteRawFile(path, std::string(1000, 'a'));
    EXPECT_EQ(fs.ReadText(path, nullptr, 1000), std::string(1000, 'a'));
    EXPECT_EQ(fs.ReadText(path, nullptr, 999), std::nullopt);
}

} // namespace
} // namespace engine
