/*
 * Converts between calendar dates and counts of seconds, leaving the arithmetic itself to
 * engine::DateTime. The text overload of FromUnixTime filters its input in order (trim, shape
 * check, parse, range check) before handing the number to the integer overload, which checks
 * nothing itself. RunReadWriteTest runs both directions through the settings store, reading the
 * stored text before it overwrites it with the current time.
 */
#include "game/core/util/DateTimeExtension.h"

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Strings.h"
#include "engine/platform/Engine.h"

#include <cctype>
#include <charconv>
#include <string>

namespace wobo {

namespace {
constexpr engine::DateTime kEarliest{1, 1, 1, 0, 0, 0};
constexpr engine::DateTime kLatest{9999, 12, 31, 23, 59, 59};

// Digits with an optional sign, and nothing else. A run of digits too long for 64 bits is a
// number all the same, only out of range.
bool LooksLikeInteger(std::string_view text) {
    // One sign at most is dropped: "+-5" still fails on its second sign, and a lone "-" becomes
    // empty and is rejected below.
    if (!text.empty() && (text.front() == '+' || text.front() == '-'))
        text.remove_prefix(1);
    if (text.empty())
        return false;
    for (char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    return true;
}
} // namespace

int64_t DateTimeExtension::ToUnixTime(const engine::DateTime& date) {
    return date.ToSeconds();
}

engine::DateTime DateTimeExtension::FromUnixTime(int64_t seconds) {
    return engine::DateTime::FromSeconds(seconds);
}

engine::DateTime DateTimeExtension::FromUnixTime(std::string_view text, const engine::DateTime& fallback) {
    std::string_view number = engine::TrimSpace(text);
    if (!LooksLikeInteger(number))
        return fallback;
    // std::from_chars takes a leading minus but no plus, so "+90" has to become "90" first.
    if (number.front() == '+')
        number.remove_prefix(1);
    int64_t seconds = 0;
    auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), seconds);
    // On overflow from_chars leaves seconds at 0, which would pass the range test as a valid date,
    // so the error code has to be tested as well.
    if (error != std::errc() || end != number.data() + number.size() || seconds < kEarliest.ToSeconds() ||
        seconds > kLatest.ToSeconds()) {
        engine::Log::Error("FromUnixTime: " + std::string(number) +
                           " s is out of range for a date (years 1 to 9999); using the default");
        return fallback;
    }
    return FromUnixTime(seconds);
}

void DateTimeExtension::RunReadWriteTest() {
    engine::Engine* engine = engine::Engine::Current();
    if (!engine) {
        engine::Log::Error("DateTimeExtension.RunReadWriteTest with no engine running");
        return;
    }
    engine::SettingsStore& settings = engine->settings();
    const std::string last = settings.GetString(kUnixTimeKey, "0");
    engine::Log::Info("LAST UNIX TIME : " + last);
    // A missing key reads as "0" and unreadable text falls back to second 0, so both log the same
    // date; the raw text logged above tells them apart.
    engine::Log::Info("LAST DATETIME : " + FromUnixTime(last, FromUnixTime(0)).ToIsoString());
    const std::string now = std::to_string(ToUnixTime(engine::Time::Now()));
    settings.SetString(kUnixTimeKey, now);
    engine::Log::Info("Current UNIX TIME : " + now);
    settings.Save();
}

} // namespace wobo
