/*
 * Writes small asset documents into a bundle, loads them by GUID and checks the typed objects that
 * come back. A test type describes its members once, and loading, defaults, error messages and
 * writing all go through that description. Loaded instances are shared per GUID for as long as the
 * engine runs, so the tests restart the engine when they need a fresh read. Most failures show up
 * as a null result or a kept default together with a log line.
 */
#include "game/core/util/DataAsset.h"

#include "tests/engine/platform/HeadlessEngine.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace wobo {
namespace {

enum class Mood { Calm, Busy };

} // namespace
} // namespace wobo

// A specialization has to stand in a namespace that encloses its template, so wobo is closed
// around it. It must also come before the mood field is described, or the general template would
// be used there.
template <> struct engine::EnumNames<wobo::Mood> {
    static constexpr bool defined = true;
    static constexpr std::array<std::pair<wobo::Mood, const char*>, 2> names() {
        return {{{wobo::Mood::Calm, "Calm"}, {wobo::Mood::Busy, "Busy"}}};
    }
};

namespace wobo {
namespace {

// Has one member for each kind of field under test: number, enum, list, map, reference to another
// asset and free JSON.
struct SoundTable : DataAsset {
    // Has to match the "type" entry of a document, which loading compares before it hands out an
    // instance.
    static constexpr const char* kTypeName = "SoundTable";
    const char* TypeName() const override { return kTypeName; }

    float volume = 1.0f;
    Mood mood = Mood::Calm;
    std::vector<std::string> names;
    std::map<std::string, float> pitches;
    DataAssetRef<SoundTable> fallback;
    engine::Json extra;

protected:
    // Serves both directions: FromJson fills the members through these entries and ToJson writes
    // them out, so a member left out here is neither read nor saved.
    void DescribeFields(DataAssetFields& fields) override {
        fields.Field("volume", volume);
        fields.Field("mood", mood);
        fields.Field("names", names);
        fields.Field("pitches", pitches);
        fields.Field("fallback", fallback);
        // Takes whatever JSON is there as it stands, so no value type is checked for this entry.
        fields.Node("extra", extra);
    }
};

// A second type without fields, needed only to ask for an asset under the wrong type.
struct OtherTable : DataAsset {
    static constexpr const char* kTypeName = "OtherTable";
    const char* TypeName() const override { return kTypeName; }

protected:
    void DescribeFields(DataAssetFields&) override {}
};

class DataAssetTest : public engine::test::HeadlessEngine {
protected:
    // One bundle of these files, read by a fresh engine; gives their GUIDs in order.
    std::vector<std::string> Write(std::vector<std::pair<std::string, std::string>> files) {
        std::vector<std::string> guids = WriteBundle("data", files, false);
        RestartEngine();
        return guids;
    }
};

TEST_F(DataAssetTest, LoadsFieldsByTheirTraitsAndSharesOneInstancePerGuid) {
    // Sounds has to name Quiet's GUID, which is known only once the bundle is written. It
    // therefore starts empty and gets its real content below, before the first Load.
    std::vector<std::string> guids = Write({
        {"Sounds.asset.json", ""},
        {"Quiet.asset.json", R"({"type": "SoundTable", "name": "Hush", "fields": {"volume": 0.25}})"},
    });
    const std::string sounds = R"({"type": "SoundTable", "fields": {"volume": 0.5, "mood": "Busy",
        "names": ["tap", "pop"], "pitches": {"tap": 1.5, "pop": 0.75}, "fallback": ")" +
                               guids[1] + R"(", "extra": {"any": [1, 2]}}})";
    WriteContent("bundles/data/Sounds.asset.json", sounds);

    auto table = DataAsset::Load<SoundTable>(guids[0]);
    ASSERT_NE(table, nullptr);
    // The document has no "name", so the file name without its endings is used; Quiet gives one
    // and is called "Hush".
    EXPECT_EQ(table->name(), "Sounds");
    EXPECT_EQ(table->volume, 0.5f);
    EXPECT_EQ(table->mood, Mood::Busy);
    EXPECT_EQ(table->names, (std::vector<std::string>{"tap", "pop"}));
    EXPECT_EQ(table->pitches, (std::map<std::string, float>{{"pop", 0.75f}, {"tap", 1.5f}}));
    EXPECT_EQ(table->extra, (engine::Json{{"any", {1, 2}}}));

    std::shared_ptr<SoundTable> quiet = table->fallback.Get();
    ASSERT_NE(quiet, nullptr);
    EXPECT_EQ(quiet->name(), "Hush");
    EXPECT_EQ(quiet->volume, 0.25f);
    // Upper-case GUIDs name the same asset, and every holder shares it.
    std::string upper = guids[1];
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // Compares the pointers, so an equal copy would not pass.
    EXPECT_EQ(DataAsset::Load<SoundTable>(upper), quiet);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning) + log.Count(engine::LogLevel::Error), 0);
}

