/*
 * Exercises SettingsStore on real files: typed values are set in one instance, written by Save and
 * read back by a second instance on the same path. Raw writes put damaged text in front of the
 * constructor, and the tests then look at the bytes on disk, the captured log and the dirty and
 * damaged flags. Two rules recur: a file that did not load in full is kept under a .corrupt name
 * before new settings replace it, and a failed save leaves the file and the pending changes as
 * they were.
 */
#include "engine/data/SettingsStore.h"

#include "engine/base/Log.h"
#include "engine/data/FileSystem.h"
#include "engine/data/JsonHelpers.h"
#include "tests/engine/data/TempFolder.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace engine {
namespace {

using test::NestedText;

using test::EntryNames;
using test::ReadRawFile;
using test::TempFolder;
using test::WriteRawFile;

class SettingsStoreTest : public ::testing::Test {
protected:
    TempFolder temp;
    // Members initialise in declaration order, so temp has to stay above fs and path, which are
    // built from it.
    FileSystem fs{temp / "data", temp / "packaged"};
    std::string path = temp / "data/settings.json";

    // A missing or unparsable file comes back as a null Json, so the test fails on its comparison
    // instead of reading an empty optional.
    Json FileJson() { return ParseJson(ReadRawFile(path).value_or("")).value_or(Json()); }
};

TEST_F(SettingsStoreTest, ValuesSurviveANewInstance) {
    {
        SettingsStore store(fs, path);
        store.SetInt("Global_volume", 7);
        // The smallest int is written as a subtraction because 2147483648 on its own does not fit
        // an int.
        store.SetInt("negative", -2147483647 - 1);
        // 0.1f has no exact binary value, so the equality check after the reload holds only if the
        // number in the file converts back to the very same float.
        store.SetFloat("scroll", 0.1f);
        store.SetString("VisitedScenes", "Home,Town \xE2\x98\x83 \"quoted\"");
        store.SetString("empty", "");
        EXPECT_TRUE(store.dirty());
        ASSERT_TRUE(store.Save());
        EXPECT_FALSE(store.dirty());
    }
    SettingsStore store(fs, path);
    EXPECT_EQ(store.GetInt("Global_volume"), 7);
    EXPECT_EQ(store.GetInt("negative"), -2147483647 - 1);
    EXPECT_EQ(store.GetFloat("scroll"), 0.1f);
    EXPECT_EQ(store.GetString("VisitedScenes"), "Home,Town \xE2\x98\x83 \"quoted\"");
    EXPECT_TRUE(store.HasKey("empty"));
    // A stored empty string counts as a value and wins over the fallback.
    EXPECT_EQ(store.GetString("empty", "fallback"), "");
    EXPECT_FALSE(store.HasKey("never"));
    EXPECT_EQ(store.GetInt("never"), 0);
    EXPECT_EQ(store.GetFloat("never"), 0.0f);
    EXPECT_EQ(store.GetString("never"), "");
}

TEST_F(SettingsStoreTest, EachKeyHasOneTypeAndOtherTypesReadTheFallback) {
    SettingsStore store(fs, path);
    store.SetInt("k", 3);
    EXPECT_EQ(store.GetFloat("k", -1.0f), -1.0f);
    EXPECT_EQ(store.GetString("k", "none"), "none");
    // Setting a key with another type moves it: k leaves the ints and lives among the strings,
    // which the saved file confirms further down.
    store.SetString("k", "3");
    EXPECT_EQ(store.GetInt("k", -1), -1);
    EXPECT_EQ(store.GetString("k"), "3");
    store.SetFloat("f", 2.0f);
    EXPECT_EQ(store.GetInt("f", -1), -1);
    ASSERT_TRUE(store.Save());

    Json file = FileJson();
    EXPECT_EQ(file["strings"]["k"], "3");
    EXPECT_FALSE(file["ints"].contains("k"));
    EXPECT_EQ(file["floats"]["f"], 2.0);
    // 2.0 is a whole number, so the value alone could pass for an int. The section it was saved in
    // decides its type on reload.
    SettingsStore reloaded(fs, path);
    EXPECT_EQ(reloaded.GetFloat("f", -1.0f), 2.0f);
    EXPECT_EQ(reloaded.GetInt("f", -1), -1);
}

TEST_F(SettingsStoreTest, DeleteKeyAndDeleteAllArePersisted) {
    {
        SettingsStore store(fs, path);
        store.SetInt("a", 1);
        store.SetFloat("b", 2);
        store.SetString("c", "3");
        ASSERT_TRUE(store.Save());
    }
    {
        SettingsStore store(fs, path);
        store.DeleteKey("b");
        // Deleting a key that does not exist is harmless and does not disturb the deletion before
        // it.
        store.DeleteKey("not there");
        EXPECT_FALSE(store.HasKey("b"));
        ASSERT_TRUE(store.Save());
    }
    {
        SettingsStore store(fs, path);
        EXPECT_TRUE(store.HasKey("a"));
        EXPECT_FALSE(store.HasKey("b"));
        EXPECT_TRUE(store.HasKey("c"));
        store.DeleteAll();
        EXPECT_FALSE(store.HasKey("a"));
        ASSERT_TRUE(store.Save());
    }
    // A fresh load is what tells a DeleteAll that reached the file from one that cleared memory
    // alone.
    SettingsStore store(fs, path);
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_FALSE(store.HasKey("c"));
}

TEST_F(SettingsStoreTest, SaveWritesOnlyWhenSomethingChanged) {
    {
        SettingsStore store(fs, path);
        EXPECT_TRUE(store.Save());
        EXPECT_FALSE(fs.Exists(path)); // a fresh install writes nothing
        // Neither call removes anything from an empty store, so neither may mark it dirty.
        store.DeleteKey("absent");
        store.DeleteAll();
        EXPECT_FALSE(store.dirty());
    }
    // Hand-formatted so any rewrite would show.
    const std::string original = "{ \"ints\": { \"a\": 1 },\n  \"floats\": {}, \"strings\": { \"s\": \"x\" } }";
    WriteRawFile(path, original);
    SettingsStore store(fs, path);
    // Setting a value equal to the loaded one is not a change, so Save succeeds without touching
    // the file and the odd spacing survives.
    store.SetInt("a", 1);
    store.SetString("s", "x");
    EXPECT_FALSE(store.dirty());
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(ReadRawFile(path), original);
    store.SetInt("a", 2);
    EXPECT_TRUE(store.Save());
    EXPECT_NE(ReadRawFile(path), original);
}

TEST_F(SettingsStoreTest, CorruptFileStartsFromDefaultsAndIsKeptAsideBeforeTheFirstChange) {
    // Broken syntax is one way to be corrupt. Valid JSON with an array or a string at the root
    // counts too, as do an empty file and a second value after the first.
    const std::string cases[] = {"{\"ints\": {\"a\": 1", "", "[1, 2, 3]", "\"text\"", "\xff\xfe garbage",
                                 "{\"ints\": {}} {}"};
    for (const std::string& corrupt : cases) {
        // The copy left by the previous case has to go, or this one would be put under the next
        // free name and the checks below would read the old text.
        fs.Delete(path + ".corrupt");
        WriteRawFile(path, corrupt);
        LogCapture log;
        SettingsStore store(fs, path);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, path)) << corrupt;
        EXPECT_FALSE(store.HasKey("a"));

