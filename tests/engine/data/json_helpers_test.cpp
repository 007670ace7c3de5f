/*
 * Tests the JSON helpers: parsing with bounds on depth and size, reading vectors, colors and typed
 * members, and writing values back as text. Readers come in two forms, one giving nullopt and one
 * giving the caller's fallback when a value is absent or of the wrong kind. Many tests walk a
 * table of texts with expected results, while others send seeded random values through text and
 * back. The parser is also compared with the JSON library's own reader on generated documents with
 * repeated keys.
 */
#include "engine/data/JsonHelpers.h"

#include "engine/base/Random.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <optional>
#include <set>
#include <string>

namespace engine {
namespace {

// Uses EXPECT because ASSERT returns without a value and so cannot stand in a function that
// returns one. After a parse failure the test is marked as failed and goes on with a null node.
Json Parsed(const std::string& text) {
    std::optional<Json> node = ParseJson(text);
    EXPECT_TRUE(node.has_value()) << text;
    return node.value_or(Json());
}

TEST(JsonHelpersTest, Vector2ReadsExactlyTwoNumbersOfAnyKind) {
    struct Case {
        const char* text;
        std::optional<Vector2> expected;
    };
    // 4000000000 does not fit an int but is an exact float, 15,625,000 times 256. 1e300 is a
    // finite double that overflows float, so the whole vector is refused and not read as infinity.
    const Case cases[] = {
        {"[1, 2]", Vector2{1, 2}},
        {"[1.5, -2.25]", Vector2{1.5f, -2.25f}},
        {"[0, 3e2]", Vector2{0, 300}},
        {"[-0.0, 4000000000]", Vector2{0, 4e9f}},
        {"[]", std::nullopt},
        {"[1]", std::nullopt},
        {"[1, 2, 3]", std::nullopt},
        {"[1, \"2\"]", std::nullopt},
        {"[true, 1]", std::nullopt},
        {"[null, 1]", std::nullopt},
        {"[[1], 2]", std::nullopt},
        {"[1e300, 0]", std::nullopt}, // no finite float
        {"{\"x\": 1, \"y\": 2}", std::nullopt},
        {"\"1,2\"", std::nullopt},
        {"null", std::nullopt},
    };
    for (const Case& c : cases) {
        Json node = Parsed(c.text);
        EXPECT_EQ(Vector2FromJson(node), c.expected) << c.text;
        // No row expects 9, 9, so getting it can only mean that the fallback was used.
        EXPECT_EQ(Vector2FromJson(node, Vector2{9, 9}), c.expected.value_or(Vector2{9, 9})) << c.text;
    }
}

TEST(JsonHelpersTest, Vector3AndQuaternionWantTheirOwnLength) {
    EXPECT_EQ(Vector3FromJson(Parsed("[1, 2, 3]")), (Vector3{1, 2, 3}));
    EXPECT_EQ(Vector3FromJson(Parsed("[1, 2]")), std::nullopt);
    EXPECT_EQ(Vector3FromJson(Parsed("[1, 2, 3, 4]")), std::nullopt);
    EXPECT_EQ(Vector3FromJson(Parsed("[1, 2, \"z\"]")), std::nullopt);
    EXPECT_EQ(QuaternionFromJson(Parsed("[0, 0, 0, 1]")), Quaternion::identity());
    EXPECT_EQ(QuaternionFromJson(Parsed("[0, 0, 0.5, 0.75]")), (Quaternion{0, 0, 0.5f, 0.75f}));
    EXPECT_EQ(QuaternionFromJson(Parsed("[0, 0, 1]")), std::nullopt);
    EXPECT_EQ(QuaternionFromJson(Parsed("[0, 0, 0, false]")), std::nullopt);
}

TEST(JsonHelpersTest, KeyedVectorsFallBackWhenAbsentOrMalformed) {
    Json node = Parsed(R"({"pos": [1, 2, 3], "bad": [1, "x", 3], "rot": [0, 0, 0.5, 0.5]})");
    EXPECT_EQ(GetVector3(node, "pos", Vector3::one()), (Vector3{1, 2, 3}));
    // One bad element rejects the vector as a whole; the good 1 and 3 are not mixed with parts of
    // the fallback.
    EXPECT_EQ(GetVector3(node, "bad", Vector3::one()), Vector3::one());
    EXPECT_EQ(GetVector3(node, "missing", Vector3::one()), Vector3::one());
    EXPECT_EQ(GetVector2(node, "pos", Vector2::zero()), Vector2::zero());
    EXPECT_EQ(GetQuaternion(node, "rot", Quaternion::identity()), (Quaternion{0, 0, 0.5f, 0.5f}));
    EXPECT_EQ(GetQuaternion(Parsed("[1, 2]"), "rot", Quaternion::identity()), Quaternion::identity());
}

TEST(JsonHelpersTest, WritesShortestFloatTextAndReadsItBackExactly) {
    // The digits are the fewest that still name the float. Widened to double first, 0.1f would
    // come out as 0.10000000149011612.
    EXPECT_EQ(DumpJson(ToJson(Vector2{0.1f, -2.5f})), "[0.1,-2.5]");
    EXPECT_EQ(DumpJson(ToJson(Vector3{1, 0.3f, 100})), "[1.0,0.3,100.0]");
    EXPECT_EQ(DumpJson(ToJson(Quaternion{0, 0, 0.70710677f, 0.70710677f})), "[0.0,0.0,0.70710677,0.70710677]");
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // JSON has no NaN or infinity, so these are written as 0.0. The loop below swaps them for 1.0
    // because they could not come back equal.
    EXPECT_EQ(DumpJson(ToJson(Vector3{nan, inf, -inf})), "[0.0,0.0,0.0]");

    // Every value must survive text and back bit for bit, not just approximately.
    Random random(7);
    for (int i = 0; i < 2000; ++i) {
        // Raw bit patterns spread over the whole range of exponents, which an even draw between
        // two limits would hardly do.
        float anyBits = std::bit_cast<float>(random.NextUInt());
        Vector3 v{std::isfinite(anyBits) ? anyBits : 1.0f, random.Range(-1.0f, 1.0f), random.Range(-1e-3f, 1e-3f)};
        std::optional<Vector3> back = Vector3FromJson(Parsed(DumpJson(ToJson(v))));
        ASSERT_EQ(back, v) << DumpJson(ToJson(v));
    }
}

TEST(JsonHelpersTest, TypedGettersReadNumbersOnlyAndFallBackOtherwise) {
    Json node = Parsed(R"({"i": 3, "f": 3.7, "neg": -3.7, "whole": 3.0, "huge": 4000000000, "big": 1e20,
                          "s": "7", "b": true, "n": null, "arr": [1]})");
    struct IntCase {
        const char* key;
        int expected;
    };
    // Fractions are cut toward zero, so -3.7 gives -3 where rounding down would give -4. Past
    // 2147483647 the answer is the fallback, not a wrapped or clamped number. A bool or a numeric
    // string does not count as a number.
    const IntCase ints[] = {{"i", 3},  {"f", 3},  {"neg", -3}, {"whole", 3}, {"huge", -1},   {"big", -1},
                            {"s", -1}, {"b", -1}, {"n", -1},   {"arr", -1},  {"missing", -1}};
    for (const IntCase& c : ints)
        EXPECT_EQ(GetInt(node, c.key, -1), c.expected) << c.key;

