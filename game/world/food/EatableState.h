#pragma once

namespace wobo {

// How far a food has cooked; it only goes up.
struct EatableState {
    static constexpr int Raw = 1;
    static constexpr int Cooking = 2;
    static constexpr int Cooked = 3;
    static constexpr int Burned = 4;
};

} // namespace wobo