        // With nothing changed, Save reports success and leaves the corrupt file in place, without
        // a copy.
        EXPECT_TRUE(store.Save());
        EXPECT_EQ(ReadRawFile(path), corrupt);
        EXPECT_FALSE(fs.Exists(path + ".corrupt"));

        store.SetInt("a", 5);
        ASSERT_TRUE(store.Save());
        EXPECT_EQ(ReadRawFile(path + ".corrupt"), corrupt);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, path + ".corrupt"));
        EXPECT_EQ(FileJson()["ints"]["a"], 5);

        // Later saves neither copy again nor warn again.
        log.Clear();
        store.SetInt("a", 6);
        ASSERT_TRUE(store.Save());
        SettingsStore reloaded(fs, path);
        EXPECT_EQ(reloaded.GetInt("a"), 6);
        // The count covers the second save and the reload alike, so it also shows that the
        // rewritten file loads without complaint.
        EXPECT_EQ(log.Count(LogLevel::Warning), 0) << corrupt;
        // The exact listing also rules out a second copy and any leftover helper file.
        EXPECT_EQ(EntryNames(temp / "data"), (std::vector<std::string>{"settings.json", "settings.json.corrupt"}));
    }
}

TEST_F(SettingsStoreTest, AnEarlierCorruptCopyIsNeverOverwritten) {
    WriteRawFile(path + ".corrupt", "first incident");
    WriteRawFile(path, "second incident");
    LogCapture log;
    SettingsStore store(fs, path);
    store.SetString("s", "new");
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(ReadRawFile(path + ".corrupt"), "first incident");
    // With .corrupt taken, numbering goes on at 2; there is no .corrupt.1.
    EXPECT_EQ(ReadRawFile(path + ".corrupt.2"), "second incident");
}

