/*
 * Checks that TextResources turns a name without extension into the text of a file below
 * packaged/resources, trying .txt before .json. A name that finds nothing gives nullopt and a
 * warning; one that is empty, absolute or climbs with ".." gives nullopt and an error.
 */
#include "engine/data/TextResources.h"

#include "engine/base/Log.h"
#include "engine/data/FileSystem.h"
#include "tests/engine/data/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

using test::TempFolder;
using test::WriteRawFile;

class TextResourcesTest : public ::testing::Test {
protected:
    TempFolder temp;
    FileSystem fs{temp / "data", temp / "packaged"};
    TextResources resources{fs};
};

TEST_F(TextResourcesTest, FindsTextThenJsonByNameWithoutExtension) {
    WriteRawFile(temp / "packaged/resources/Storage/CharacterPalette.json", "{\"palette\": []}");
    WriteRawFile(temp / "packaged/resources/Both.txt", "text");
    WriteRawFile(temp / "packaged/resources/Both.json", "{}");
    // The three bytes up front are the UTF-8 byte order mark, which Load strips from the text it
    // returns.
    WriteRawFile(temp / "packaged/resources/Bom.txt", "\xEF\xBB\xBFline");
    EXPECT_EQ(resources.Load("Storage/CharacterPalette"), "{\"palette\": []}");
    EXPECT_EQ(resources.Load("Both"), "text");
    EXPECT_EQ(resources.Load("Bom"), "line");
}

TEST_F(TextResourcesTest, MissingResourceIsLogged) {
    WriteRawFile(temp / "packaged/resources/Other.txt", "x");
    LogCapture log;
    EXPECT_EQ(resources.Load("Storage/Missing"), std::nullopt);
    EXPECT_EQ(resources.Load("Other.txt"), std::nullopt); // names carry no extension
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
    EXPECT_TRUE(log.Contains("Storage/Missing"));
}

TEST_F(TextResourcesTest, UnsafeNamesAreRefusedEvenWhenTheFileExists) {
    WriteRawFile(temp / "packaged/secret.txt", "outside resources");
    WriteRawFile(temp / "secret.txt", "outside packaged");
    // Seen from packaged/resources, "../secret" leads to packaged/secret.txt and "../../secret" to
    // secret.txt above it. Both exist, so nullopt cannot come from a missing file.
    const std::string names[] = {
        "../secret", "../../secret", "sub/../../secret", "..\\secret", temp.path() + "/secret", "", "."};
    for (const std::string& name : names) {
        LogCapture log;
        EXPECT_EQ(resources.Load(name), std::nullopt) << name;
        EXPECT_EQ(log.Count(LogLevel::Error), 1) << name;
    }
}

} // namespace
} // namespace engine
