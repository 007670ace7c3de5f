/*
 * Builds short player codes from the clock and a random number; GenerateId gathers the two inputs
 * and IdOf does the arithmetic, so equal inputs give equal codes.
 */
#include "game/services/feedback/AlphaNumericCodeGenerator.h"

#include "engine/base/Clock.h"
#include "engine/base/Random.h"

#include <cmath>

namespace wobo {

std::string AlphaNumericCodeGenerator::GenerateId() {
    const double seconds = static_cast<double>(engine::Time::Now().ToSeconds());
    return IdOf(seconds, engine::Random::Shared().Range(0, 1'000'000));
}

std::string AlphaNumericCodeGenerator::IdOf(double secondsSinceEpoch, int64_t randomPart) {
    // Halves to even, as the rounding the codes were first made with.
    const auto tenths = static_cast<int64_t>(std::nearbyint(secondsSinceEpoch * 10.0));
    int64_t n = tenths + randomPart - kOffsetTenths;
    if (n < 1)
        return {};
    std::string code;
    // Takes the lowest digit first and never reverses: n = 46 gives 46 % 36 = 10, "A", then 1, so
    // the code is "A1".
    while (n > 0) {
        code += Characters[n % CharacterLength];
        n /= CharacterLength;
    }
    return code;
}

} // namespace wobo
