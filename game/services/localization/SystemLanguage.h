#pragma once

#include <string>

namespace wobo {

// The device's language as the English name platforms give it ("English", "French"), read from the
// POSIX locale variables. "Unknown" for a language the list does not know.
class SystemLanguage {
public:
    static constexpr const char* kUnknown = "Unknown";

    static std::string Get();
    // "fr_FR.UTF-8" -> "French"; "C", "POSIX" and "" -> "English".
    static std::string FromLocale(const std::string& locale);
};

} // namespace wobo
