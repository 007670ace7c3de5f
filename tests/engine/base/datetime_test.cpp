/*
 * Checks DateTime's strict ISO text form, its calendar rules and its conversion to and from
 * seconds since 1970. Parsing accepts one fixed layout of nineteen characters with years 1 to
 * 9999, and reports bad input as an empty optional. Arithmetic goes through whole seconds, which
 * may be negative, so the cases gather around the epoch, leap days and the ends of the year range.
 */
#include "engine/base/DateTime.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

// Returns a value, so the fatal ASSERT macros can't be used here. Bad text is recorded as a
// failure and the test goes on with a default DateTime.
DateTime Parse(const char* text) {
    std::optional<DateTime> t = DateTime::ParseIso(text);
    EXPECT_TRUE(t.has_value()) << text;
    return t.value_or(DateTime{});
}

TEST(DateTimeTest, IsoParseAndFormatRoundTrip) {
    // The texts include both ends of the year range, the second before the epoch, and the day
    // after February in 1900, which was not a leap year.
    const char* texts[] = {"2024-02-29T23:59:59", "1970-01-01T00:00:00", "0001-01-01T00:00:00", "9999-12-31T23:59:59",
                           "1969-12-31T23:59:59", "2000-02-29T12:00:00", "2023-07-04T09:05:01", "1900-03-01T00:00:00"};
    for (const char* text : texts) {
        std::optional<DateTime> t = DateTime::ParseIso(text);
        ASSERT_TRUE(t.has_value()) << text;
        EXPECT_EQ(t->ToIsoString(), text);
    }
    DateTime t = Parse("2023-07-04T09:05:01");
    EXPECT_EQ(t.year, 2023);
    EXPECT_EQ(t.month, 7);
    EXPECT_EQ(t.day, 4);
    EXPECT_EQ(t.hour, 9);
    EXPECT_EQ(t.minute, 5);
    EXPECT_EQ(t.second, 1);
}

TEST(DateTimeTest, FormatZeroPads) {
    // The year is padded to four digits and the other fields to two, which keeps the text readable
    // by ParseIso.
    EXPECT_EQ((DateTime{5, 3, 7, 1, 2, 3}).ToIsoString(), "0005-03-07T01:02:03");
}

TEST(DateTimeTest, ParseRejectsInvalidText) {
    // The first rows break calendar and clock ranges, including a leap second and hour 24. The
    // later ones break the layout: a blank or lower-case t as separator, a trailing Z, missing
    // seconds, and signs or blanks where a digit belongs.
    const char* bad[] = {"2024-02-30T00:00:00", "2023-02-29T00:00:00", "1900-02-29T00:00:00",
                         "2024-04-31T00:00:00", "2024-13-01T00:00:00", "2024-00-10T00:00:00",
                         "2024-01-00T00:00:00", "2024-01-32T00:00:00", "2024-01-01T24:00:00",
                         "2024-01-01T23:60:00", "2024-01-01T23:59:60", "0000-01-01T00:00:00",
                         "2024-01-01 00:00:00", "2024-1-01T00:00:00",  "2024-01-01T00:00:00Z",
                         "2024-01-01T00:00",    "2024/01/01T00:00:00", "",
                         "2024-01-01T-0:00:00", "2024-01-01T00:-1:00", "2024-01-01T+1:00:00",
                         "-024-01-01T00:00:00", "2024-01-01T0a:00:00", "2024-01-01T 1:00:00",
                         "2024-01-01t00:00:00", "abcd-ef-ghTij:kl:mn"};
    for (const char* text : bad)
        EXPECT_FALSE(DateTime::ParseIso(text).has_value()) << '"' << text << '"';
}

TEST(DateTimeTest, IsValidChecksCalendar) {
    EXPECT_TRUE(DateTime::IsValid(2000, 2, 29, 0, 0, 0));
    // Years divisible by 100 are leap years only if 400 divides them too, so 2000 passes and 2100
    // does not.
    EXPECT_FALSE(DateTime::IsValid(2100, 2, 29, 0, 0, 0));
    EXPECT_TRUE(DateTime::IsValid(2024, 12, 31, 23, 59, 59));
    EXPECT_FALSE(DateTime::IsValid(2024, 6, 31, 12, 0, 0));
    // Plain integers can be negative, so the lower bounds need a check of their own.
    EXPECT_FALSE(DateTime::IsValid(2024, 1, 1, -1, 0, 0));
    EXPECT_FALSE(DateTime::IsValid(10000, 1, 1, 0, 0, 0));
}

