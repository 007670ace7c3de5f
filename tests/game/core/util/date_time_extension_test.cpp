/*
 * Checks the conversion between calendar fields and Unix seconds in both directions, from numbers
 * and from text. The fields count as they are, without any time zone, so the first test switches
 * the process to a foreign zone to expose a shift. Text that is no whole number quietly gives the
 * fallback, while a number outside the calendar gives the fallback and an error. The last test
 * runs the helper that reads and stores a time in the engine settings.
 */
#include "game/core/util/DateTimeExtension.h"

#include "engine/base/Clock.h"
#include "tests/engine/platform/HeadlessEngine.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

namespace wobo {
namespace {

using engine::DateTime;

// The clock fields are taken as they are: the machine's time zone must not shift them.
class ForeignTimeZone {
public:
    // India is 5 h 30 min ahead of UTC, so a conversion through local time would be off by 19800
    // seconds. The C library takes up the new value on tzset.
    ForeignTimeZone() {
        if (const char* tz = std::getenv("TZ"))
            saved_ = tz;
        setenv("TZ", "Asia/Kolkata", 1);
        tzset();
    }
    ~ForeignTimeZone() {
        if (saved_.empty())
            unsetenv("TZ");
        else
            setenv("TZ", saved_.c_str(), 1);
        tzset();
    }

private:
    std::string saved_;
};

TEST(DateTimeExtensionTest, UnixTimeCountsTheLocalFieldsFrom1970) {
    ForeignTimeZone zone;
    struct Case {
        DateTime date;
        int64_t seconds;
    };
    // The edges are the epoch, the second before it, a leap day's last second and the first value
    // too large for a signed 32-bit integer.
    const Case cases[] = {
        {{1970, 1, 1, 0, 0, 0}, 0},
        {{1969, 12, 31, 23, 59, 59}, -1},
        {{2000, 2, 29, 23, 59, 59}, 951868799},
        {{2026, 1, 1, 12, 0, 0}, 1767268800},
        {{2038, 1, 19, 3, 14, 8}, 2147483648LL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date.ToIsoString());
        EXPECT_EQ(DateTimeExtension::ToUnixTime(c.date), c.seconds);
        EXPECT_EQ(DateTimeExtension::FromUnixTime(c.seconds), c.date);
    }
}

TEST(DateTimeExtensionTest, FromUnixTimeTextTakesWholeNumbersOnly) {
    engine::LogCapture log;
    const DateTime fallback{2001, 2, 3, 4, 5, 6};
    struct Case {
        const char* text;
        DateTime expected;
    };
    // Spaces around the number and a leading sign are accepted; a fraction or trailing letters
    // make the whole text unusable.
    const Case cases[] = {
        {"0", {1970, 1, 1, 0, 0, 0}},
        {"1767268800", {2026, 1, 1, 12, 0, 0}},
        {" -1 ", {1969, 12, 31, 23, 59, 59}},
        {"+60", {1970, 1, 1, 0, 1, 0}},
        {"", fallback},
        {"abc", fallback},
        {"12x", fallback},
        {"1.5", fallback},
        {"-", fallback},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(DateTimeExtension::FromUnixTime(c.text, fallback), c.expected);
    }
    // Not being a number is no error worth a line.
    EXPECT_EQ(log.entries().size(), 0u);
}

TEST(DateTimeExtensionTest, FromUnixTimeTextOutOfRangeIsLoggedAndDefaults) {
    engine::LogCapture log;
    const DateTime fallback{2001, 2, 3, 4, 5, 6};
    // The first has 20 digits and does not fit 64 bits. The others lie one second past the end of
    // year 9999 and one before the start of year 1.
    for (const char* text : {"99999999999999999999", "253402300800", "-62135596801"}) {
        SCOPED_TRACE(text);
        log.Clear();
        EXPECT_EQ(DateTimeExtension::FromUnixTime(text, fallback), fallback);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "out of range"));
    }
    // The calendar's own ends still convert.
    EXPECT_EQ(DateTimeExtension::FromUnixTime("253402300799", fallback), (DateTime{9999, 12, 31, 23, 59, 59}));
}

class DateTimeReadWriteTest : public engine::test::HeadlessEngine {};

TEST_F(DateTimeReadWriteTest, RunReadWriteTestReportsTheLastTimeAndStoresTheCurrentOne) {
    engine::Time::clock().SetNow({2026, 1, 1, 12, 0, 0});
    engine().settings().SetString("UNIX_TIME", "951868799");
    DateTimeExtension::RunReadWriteTest();
    // The old value is reported although the run replaces it, so it has to be read before the new
    // one is stored.
    EXPECT_TRUE(log.Contains("LAST UNIX TIME : 951868799"));
    EXPECT_TRUE(log.Contains("LAST DATETIME : 2000-02-29T23:59:59"));
    EXPECT_TRUE(log.Contains("Current UNIX TIME : 1767268800"));
    EXPECT_EQ(engine().settings().GetString("UNIX_TIME"), "1767268800");
    EXPECT_FALSE(engine().settings().dirty());
}

} // namespace
} // namespace wobo
