#pragma once

namespace wobo {

// What the game says about itself in feedback and uploads.
struct AppFacts {
    static constexpr const char* kProductName = "Wobo";
    static constexpr const char* kVersion = "0.17.0";
};

} // namespace wobo
