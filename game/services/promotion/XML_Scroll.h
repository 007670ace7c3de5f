#pragma once

#include <string>

namespace wobo {

// One row of the thumbnail list: the picture's address and the store link a tap on it opens.
struct XML_Scroll {
    std::string Imagelink;
    std::string ImageClicklink;

    bool operator==(const XML_Scroll&) const = default;
};

} // namespace wobo
