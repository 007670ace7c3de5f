/*
 * Tests the asset bundle registry against real folders, each with a manifest that maps 32-digit
 * GUIDs to file paths. MakeBundle writes a manifest and, separately, the files that should exist,
 * so a test can leave the two in disagreement. Loading then either registers the bundle, skips
 * single bad entries with warnings, or refuses the whole bundle with an error. Later lookups go
 * from GUID to path, from path to GUID, or by file name, and load order settles any clash.
 * LogCapture objects are created before the calls whose messages matter, since those messages are
 * part of the expected behaviour.
 */
#include "engine/data/AssetBundles.h"

#include "engine/base/Log.h"
#include "engine/data/FileSystem.h"
#include "tests/engine/data/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

using test::TempFolder;
using test::WriteRawFile;

constexpr const char* kGuidA = "0123456789abcdef0123456789abcdef";
constexpr const char* kGuidB = "fedcba9876543210fedcba9876543210";
constexpr const char* kGuidC = "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa";

class AssetBundlesTest : public ::testing::Test {
protected:
    TempFolder temp;
    // Must stay below temp: members are initialised in declaration order, and both roots are built
    // from the temporary folder's path.
    FileSystem fs{temp / "data", temp / "packaged"};

    std::string BundleFolder(const std::string& name) { return temp / ("packaged/bundles/" + name); }

    // Writes the manifest as given and a small file for each listed asset path.
    void MakeBundle(const std::string& name, const std::string& manifest, const std::vector<std::string>& files) {
        // The manifest text is written untouched, so it may be malformed or name files that are
        // not in the list.
        WriteRawFile(BundleFolder(name) + "/manifest.json", manifest);
        for (const std::string& file : files)
            WriteRawFile(BundleFolder(name) + "/" + file, "content of " + name + "/" + file);
    }
};

TEST_F(AssetBundlesTest, LoadedBundleResolvesBothWays) {
    // The second path is written with a leading ./ and a double slash, yet must resolve, read and
    // match as the plain templates/Chair.template.json.
    MakeBundle("rooms",
               std::string(R"({"name": "rooms", "scenes": false, "assets": {")") + kGuidA +
                   R"(": "sprites/Chair.png", ")" + kGuidB + R"(": "./templates//Chair.template.json"}})",
               {"sprites/Chair.png", "templates/Chair.template.json"});
    LogCapture log;
    AssetBundles bundles(fs);
    ASSERT_TRUE(bundles.LoadBundle("rooms"));
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);

    const std::string chair = BundleFolder("rooms") + "/sprites/Chair.png";
    EXPECT_EQ(bundles.Resolve(kGuidA), chair);
    // GUID lookup ignores case, although the manifest spells this one in lower case.
    EXPECT_EQ(bundles.Resolve("0123456789ABCDEF0123456789ABCDEF"), chair);
    EXPECT_EQ(bundles.Resolve(kGuidC), std::nullopt);
    EXPECT_EQ(bundles.Resolve(""), std::nullopt);
    EXPECT_EQ(bundles.GuidOf(chair), kGuidA);
    EXPECT_EQ(bundles.GuidOf(BundleFolder("rooms") + "/sprites/../sprites/Chair.png"), kGuidA);
    // The manifest file lies in the bundle folder but is not listed as an asset, so it has no
    // GUID.
    EXPECT_EQ(bundles.GuidOf(BundleFolder("rooms") + "/manifest.json"), std::nullopt);
    EXPECT_EQ(bundles.ReadAssetText(kGuidB), "content of rooms/templates/Chair.template.json");

    EXPECT_TRUE(bundles.Contains("rooms", "templates/Chair.template.json"));
    EXPECT_TRUE(bundles.Contains("rooms", "./sprites/Chair.png"));
    EXPECT_FALSE(bundles.Contains("rooms", "sprites/Table.png"));
    // This path leaves the bundle and comes back to a file that is listed; it is refused all the
    // same.
    EXPECT_FALSE(bundles.Contains("rooms", "../rooms/sprites/Chair.png"));
    EXPECT_FALSE(bundles.Contains("other", "sprites/Chair.png"));
    EXPECT_FALSE(bundles.IsSceneBundle("rooms"));
}

