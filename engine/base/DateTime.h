#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A local calendar date and time, to the second. Kept as fields (no time zone):
// the game stores local clock fields as they are.
struct DateTime {
    int year = 2000;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;

    // Seconds since 1970-01-01T00:00:00 of the same (local) fields.
    int64_t ToSeconds() const;
    static DateTime FromSeconds(int64_t seconds);
    DateTime AddSeconds(double seconds) const;

    // "YYYY-MM-DDTHH:MM:SS"
    std::string ToIsoString() const;
    static std::optional<DateTime> ParseIso(std::string_view text);
    static bool IsValid(int year, int month, int day, int hour, int minute, int second);

    auto operator<=>(const DateTime& o) const { return ToSeconds() <=> o.ToSeconds(); }
    bool operator==(const DateTime& o) const { return ToSeconds() == o.ToSeconds(); }
};

} // namespace engine