// Joins the captured messages for use in a failure text, each cut to 200 characters so that a long
// one cannot flood the output.
std::string Lines(const LogCapture& log) {
    std::string text;
    for (const LogCapture::Entry& entry : log.entries())
        text += entry.message.substr(0, 200) + "\n";
    return text;
}

// Nested far past any stack; a reader that built or walked it recursively would crash.
TEST_F(SettingsStoreTest, AFileTooDeepOrTooLargeIsCorruptAndMovedAsideBeforeTheFirstChange) {
    struct Case {
        const char* what;
        std::string text;
        const char* reason;
    };
    // The depth limit is tried at the root and inside a section. The last case is valid JSON
    // padded with maxBytes spaces, which puts it 18 bytes over the bound, so size is its sole
    // fault. The last two hold a usable "a": 1 that must still not be loaded.
    const Case cases[] = {
        {"arrays 100,000 deep", NestedText(100000, "[", "1", "]"), "deeper than 256"},
        {"a section value 100,000 deep",
         "{\"ints\": {\"a\": 1}, \"strings\": {\"s\": " + NestedText(100000, "{\"k\": ", "1", "}") + "}}",
         "deeper than 256"},
        {"past the size bound", "{\"ints\": {\"a\": 1}}" + std::string(JsonLimits{}.maxBytes, ' '), "larger than"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteRawFile(path, c.text);
        LogCapture log;
        SettingsStore store(fs, path);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "The settings file " + path + " is corrupt (")) << Lines(log);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, c.reason)) << Lines(log);
        EXPECT_FALSE(store.HasKey("a")) << "nothing of a corrupt file is used";
        EXPECT_TRUE(store.damaged());

        store.SetInt("b", 2);
        ASSERT_TRUE(store.Save());
        EXPECT_EQ(ReadRawFile(path + ".corrupt"), c.text);
        // Just the new value is written, and sections without values appear as empty objects.
        EXPECT_EQ(FileJson(), Json::parse(R"({"ints": {"b": 2}, "floats": {}, "strings": {}})"));
        // The damaged state belongs to the load, so an instance that reads the rewritten file
        // starts without it.
        EXPECT_FALSE(SettingsStore(fs, path).damaged());
        fs.Delete(path + ".corrupt");
    }
}