TEST_F(AssetBundlesTest, EntriesMissingFromTheBundleAreFoundInTheGeneratedRoot) {
    // The three entries cover the three cases: ball.png exists only in the generated root,
    // scene.json in both places, and nowhere.png in neither.
    MakeBundle("core",
               std::string(R"({"name": "core", "scenes": false, "assets": {")") + kGuidA + R"(": "ball.png", ")" +
                   kGuidB + R"(": "scene.json", ")" + kGuidC + R"(": "nowhere.png"}})",
               {"scene.json"});
    WriteRawFile(temp / "generated/core/ball.png", "made at build time");
    WriteRawFile(temp / "generated/core/scene.json", "the generated copy loses to the bundle's own");
    LogCapture log;
    AssetBundles bundles(fs);
    // The trailing slash is deliberate: the path resolved below must not contain a double slash.
    bundles.AddGeneratedRoot(temp / "generated/");
    ASSERT_TRUE(bundles.LoadBundle("core"));

    EXPECT_EQ(bundles.Resolve(kGuidA), temp / "generated/core/ball.png");
    EXPECT_TRUE(bundles.Contains("core", "ball.png"));
    EXPECT_EQ(bundles.ReadAssetText(kGuidB), "content of core/scene.json");
    // The load succeeds even though one entry has no file; only that GUID stays unresolved.
    EXPECT_EQ(bundles.Resolve(kGuidC), std::nullopt);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "nowhere.png does not exist"));
}

TEST_F(AssetBundlesTest, TheFirstBundleThatNamesAGuidKeepsIt) {
    for (const char* name : {"first", "second"}) {
        MakeBundle(name,
                   std::string(R"({"name": ")") + name + R"(", "scenes": true, "assets": {")" + kGuidA +
                       R"(": "Home.scene.json"}})",
                   {"Home.scene.json"});
    }
    // Loading in both orders shows that the load order picks the winner, not the bundle name or
    // the order on disk.
    const std::vector<std::vector<std::string>> orders = {{"first", "second"}, {"second", "first"}};
    for (const std::vector<std::string>& order : orders) {
        LogCapture log;
        AssetBundles bundles(fs);
        for (const std::string& name : order)
            ASSERT_TRUE(bundles.LoadBundle(name));
        EXPECT_EQ(bundles.LoadedBundles(), order);
        EXPECT_EQ(bundles.Resolve(kGuidA), BundleFolder(order[0]) + "/Home.scene.json");
        EXPECT_EQ(bundles.ReadAssetText(kGuidA), "content of " + order[0] + "/Home.scene.json");
        // The message must name both the contested GUID and the bundle that lost it.
        EXPECT_TRUE(log.Contains(kGuidA));
        EXPECT_TRUE(log.Contains("\"" + order[1] + "\""));
        // The losing bundle still holds its file, under its own GUID.
        EXPECT_TRUE(bundles.Contains(order[1], "Home.scene.json"));
        // The two directions are not symmetric after a clash: the loser's path still gives this
        // GUID, but resolving the GUID gives the winner's path.
        EXPECT_EQ(bundles.GuidOf(BundleFolder(order[1]) + "/Home.scene.json"), kGuidA);
        EXPECT_TRUE(bundles.IsSceneBundle(order[1]));
    }
}

