#pragma once

#include <string>
#include <string_view>

namespace engine {

class Random;

struct Guid {
    // 36 characters, lower case, "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx".
    static std::string NewGuid(Random& random);
    static std::string NewGuid();
    static bool IsGuid(std::string_view text);   // the 36-character form
    static bool IsHex32(std::string_view text);  // the 32-digit form asset tables use
};

} // namespace engine
