#pragma once

#include "engine/base/DateTime.h"

#include <cstdint>
#include <string_view>

namespace wobo {

// Unix time on the local clock fields as they are: no time-zone conversion either way.
class DateTimeExtension {
public:
    static int64_t ToUnixTime(const engine::DateTime& date);
    static engine::DateTime FromUnixTime(int64_t seconds);
    // fallback for a text that is no whole number (silently); a number outside the calendar
    // (years 1 to 9999) or outside 64 bits is logged and gives fallback too.
    static engine::DateTime FromUnixTime(std::string_view text, const engine::DateTime& fallback);
    // Diagnostic: logs the Unix time stored under "UNIX_TIME" and stores the current one.
    static void RunReadWriteTest();

    static constexpr const char* kUnixTimeKey = "UNIX_TIME";
};

} // namespace wobo