TEST_F(AssetBundlesTest, BadManifestEntriesAreSkippedAndTheRestLoads) {
    // Eleven bad entries and one good one. Four keys are not 32 hex digits, four paths are
    // absolute or climb out of the bundle (one with backslashes), and the last three are a number,
    // a missing file and an empty path.
    MakeBundle("mixed", std::string(R"({"name": "mixed", "scenes": false, "assets": {
            "not-a-guid": "a.png",
            "0123456789abcdef0123456789abcde": "a.png",
            "0123456789abcdef0123456789abcdefa": "a.png",
            "0123456789abcdef0123456789abcdeg": "a.png",
            "11111111111111111111111111111111": "/etc/passwd",
            "22222222222222222222222222222222": "../other/secret.png",
            "33333333333333333333333333333333": "sub/../../other/secret.png",
            "44444444444444444444444444444444": "..\\other\\secret.png",
            "55555555555555555555555555555555": 5,
            "66666666666666666666666666666666": "missing.png",
            "77777777777777777777777777777777": "",
            ")") + kGuidA + R"(": "a.png"}})",
               {"a.png"});
    // The file that the climbing paths aim at really exists, so those entries are skipped for
    // leaving the bundle and not for a missing file.
    WriteRawFile(BundleFolder("other") + "/secret.png", "secret");
    LogCapture log;
    AssetBundles bundles(fs);
    ASSERT_TRUE(bundles.LoadBundle("mixed"));
    // Exactly one warning for each bad entry; a second message for the same entry would break the
    // count.
    EXPECT_EQ(log.Count(LogLevel::Warning), 11);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "not-a-guid"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "../other/secret.png"));
    EXPECT_EQ(bundles.Resolve(kGuidA), BundleFolder("mixed") + "/a.png");
    for (const char* skipped :
         {"11111111111111111111111111111111", "22222222222222222222222222222222", "33333333333333333333333333333333",
          "44444444444444444444444444444444", "55555555555555555555555555555555", "66666666666666666666666666666666",
          "77777777777777777777777777777777"}) {
        EXPECT_EQ(bundles.Resolve(skipped), std::nullopt) << skipped;
    }
    // An empty suffix matches every path, so this lists everything the bundle registered.
    EXPECT_EQ(bundles.AllPaths(""), std::vector<std::string>{BundleFolder("mixed") + "/a.png"});
}

TEST_F(AssetBundlesTest, UnusableBundlesFailWithAnError) {
    struct Case {
        const char* name;
        const char* manifest; // nullptr: no manifest file at all
    };
    // Every row is a folder that exists but has an unusable manifest: none at all, cut-off JSON,
    // the wrong top-level type, or assets or scenes missing or of the wrong type. Unlike a bad
    // entry, each of these rejects the whole bundle.
    const Case cases[] = {
        {"noManifest", nullptr},
        {"notJson", "{\"name\": \"notJson\", "},
        {"array", "[]"},
        {"noAssets", R"({"name": "noAssets", "scenes": false})"},
        {"assetsArray", R"({"name": "assetsArray", "scenes": false, "assets": ["a.png"]})"},
        {"noScenesFlag", R"({"name": "noScenesFlag", "assets": {}})"},
        {"scenesText", R"({"name": "scenesText", "scenes": "yes", "assets": {}})"},
    };
    for (const Case& c : cases) {
        if (c.manifest)
            MakeBundle(c.name, c.manifest, {});
        else
            WriteRawFile(BundleFolder(c.name) + "/readme.txt", "no manifest here");
    }
    AssetBundles bundles(fs);
    for (const Case& c : cases) {
        // A new capture for each bundle, so an error from an earlier one cannot satisfy the check.
        LogCapture log;
        EXPECT_FALSE(bundles.LoadBundle(c.name)) << c.name;
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.name)) << c.name;
    }
    // The first name has no folder; the others are empty, absolute or contain dot-dot steps. Each
    // must fail with a single error.
    for (const char* name : {"absent", "", "../bundles/array", "/etc", "a/../../x"}) {
        LogCapture log;
        EXPECT_FALSE(bundles.LoadBundle(name)) << name;
        EXPECT_EQ(log.Count(LogLevel::Error), 1) << name;
    }
    EXPECT_TRUE(bundles.LoadedBundles().empty());
}

