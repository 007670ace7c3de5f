/*
 * Checks how OutputPath::Resolve maps a name to a path below a data folder, using a real temporary
 * tree that is built anew for each test. One test goes through names that give a path, the other
 * through names that return nullopt and leave a reason in the string passed as the third argument.
 */
#include "engine/data/OutputPath.h"

#include "tests/engine/data/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>

namespace engine {
namespace {

using test::TempFolder;
using ::testing::HasSubstr;
namespace fs = std::filesystem;

// A data folder holding a file, a folder, links to both, and a pipe.
class OutputPathTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(temp / "data/shots");
        fs::create_directories(temp / "elsewhere");
        test::WriteRawFile(temp / "data/old.json", "old");
        test::WriteRawFile(temp / "elsewhere/kept.json", "keep");
        fs::create_directory_symlink(temp / "elsewhere", temp / "data/linked");
        fs::create_symlink(temp / "elsewhere/kept.json", temp / "data/kept.json");
        // Together with kept.json this shows that a link is judged as itself: one leads to a
        // regular file, the other to a device, and both are refused.
        fs::create_symlink("/dev/null", temp / "data/null.json");
        ASSERT_EQ(::mkfifo((temp / "data/pipe.json").c_str(), 0600), 0);
    }
    std::string Root() const { return temp / "data"; }
    TempFolder temp;
};

TEST_F(OutputPathTest, ANameInsideGivesThePathWhereNothingOrARegularFileIs) {
    for (const char* name :
         {"new.json", "old.json", "shots/a.png", "shots/new/deeper/a.png", "./old.json", "a//b.json"}) {
        std::string why;
        std::optional<std::string> path = OutputPath::Resolve(Root(), name, &why);
        ASSERT_TRUE(path.has_value()) << name << ": " << why;
        // rfind with position 0 can match at the very start alone, so this is a starts-with test.
        EXPECT_EQ(path->rfind(Root() + "/", 0), 0u) << *path;
    }
    // A root that already ends in a slash must not give a doubled one.
    EXPECT_EQ(OutputPath::Resolve(Root() + "/", "old.json"), Root() + "/old.json");
    // This would land on data/old.json, inside the folder, yet the ".." alone gets it refused.
    EXPECT_EQ(OutputPath::Resolve(Root(), "shots/../old.json"), std::nullopt);
}

TEST_F(OutputPathTest, AnythingElseIsRefusedWithItsReason) {
    // For nested names the reason points at the part that failed: linked/new.json reports linked,
    // not new.json.
    const std::pair<std::string, const char*> cases[] = {
        {"/dev/full", "is not a name inside the data folder"},
        {temp / "elsewhere/new.json", "is not a name inside the data folder"},
        {"../elsewhere/new.json", "is not a name inside the data folder"},
        {"", "is not a name inside the data folder"},
        {"shots", "shots is not a regular file"},
        {"kept.json", "kept.json is not a regular file"},
        {"null.json", "null.json is not a regular file"},
        {"pipe.json", "pipe.json is not a regular file"},
        {"linked/new.json", "linked is not a folder"},
        {"old.json/inside.json", "old.json is not a folder"},
    };
    for (const auto& [name, reason] : cases) {
        SCOPED_TRACE(name);
        std::string why;
        EXPECT_EQ(OutputPath::Resolve(Root(), name, &why), std::nullopt);
        EXPECT_THAT(why, HasSubstr(reason));
    }
}

} // namespace
} // namespace engine
