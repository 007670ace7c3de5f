#pragma once

#include <cstdint>
#include <string>

namespace wobo {

// Short player codes: the time since a fixed moment in tenths of a second plus a random part,
// written in base 36, least significant digit first.
class AlphaNumericCodeGenerator {
public:
    static constexpr const char* Characters = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    static constexpr int CharacterLength = 36;
    // Tenths of a second from the epoch to 2022-09-08 07:19:05 UTC.
    static constexpr int64_t kOffsetTenths = 16'626'215'450;

    // A new code from the engine's clock and its shared random source.
    static std::string GenerateId();
    // The code of seconds since the epoch and a random part in [0, 1,000,000); empty below 1.
    static std::string IdOf(double secondsSinceEpoch, int64_t randomPart);
};

} // namespace wobo