TEST_F(AssetBundlesTest, AMismatchedManifestNameIsOnlyAWarning) {
    MakeBundle("folderName", R"({"name": "otherName", "scenes": false, "assets": {}})", {});
    LogCapture log;
    AssetBundles bundles(fs);
    EXPECT_TRUE(bundles.LoadBundle("folderName"));
    EXPECT_TRUE(bundles.LoadBundle("folderName")); // twice is harmless
    // The bundle is known by its folder name, not the name in its manifest, and the second load
    // adds no second entry.
    EXPECT_EQ(bundles.LoadedBundles(), std::vector<std::string>{"folderName"});
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "otherName"));
}

TEST_F(AssetBundlesTest, ListsAndFindsByNameInLoadOrder) {
    MakeBundle("town",
               std::string(R"({"name": "town", "scenes": true, "assets": {")") + kGuidB +
                   R"(": "scenes/Town.scene.json", ")" + kGuidA + R"(": "scenes/Home.scene.json", ")" + kGuidC +
                   R"(": "Home.png"}})",
               {"scenes/Town.scene.json", "scenes/Home.scene.json", "Home.png"});
    // Uses a GUID of its own, because one already claimed by town would not resolve to this
    // bundle.
    MakeBundle(
        "extra",
        R"({"name": "extra", "scenes": true, "assets": {"bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb": "Home.scene.json"}})",
        {"Home.scene.json"});
    AssetBundles bundles(fs);
    ASSERT_TRUE(bundles.LoadBundle("town"));
    ASSERT_TRUE(bundles.LoadBundle("extra"));

    // Bundles come in load order and assets in the order the manifest lists them: Town stands
    // before Home although its GUID sorts after.
    const std::vector<std::string> scenes = {BundleFolder("town") + "/scenes/Town.scene.json",
                                             BundleFolder("town") + "/scenes/Home.scene.json",
                                             BundleFolder("extra") + "/Home.scene.json"};
    EXPECT_EQ(bundles.AllPaths("*.scene.json"), scenes);
    // A leading star is optional; both spellings match the end of the path.
    EXPECT_EQ(bundles.AllPaths(".scene.json"), scenes);
    EXPECT_EQ(bundles.AllPaths(".png"), std::vector<std::string>{BundleFolder("town") + "/Home.png"});

    // Without a bundle name every loaded bundle is searched in load order, so town's scene wins
    // over the one of the same name in extra.
    EXPECT_EQ(bundles.FindByName(std::nullopt, "Home.scene.json"), BundleFolder("town") + "/scenes/Home.scene.json");
    EXPECT_EQ(bundles.FindByName("extra", "Home.scene.json"), BundleFolder("extra") + "/Home.scene.json");
    // The name must match the whole file name, extension included.
    EXPECT_EQ(bundles.FindByName(std::nullopt, "Home"), std::nullopt);
    // Home.png exists in town, but naming a bundle that is not loaded does not widen the search to
    // the others.
    EXPECT_EQ(bundles.FindByName("missing", "Home.png"), std::nullopt);
}

TEST_F(AssetBundlesTest, ReadingAnUnknownOrVanishedAssetIsLogged) {
    MakeBundle("b", std::string(R"({"name": "b", "scenes": false, "assets": {")") + kGuidA + R"(": "a.txt"}})",
               {"a.txt"});
    AssetBundles bundles(fs);
    ASSERT_TRUE(bundles.LoadBundle("b"));
    // Deleted only after the load, so the GUID is still registered and the failure has to come
    // from the read itself.
    fs.Delete(BundleFolder("b") + "/a.txt");
    LogCapture log;
    EXPECT_EQ(bundles.ReadAssetText(kGuidA), std::nullopt);
    // This GUID is in no manifest, so it fails at the lookup; both kinds of failure return nothing
    // and log a warning with the GUID.
    EXPECT_EQ(bundles.ReadAssetText(kGuidB), std::nullopt);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, kGuidA));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, kGuidB));
}

} // namespace
} // namespace engine