    EXPECT_FLOAT_EQ(GetFloat(node, "i", -1), 3.0f);
    EXPECT_FLOAT_EQ(GetFloat(node, "f", -1), 3.7f);
    EXPECT_FLOAT_EQ(GetFloat(node, "huge", -1), 4e9f);
    EXPECT_EQ(GetFloat(node, "s", -1), -1);
    EXPECT_EQ(GetFloat(node, "b", -1), -1);
    EXPECT_EQ(GetFloat(node, "n"), std::nullopt);

    EXPECT_EQ(GetBool(node, "b", false), true);
    // The number 3 is not taken as true: a conversion would give true here, the fallback gives
    // false.
    EXPECT_EQ(GetBool(node, "i", false), false);
    EXPECT_EQ(GetBool(node, "s"), std::nullopt);

    EXPECT_EQ(GetString(node, "s", "d"), "7");
    EXPECT_EQ(GetString(node, "i", "d"), "d");
    EXPECT_EQ(GetString(node, "n"), std::nullopt);
    EXPECT_EQ(GetString(node, "missing"), std::nullopt);
}

TEST(JsonHelpersTest, GettersOnANonObjectGiveTheFallback) {
    // The key "0" could pass for an index into the array text; it must be looked up as a member
    // name and find nothing.
    for (const char* text : {"[1, 2]", "3", "\"s\"", "null"}) {
        Json node = Parsed(text);
        EXPECT_EQ(GetInt(node, "0", 5), 5) << text;
        EXPECT_EQ(GetString(node, "0", "d"), "d") << text;
        EXPECT_EQ(FindMember(node, "0"), nullptr) << text;
    }
}

TEST(JsonHelpersTest, ColorRecordRoundTripsWithItsKeysInOrder) {
    const Color color{1.0f, 0.5f, 0.1f, 0.0f};
    // The text is compared as a whole, so a change in key order fails here, although reading takes
    // the keys in any order.
    EXPECT_EQ(ColorToRecordString(color), R"({"r":1.0,"g":0.5,"b":0.1,"a":0.0})");
    EXPECT_EQ(ColorFromRecordString(ColorToRecordString(color)), color);
    EXPECT_EQ(ColorFromRecord(ColorToRecord(color)), color);

    Random random(3);
    for (int i = 0; i < 500; ++i) {
        Color c{random.Value(), random.Value(), random.Value(), random.Value()};
        ASSERT_EQ(ColorFromRecordString(ColorToRecordString(c)), c) << ColorToRecordString(c);
    }
}

TEST(JsonHelpersTest, ColorRecordTextAcceptsIntegersAndRejectsEverythingElse) {
    EXPECT_EQ(ColorFromRecordString(R"({"r": 1, "g": 0, "b": 0, "a": 1})"), Color::red());
    EXPECT_EQ(ColorFromRecordString(R"({"a": 1, "b": 1, "g": 0, "r": 0})"), Color::blue());
    // All four keys must be present and hold numbers. The last text lacks its closing brace, so it
    // is not JSON at all.
    for (const char* text : {"", "not json", "FF0000FF", "[1, 0, 0, 1]", R"({"r": 1, "g": 0, "b": 0})",
                             R"({"r": "1", "g": 0, "b": 0, "a": 1})", R"({"r": 1, "g": 0, "b": 0, "a": null})",
                             R"({"r": 1, "g": 0, "b": 0, "a": 1)"}) {
        EXPECT_EQ(ColorFromRecordString(text), std::nullopt) << text;
    }
}

TEST(JsonHelpersTest, ParseReportsErrorsWithoutThrowing) {
    for (const char* text : {"", "{", "[1, 2", "{\"a\": }", "nul", "{\"a\": 1} trailing", "\"\xff\xfe\""}) {
        std::string error;
        EXPECT_EQ(ParseJson(text, &error), std::nullopt) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
    EXPECT_EQ(ParseJson("\xEF\xBB\xBF{\"a\": 1}").value_or(Json())["a"], 1);
}

TEST(JsonHelpersTest, DumpKeepsInsertionOrderAndSurvivesBadUtf8) {
    Json node = Json::object();
    node["zebra"] = 1;
    node["apple"] = 2;
    EXPECT_EQ(DumpJson(node), R"({"zebra":1,"apple":2})");
    EXPECT_EQ(DumpJson(node, 2), "{\n  \"zebra\": 1,\n  \"apple\": 2\n}");
    // The library's own dump throws on invalid UTF-8 by default, so DumpJson has to deal with the
    // stray byte.
    Json bad = std::string("ok\xff");
    EXPECT_NO_THROW(EXPECT_FALSE(DumpJson(bad).empty()));
}

// Objects of many keys are read through an index rather than the ordered object's walk; what comes out
// must be what the library's own reader gives: keys in file order, a key met twice in its first place
// with its last value, on both sides of where the index takes over and in nested objects.
TEST(JsonHelpersTest, ManyKeysReadAsTheLibraryReadsThemInOrderWithRepeatsInTheirFirstPlace) {
    Random random(28);
    size_t repeats = 0;
    // A lambda cannot name itself, so it is passed in as self to recurse. Each call has its own
    // set of seen names, since a key repeats only within one object, while repeats adds up over
    // the whole document.
    const auto object = [&](int keys, int depth, const auto& self) -> std::string {
        std::set<int> seen;
        std::string text = "{";
        for (int i = 0; i < keys; ++i) {
            // Often a key seen before: early ones, recent ones, and the very first.
            const int name = random.Range(0, 4) == 0 ? random.Range(0, i + 1) : i;
            repeats += seen.insert(name).second ? 0 : 1;
            text += std::string(i ? "," : "") + "\"k" + std::to_string(name) + "\":";
            if (depth > 0 && random.Range(0, 50) == 0)
                text += self(random.Range(0, 40), depth - 1, self);
            else if (depth > 0 && random.Range(0, 50) == 0)
                text += "[" + self(random.Range(0, 40), depth - 1, self) + ",1]";
            else
                text += std::to_string(i);
        }
        return text + "}";
    };
    for (int keys : {0, 1, 15, 16, 17, 40, 3000}) {
        SCOPED_TRACE(keys);
        repeats = 0;
        const std::string text = object(keys, 2, object);
        size_t counted = 0;
        const std::optional<Json> read = ParseJson(text, nullptr, {}, &counted);
        ASSERT_TRUE(read.has_value());
        const Json expected = Json::parse(text);
        EXPECT_EQ(*read, expected);
        EXPECT_EQ(DumpJson(*read), DumpJson(expected)) << "the same keys in the same order";
        EXPECT_EQ(counted, repeats);
        // The sorted reader is compared with the library's default type, whose objects order keys
        // by name. It reuses counted, which must be set anew and not added to.
        EXPECT_EQ(*ParseJsonSorted(text, nullptr, {}, &counted), nlohmann::json::parse(text));
        EXPECT_EQ(counted, repeats);
    }
    const Json repeated = Parsed(R"({"b": 1, "a": 2, "b": {"c": 3}})");
    EXPECT_EQ(DumpJson(repeated), R"({"b":{"c":3},"a":2})");
}

TEST(JsonHelpersTest, ParseRefusesDocumentsPastTheDepthAndSizeBounds) {
    const auto nested = [](size_t depth, char open, char close) {
        return std::string(depth, open) + std::string(depth, close);
    };
    std::string error;
    // The depth bound is inclusive: 256 open brackets pass, 257 do not.
    EXPECT_TRUE(ParseJson(nested(256, '[', ']'), &error)) << error;
    EXPECT_FALSE(ParseJson(nested(257, '[', ']'), &error));
    EXPECT_NE(error.find("deeper than 256"), std::string::npos) << error;

    // Far past any stack: refused while it is read, never built.
    std::string deep;
    for (int i = 0; i < 100000; ++i)
        deep += "{\"a\":";
    deep += "1" + std::string(100000, '}');
    EXPECT_FALSE(ParseJson(deep, &error));

    // Siblings do not add up to depth.
    std::string wide = "[";
    // In all 2001 brackets open, but no more than three at once; a count that did not go down on
    // closing would pass 256.
    for (int i = 0; i < 1000; ++i)
        wide += std::string(i ? "," : "") + "[[1]]";
    wide += "]";
    EXPECT_TRUE(ParseJson(wide));

    // The text is nine bytes long, one over the bound.
    EXPECT_FALSE(ParseJson("[1, 2, 3]", &error, {.maxDepth = 256, .maxBytes = 8}));
    EXPECT_NE(error.find("larger than 8 bytes"), std::string::npos) << error;
    EXPECT_FALSE(ParseJson("{\"a\": ", &error));
    EXPECT_FALSE(error.empty());
}

TEST(JsonHelpersTest, AKeyGivenAgainKeepsItsLastValueAndIsCounted) {
    struct Case {
        const char* text;
        size_t repeated;
    };
    // The second text counts 2 for c, 1 for d and 1 for the outer a. The same name in sibling or
    // nested objects is no repeat.
    const Case cases[] = {
        {R"({"items":[1,2],"items":[]})", 1},
        {R"({"a":1,"b":{"c":1,"c":2,"c":3},"a":{"d":1,"d":2}})", 4},
        {R"([{"a":1},{"a":2},{"b":{"a":3}}])", 0},
        {R"({"a":{"a":{"a":1}}})", 0},
        {R"({})", 0},
        {R"([1,"a"])", 0},
    };
    for (const Case& c : cases) {
        // Starts at a wrong value, so a parser that leaves the count untouched when nothing
        // repeats is caught.
        size_t repeated = 99;
        std::optional<Json> document = ParseJson(c.text, nullptr, {}, &repeated);
        ASSERT_TRUE(document) << c.text;
        EXPECT_EQ(repeated, c.repeated) << c.text;
        EXPECT_EQ(*document, *ParseJson(c.text)) << c.text;
        std::optional<nlohmann::json> sorted = ParseJsonSorted(c.text, nullptr, {}, &repeated);
        ASSERT_TRUE(sorted) << c.text;
        EXPECT_EQ(repeated, c.repeated) << c.text;
    }
    size_t repeated = 0;
    const std::optional<Json> items = ParseJson(R"({"items":[1,2],"items":[]})", nullptr, {}, &repeated);
    // The later, empty array replaces the earlier one; the two are not merged.
    EXPECT_TRUE(items->at("items").empty());
    // Counting keeps the bounds.
    std::string error;
    EXPECT_FALSE(ParseJson(std::string(300, '[') + std::string(300, ']'), &error, {}, &repeated));
    EXPECT_NE(error.find("deeper than 256"), std::string::npos) << error;
    // The text is cut off after a key was given again, and the parse still fails.
    EXPECT_FALSE(ParseJson(R"({"a":1,"a":)", &error, {}, &repeated));
}

} // namespace
} // namespace engine