TEST_F(DataAssetTest, BadFieldsAreLoggedAndKeepTheirDefaults) {
    std::vector<std::string> guids = Write({{"Sounds.asset.json", R"({"type": "SoundTable", "fields": {
        "volume": "loud", "mood": "Sleepy", "names": ["tap", 3], "pitches": {"tap": "high"}, "colour": "red"}})"}});
    auto table = DataAsset::Load<SoundTable>(guids[0]);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->volume, 1.0f);
    EXPECT_EQ(table->mood, Mood::Calm);
    // One bad element drops the whole list: "tap" is valid but does not survive the 3 beside it.
    EXPECT_TRUE(table->names.empty());
    EXPECT_TRUE(table->pitches.empty());
    // Volume, mood, names and pitches give one error each. The unknown "colour" is only a warning
    // and is not counted here.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 4);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Sounds.asset.json: field \"volume\": expected a number"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "field \"pitches\": entry \"tap\": expected a number"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "SoundTable has no field \"colour\""));
}

TEST_F(DataAssetTest, UnusableFilesGiveNothing) {
    std::vector<std::string> guids = Write({
        {"Other.asset.json", R"({"type": "OtherTable"})"},
        {"Broken.asset.json", "{\"type\": "},
        {"Untyped.asset.json", R"({"fields": {}})"},
    });
    struct Case {
        std::string guid;
        const char* message;
    };
    const Case cases[] = {
        {guids[0], "holds a \"OtherTable\", not a \"SoundTable\""},
        {guids[1], "is not JSON"},
        {guids[2], "holds a \"\", not a \"SoundTable\""},
        {"ffffffffffffffffffffffffffffffff", "No bundle holds the data asset"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // Without this a message from an earlier case could satisfy the check.
        log.Clear();
        EXPECT_EQ(DataAsset::Load<SoundTable>(c.guid), nullptr);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.message));
    }
    // Loaded as what it is, the same asset is then not mistaken for another type.
    ASSERT_NE(DataAsset::Load<OtherTable>(guids[0]), nullptr);
    log.Clear();
    EXPECT_EQ(DataAsset::Load<SoundTable>(guids[0]), nullptr);
    // The wording tells the two paths apart: before the asset was loaded the message said "holds
    // a", now it says "is a".
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "is a \"OtherTable\", not a \"SoundTable\""));
}

TEST_F(DataAssetTest, LoadedAssetsDoNotOutliveTheEngine) {
    std::vector<std::string> guids = Write({{"Sounds.asset.json", R"({"type": "SoundTable"})"}});
    auto first = DataAsset::Load<SoundTable>(guids[0]);
    // Changes only the instance in memory, so the value would show up again if the restart kept
    // it.
    first->volume = 0.1f;
    RestartEngine();
    auto second = DataAsset::Load<SoundTable>(guids[0]);
    ASSERT_NE(second, nullptr);
    // The first instance is still held here, so the new one cannot have landed at the same address
    // by chance.
    EXPECT_NE(second, first);
    EXPECT_EQ(second->volume, 1.0f);
}

TEST_F(DataAssetTest, ToJsonWritesWhatFromJsonReads) {
    SoundTable table;
    table.volume = 0.5f;
    table.mood = Mood::Busy;
    table.names = {"tap"};
    table.pitches = {{"tap", 2.0f}};
    // No bundle holds this GUID, which does not matter because writing and reading a reference
    // only handle its text.
    table.fallback = DataAssetRef<SoundTable>("00000000000000000000000000000001");
    engine::Json document = table.ToJson();
    EXPECT_EQ(document["type"], "SoundTable");
    EXPECT_EQ(document["fields"]["mood"], "Busy");

    SoundTable back;
    ASSERT_TRUE(back.FromJson(document, "memory"));
    // Writing the copy out again compares all fields at once, including those left at their
    // defaults.
    EXPECT_EQ(back.ToJson()["fields"], document["fields"]);
    EXPECT_EQ(back.fallback.guid, table.fallback.guid);
}

} // namespace
} // namespace wobo
