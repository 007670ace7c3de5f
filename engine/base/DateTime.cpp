/*
 * Converts between calendar fields and a count of seconds by way of a day number counted from
 * 1970-01-01, so that arithmetic works on one integer. ToSeconds and FromSeconds are inverses for
 * valid fields, and AddSeconds goes through both. ParseIso reads the layout that ToIsoString
 * writes and checks the ranges before it returns a value.
 */
#include "engine/base/DateTime.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace engine {

namespace {
// Days from 1970-01-01 of a proleptic Gregorian date (Howard Hinnant's algorithm).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // January and February count as months 10 and 11 of the year before, which puts the leap day
    // at the very end of a year that starts in March. For 1970-01-01 this gives y = 1969, era 4,
    // yoe 369, doy 306 and doe 135080, and the sum below comes to 0.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void CivilFromDays(int64_t z, int& y, int& m, int& d) {
    z += 719468;
    // Integer division truncates toward zero, so the offset of 146096 is what makes days before
    // the era start round down.
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t yy = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yy + (m <= 2));
}

int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

bool ParseInt(std::string_view text, int& out) {
    // from_chars would take a sign, letting "-0" through as a field.
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    // An empty field gets this far and fails here, as does a number too large for int.
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc{} && p == text.data() + text.size();
}
} // namespace

int64_t DateTime::ToSeconds() const {
    int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    return days * 86400 + hour * 3600 + minute * 60 + second;
}

DateTime DateTime::FromSeconds(int64_t seconds) {
    // Rounds down for negative counts so that rest stays within 0 to 86399: -1 gives day -1 and
    // rest 86399, which is 1969-12-31 23:59:59.
    int64_t days = seconds >= 0 ? seconds / 86400 : -((-seconds + 86399) / 86400);
    int64_t rest = seconds - days * 86400;
    DateTime t;
    CivilFromDays(days, t.year, t.month, t.day);
    t.hour = static_cast<int>(rest / 3600);
    t.minute = static_cast<int>((rest % 3600) / 60);
    t.second = static_cast<int>(rest % 60);
    return t;
}

DateTime DateTime::AddSeconds(double seconds) const {
    // Fractions round down, so 0.9 adds nothing and -0.5 steps back a whole second.
    return FromSeconds(ToSeconds() + static_cast<int64_t>(std::floor(seconds)));
}

std::string DateTime::ToIsoString() const {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", year, month, day, hour, minute, second);
    return buf;
}

bool DateTime::IsValid(int y, int mo, int d, int h, int mi, int s) {
    // The month test must come before DaysInMonth, which indexes a twelve-entry table with month -
    // 1.
    return y >= 1 && y <= 9999 && mo >= 1 && mo <= 12 && d >= 1 && d <= DaysInMonth(y, mo) && h >= 0 && h < 24 &&
           mi >= 0 && mi < 60 && s >= 0 && s < 60;
}

std::optional<DateTime> DateTime::ParseIso(std::string_view text) {
    // The length test comes first because the indexing after it is unchecked.
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
        text[16] != ':')
        return std::nullopt;
    DateTime t;
    if (!ParseInt(text.substr(0, 4), t.year) || !ParseInt(text.substr(5, 2), t.month) ||
        !ParseInt(text.substr(8, 2), t.day) || !ParseInt(text.substr(11, 2), t.hour) ||
        !ParseInt(text.substr(14, 2), t.minute) || !ParseInt(text.substr(17, 2), t.second))
        return std::nullopt;
    if (!IsValid(t.year, t.month, t.day, t.hour, t.minute, t.second))
        return std::nullopt;
    return t;
}

} // namespace engine