TEST_F(SettingsStoreTest, TheFileIsWrittenInThePrettyPrintersLayout) {
    SettingsStore store(fs, path);
    store.SetInt("b", -3);
    // Set after b but expected before it, as the two strings are further down: the file is ordered
    // by key, not by the order of the calls.
    store.SetInt("a", 2147483647);
    store.SetFloat("f", 0.1f);
    store.SetFloat("g", -2.5e-8f);
    store.SetString("quote \"and\" \\ slash", "line\nbreak\ttab \x01");
    // Neither string is valid UTF-8, on which a strict JSON dump throws. The store must still
    // save, and give the same text as DumpJson.
    store.SetString("bad \xff utf-8", "\xc3\x28 too");
    ASSERT_TRUE(store.Save());

    Json expected = Json::object();
    expected["ints"] = {{"a", 2147483647}, {"b", -3}};
    expected["floats"] = {{"f", FloatToJson(0.1f)}, {"g", FloatToJson(-2.5e-8f)}};
    expected["strings"] = Json::object();
    expected["strings"]["bad \xff utf-8"] = "\xc3\x28 too";
    expected["strings"]["quote \"and\" \\ slash"] = "line\nbreak\ttab \x01";
    EXPECT_EQ(ReadRawFile(path), DumpJson(expected, 2) + "\n");

    SettingsStore empty(fs, temp / "data/empty.json");
    empty.SetInt("x", 1);
    // The store ends up without values, but Save still writes a file, with its three sections
    // empty.
    empty.DeleteKey("x");
    ASSERT_TRUE(empty.Save());
    EXPECT_EQ(ReadRawFile(temp / "data/empty.json"), "{\n  \"ints\": {},\n  \"floats\": {},\n  \"strings\": {}\n}\n");
}

TEST_F(SettingsStoreTest, WhenEveryCorruptNameIsTakenNothingIsOverwrittenAndNothingSaved) {
    WriteRawFile(path + ".corrupt", "incident 1");
    // The plain .corrupt name and the numbers 2 to 1000 make 1000 names, all taken, so the 1001st
    // incident has nowhere to go.
    for (int n = 2; n <= 1000; ++n)
        WriteRawFile(path + ".corrupt." + std::to_string(n), "incident " + std::to_string(n));
    WriteRawFile(path, "incident 1001");
    LogCapture log;
    SettingsStore store(fs, path);
    store.SetInt("a", 1);
    // Without a place for the copy, saving would destroy the only trace of the damaged file, so
    // Save gives up before it writes.
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Not saving settings"));
    EXPECT_EQ(ReadRawFile(path), "incident 1001");
    for (int n = 2; n <= 1000; ++n)
        EXPECT_EQ(ReadRawFile(path + ".corrupt." + std::to_string(n)), "incident " + std::to_string(n));
    EXPECT_TRUE(store.dirty()) << "the change waits for a later save";
}

TEST_F(SettingsStoreTest, AFileOfManyBadEntriesLogsAFewAndCountsTheRest) {
    std::string text = "{\"ints\": {\"good\": 1";
    for (int i = 0; i < 1000; ++i)
        text += ", \"bad" + std::to_string(i) + "\": \"x\"";
    text += "}}";
    WriteRawFile(path, text);
    LogCapture log;
    SettingsStore store(fs, path);
    EXPECT_EQ(store.GetInt("good"), 1);
    EXPECT_TRUE(store.damaged());
    // Twenty bad entries get a warning each and one more line sums up the others: 20 + 1 = 21
    // warnings, and 1000 - 20 = 980 entries in the summary.
    EXPECT_LE(log.Count(LogLevel::Warning), 21);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "980 more entries skipped")) << Lines(log);
}

TEST_F(SettingsStoreTest, MalformedEntriesAreSkippedAndTheRestLoads) {
    const std::string original = R"({
        "ints": {"a": 1, "bad": "x", "frac": 2.9, "huge": 1e12, "flag": true},
        "floats": {"f": 1, "g": "no", "a": 3.5},
        "strings": {"s": "ok", "t": 5, "u": null}
    })";
    WriteRawFile(path, original);
    LogCapture log;
    SettingsStore store(fs, path);
    EXPECT_EQ(store.GetInt("a"), 1);
    // A fraction is cut toward zero, so 2.9 loads as 2 and without a warning, whereas 1e12 is
    // beyond an int and is skipped.
    EXPECT_EQ(store.GetInt("frac"), 2);
    EXPECT_EQ(store.GetFloat("f"), 1.0f);
    EXPECT_EQ(store.GetFloat("a", -1.0f), -1.0f); // the int of that name came first
    EXPECT_EQ(store.GetString("s"), "ok");
    for (const char* skipped : {"\"bad\"", "\"huge\"", "\"flag\"", "\"g\"", "\"a\"", "\"t\"", "\"u\""})
        EXPECT_TRUE(log.Contains(LogLevel::Warning, skipped)) << skipped;
    // Three from ints (bad, huge, flag), two from floats (g and the repeated a) and two from
    // strings (t, u).
    EXPECT_EQ(log.Count(LogLevel::Warning), 7);
    for (const char* key : {"bad", "huge", "flag", "g", "t", "u"})
        EXPECT_FALSE(store.HasKey(key)) << key;

    // What was skipped would be lost by the next write, so the original is kept first.
    store.SetInt("new", 1);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(ReadRawFile(path + ".corrupt"), original);
}

