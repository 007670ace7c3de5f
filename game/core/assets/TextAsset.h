#pragma once

#include <string>

namespace wobo {

// A file of the bundles taken as text, such as the translation table.
struct TextAsset {
    // The file name without its extensions.
    std::string name;
    std::string text;
};

} // namespace wobo
