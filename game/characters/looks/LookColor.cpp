/*
 * Turns the hex text of a saved look into an engine colour and back. Parsing checks the length
 * first, then each digit, and gives nothing at the first bad one.
 */
#include "game/characters/looks/LookColor.h"

#include <cctype>

namespace wobo {

namespace {
int Digit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower >= 'a' && lower <= 'f')
        return lower - 'a' + 10;
    return -1;
}
} // namespace

std::optional<engine::Color> ParseLookColor(std::string_view text) {
    const size_t n = text.size();
    if (n != 3 && n != 4 && n != 6 && n != 8)
        return std::nullopt;
    // Alpha keeps this 1 when the text has only three channels, so RGB and RRGGBB are opaque.
    float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    const bool shortForm = n <= 4;
    const size_t count = shortForm ? n : n / 2;
    for (size_t i = 0; i < count; ++i) {
        int value = 0;
        if (shortForm) {
            const int d = Digit(text[i]);
            if (d < 0)
                return std::nullopt;
            // One digit stands for itself doubled: "8" gives 8 * 17 = 136, the same as "88".
            value = d * 17;
        } else {
            const int hi = Digit(text[2 * i]);
            const int lo = Digit(text[2 * i + 1]);
            if (hi < 0 || lo < 0)
                return std::nullopt;
            value = hi * 16 + lo;
        }
        channels[i] = static_cast<float>(value) / 255.0f;
    }
    return engine::Color(channels[0], channels[1], channels[2], channels[3]);
}

std::string LookColorText(engine::Color color) {
    return engine::Color::ToHtmlStringRGBA(color);
}

} // namespace wobo