TEST_F(SettingsStoreTest, WrongShapedAndUnknownSectionsAreSkippedAlone) {
    // An array and a number stand where objects belong, and bools is a section the store does not
    // know. Each gets its own warning while strings still loads.
    const std::string original = R"({"ints": [1, 2], "floats": 3, "strings": {"s": "ok"}, "bools": {"b": true}})";
    WriteRawFile(path, original);
    LogCapture log;
    SettingsStore store(fs, path);
    EXPECT_EQ(store.GetString("s"), "ok");
    EXPECT_FALSE(store.HasKey("b"));
    for (const char* section : {"\"ints\"", "\"floats\"", "\"bools\""})
        EXPECT_TRUE(log.Contains(LogLevel::Warning, section)) << section;
    store.SetInt("new", 1);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(ReadRawFile(path + ".corrupt"), original);
}

TEST_F(SettingsStoreTest, AFailedSaveKeepsTheOldFileAndTheChanges) {
    SettingsStore store(fs, path);
    store.SetInt("a", 1);
    ASSERT_TRUE(store.Save());
    const std::optional<std::string> saved = ReadRawFile(path);

    store.SetInt("a", 2);
    LogCapture log;
    // The fault is static and not tied to fs, so it is cleared right after the one Save and before
    // any check. Left on, it could also hit later writes.
    FileSystem::SetWriteFaultForTesting(4);
    bool savedDuringFault = store.Save();
    FileSystem::SetWriteFaultForTesting(std::nullopt);
    EXPECT_FALSE(savedDuringFault);
    EXPECT_TRUE(store.dirty());
    EXPECT_EQ(ReadRawFile(path), saved);
    EXPECT_TRUE(log.Contains(LogLevel::Error, path));

    // No value is set again here: the change from the failed attempt is still pending, and the
    // retry writes it.
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(SettingsStore(fs, path).GetInt("a"), 2);
}

TEST_F(SettingsStoreTest, AFailedSaveAfterACorruptLoadLeavesTheCorruptFileWhereItWas) {
    WriteRawFile(path, "{\"ints\": ");
    LogCapture log;
    SettingsStore store(fs, path);
    store.SetInt("a", 1);
    FileSystem::SetWriteFaultForTesting(4);
    const bool savedDuringFault = store.Save();
    FileSystem::SetWriteFaultForTesting(std::nullopt);
    EXPECT_FALSE(savedDuringFault);
    EXPECT_EQ(ReadRawFile(path), "{\"ints\": ") << "a later start must not find no settings at all";
    // The failed attempt leaves no copy behind either, so the retry can go through the whole
    // sequence again and still use the first name.
    EXPECT_FALSE(fs.Exists(path + ".corrupt"));

    ASSERT_TRUE(store.Save());
    EXPECT_EQ(ReadRawFile(path + ".corrupt"), "{\"ints\": ");
    EXPECT_EQ(SettingsStore(fs, path).GetInt("a"), 1);
}

TEST_F(SettingsStoreTest, AFolderInThePlaceOfTheFileIsNeverRemoved) {
    // Writing a file below path turns settings.json itself into a folder, which can be neither
    // read as settings nor replaced by them.
    WriteRawFile(path + "/inside.txt", "keep");
    LogCapture log;
    SettingsStore store(fs, path);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, path));
    store.SetInt("a", 1);
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(ReadRawFile(path + "/inside.txt"), "keep");
}

} // namespace
} // namespace engine
