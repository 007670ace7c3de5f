/*
 * Builds random identifiers in the 8-4-4-4-12 layout and checks text for that layout or for 32
 * bare hex digits. The checks look at shape alone: upper case passes, and the fixed digits are not
 * tested.
 */
#include "engine/base/Guid.h"

#include "engine/base/Random.h"

#include <cctype>

namespace engine {

std::string Guid::NewGuid(Random& random) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(36);
    for (int i = 0; i < 32; ++i) {
        // i counts digits, not characters, so these dashes land at positions 8, 13, 18 and 23.
        if (i == 8 || i == 12 || i == 16 || i == 20)
            out.push_back('-');
        // Digit 12 uses up a draw although 4 replaces it; digit 16 becomes 8, 9, a or b.
        int digit = static_cast<int>(random.NextUInt() & 15u);
        if (i == 12)
            digit = 4;
        else if (i == 16)
            digit = 8 | (digit & 3);
        out.push_back(kHex[digit]);
    }
    return out;
}

std::string Guid::NewGuid() { return NewGuid(Random::Shared()); }

bool Guid::IsGuid(std::string_view text) {
    if (text.size() != 36)
        return false;
    for (size_t i = 0; i < text.size(); ++i) {
        bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? text[i] != '-' : !std::isxdigit(static_cast<unsigned char>(text[i])))
            return false;
    }
    return true;
}

bool Guid::IsHex32(std::string_view text) {
    if (text.size() != 32)
        return false;
    for (char c : text)
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return false;
    return true;
}

} // namespace engine
