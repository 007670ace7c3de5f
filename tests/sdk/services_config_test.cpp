/*
 * Checks how the services settings are put together from a packaged file and an override in the
 * data folder. Each test writes raw files, calls Reread so that they are loaded, then looks at the
 * values, the log and what is left on disk. A corrupt packaged file gives way to defaults and
 * stays put, while a corrupt override gives way to the packaged values and is renamed.
 */
#include "sdk/ServicesConfig.h"

#include "engine/data/JsonHelpers.h"
#include "tests/engine/platform/HeadlessEngine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace sdk {
namespace {

using engine::test::NestedText;

using engine::Json;
using engine::LogLevel;
using engine::test::ReadRawFile;
using engine::test::WriteRawFile;

class ServicesConfigTest : public engine::test::HeadlessEngine {
protected:
    std::string packagedPath() { return contentDir() + "/" + ServicesConfig::kPackagedPath; }
    std::string overridePath() { return dataDir() + "/" + ServicesConfig::kOverrideName; }
    // Reads both files again, as a new start would.
    ServicesConfig& Reread() {
        ServicesConfig::Reset();
        return ServicesConfig::Get();
    }
};

// The override names only ads.fill, so its neighbour ads.requestTimeout must survive: the merge
// goes inside nested objects instead of replacing "ads" whole.
TEST_F(ServicesConfigTest, TheOverrideReplacesPackagedValuesKeyByKey) {
    WriteRawFile(packagedPath(), R"({"host": "http://a", "ads": {"fill": true, "requestTimeout": 10}})");
    WriteRawFile(overridePath(), R"({"ads": {"fill": false}})");
    ServicesConfig& config = Reread();
    EXPECT_EQ(config.String("host"), "http://a");
    // The fallback is true, so false can only have come from the override.
    EXPECT_FALSE(config.Bool("ads.fill", true));
    EXPECT_EQ(config.Number("ads.requestTimeout"), 10.0);
    EXPECT_EQ(config.Url("/x"), "http://a/x");
}

TEST_F(ServicesConfigTest, ADocumentTooDeepTooLargeOrNoObjectIsCorruptAndTheOverrideIsMovedAside) {
    const std::string good = R"({"host": "http://packaged", "ads": {"fill": true}})";
    struct Case {
        const char* what;
        std::string text;
        const char* reason;
    };
    // The size case is an empty object followed by maxBytes line feeds, two bytes over the bound.
    // It is valid JSON otherwise, so only its length can refuse it. The two deep cases show that
    // the depth bound holds for objects and for arrays.
    const std::vector<Case> cases = {
        {"objects 100,000 deep", NestedText(100000, "{\"ads\": ", "1", "}"), "deeper than 256"},
        {"arrays 100,000 deep under a key", "{\"ads\": " + NestedText(100000, "[", "", "]") + "}", "deeper than 256"},
        {"past the size bound", "{}" + std::string(engine::JsonLimits{}.maxBytes, '\n'), "larger than"},
        {"not an object", "[1, 2]", "not a JSON object"},
        {"malformed", "{\"ads\": ", "parse error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The packaged file is only read: defaults are used, and it stays where it is.
        WriteRawFile(packagedPath(), c.text);
        // Without an override, the values and warnings below can come only from the packaged file.
        std::filesystem::remove(overridePath());
        // Messages from an earlier case or step would otherwise satisfy the checks below.
        log.Clear();
        EXPECT_EQ(Reread().Url("/x"), "http://127.0.0.1:8080/x");
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "Services settings " + packagedPath() + " are corrupt ("));
        EXPECT_TRUE(log.Contains(LogLevel::Warning, c.reason));
        EXPECT_EQ(ReadRawFile(packagedPath()), c.text);

        // The override in the data folder: the packaged values are used and the file is moved aside,
        // under a new name for each incident.
        WriteRawFile(packagedPath(), good);
        WriteRawFile(overridePath(), c.text);
        log.Clear();
        ServicesConfig& config = Reread();
        EXPECT_EQ(config.String("host"), "http://packaged");
        EXPECT_TRUE(config.Bool("ads.fill"));
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "Services settings " + overridePath() + " are corrupt ("));
        EXPECT_TRUE(log.Contains(LogLevel::Warning, c.reason));
        EXPECT_FALSE(ReadRawFile(overridePath()));
        EXPECT_EQ(ReadRawFile(overridePath() + ".corrupt"), c.text);
        // A second corrupt override while ".corrupt" is still there must take the next free name
        // and leave the first copy as it was.
        WriteRawFile(overridePath(), c.text);
        Reread();
        EXPECT_EQ(ReadRawFile(overridePath() + ".corrupt.2"), c.text);
        EXPECT_EQ(ReadRawFile(overridePath() + ".corrupt"), c.text);
        // The next case expects its own text under ".corrupt", so both names must be free again.
        std::filesystem::remove(overridePath() + ".corrupt");
        std::filesystem::remove(overridePath() + ".corrupt.2");
    }
}

} // namespace
} // namespace sdk