TEST(DateTimeTest, ToSecondsMatchesKnownInstants) {
    struct Case {
        const char* text;
        int64_t seconds;
    };
    // The value 2147483648 is one more than a signed 32-bit integer holds, so the count has to be
    // 64 bits wide.
    const Case cases[] = {{"1970-01-01T00:00:00", 0},
                          {"1969-12-31T23:59:59", -1},
                          {"2000-03-01T00:00:00", 951868800},
                          {"2038-01-19T03:14:08", 2147483648LL},
                          {"1969-07-20T20:17:40", -14182940},
                          {"0001-01-01T00:00:00", -62135596800LL},
                          {"9999-12-31T23:59:59", 253402300799LL}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Parse(c.text).ToSeconds(), c.seconds);
        EXPECT_EQ(DateTime::FromSeconds(c.seconds).ToIsoString(), c.text);
    }
}

TEST(DateTimeTest, FromSecondsRoundTripsIncludingNegative) {
    // Many values lie one second either side of a minute, day or year boundary. Below zero,
    // division that truncates toward zero would pick the wrong day there.
    const int64_t values[] = {0,         1,        -1,        59,           -59,           86399,
                              86400,     -86400,   -86401,    -86399,       1234567890,    -1234567890,
                              951782400, 31535999, -31536001, 253402300799, -62135596800LL};
    for (int64_t s : values) {
        SCOPED_TRACE(s);
        DateTime t = DateTime::FromSeconds(s);
        // Checking the fields as well catches a result such as a negative hour that would still
        // add up to the right total.
        EXPECT_TRUE(DateTime::IsValid(t.year, t.month, t.day, t.hour, t.minute, t.second)) << t.ToIsoString();
        EXPECT_EQ(t.ToSeconds(), s);
        std::optional<DateTime> back = DateTime::ParseIso(t.ToIsoString());
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(back->ToSeconds(), s);
    }
    EXPECT_EQ(DateTime::FromSeconds(-86400).ToIsoString(), "1969-12-31T00:00:00");
    // -86401 floors to day -2 with 86399 seconds left over, which is 23:59:59 on 30 December.
    EXPECT_EQ(DateTime::FromSeconds(-86401).ToIsoString(), "1969-12-30T23:59:59");
}

TEST(DateTimeTest, AddSecondsCrossesMonthsAndYears) {
    struct Case {
        const char* from;
        double seconds;
        const char* expected;
    };
    // Fractions are floored, not cut toward zero: 1.9 adds one second, while -0.5 goes back a
    // whole second to 23:59:59. The year steps use 365 days for 2023 and 366 for the leap year
    // 2024.
    const Case cases[] = {
        {"2024-01-31T23:59:30", 45, "2024-02-01T00:00:15"},
        {"2023-12-31T23:59:59", 1, "2024-01-01T00:00:00"},
        {"2024-02-28T12:00:00", 86400, "2024-02-29T12:00:00"},
        {"2023-02-28T12:00:00", 86400, "2023-03-01T12:00:00"},
        {"2024-03-01T00:00:00", -1, "2024-02-29T23:59:59"},
        {"2024-01-01T00:00:00", -86400 * 365.0, "2023-01-01T00:00:00"},
        {"2024-01-01T00:00:00", 86400 * 366.0, "2025-01-01T00:00:00"},
        {"2024-06-15T10:00:00", 0, "2024-06-15T10:00:00"},
        {"2024-06-15T10:00:00", 1.9, "2024-06-15T10:00:01"},
        {"2024-01-01T00:00:00", -0.5, "2023-12-31T23:59:59"},
        {"1970-01-01T00:00:00", -1, "1969-12-31T23:59:59"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.from << " + " << c.seconds);
        EXPECT_EQ(Parse(c.from).AddSeconds(c.seconds).ToIsoString(), c.expected);
    }
}

TEST(DateTimeTest, ComparesByInstant) {
    DateTime a = Parse("2024-01-01T00:00:00");
    DateTime b = Parse("2024-01-01T00:00:01");
    EXPECT_LT(a, b);
    EXPECT_GT(b, a);
    // Equality holds for a computed date as well as a parsed one.
    EXPECT_EQ(a.AddSeconds(1), b);
    EXPECT_NE(a, b);
}

} // namespace
} // namespace engine
