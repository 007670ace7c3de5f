#include "game/core/game/BackChain.h"

#include <array>
#include <cstddef>

namespace wobo {

namespace {
// Installed once per run by stateless owners, so it outlives the engines of a test process.
std::array<BackChain::Handler, static_cast<std::size_t>(BackStep::Count)>& Steps() {
    static std::array<BackChain::Handler, static_cast<std::size_t>(BackStep::Count)> steps;
    return steps;
}
} // namespace

void BackChain::Install(BackStep step, Handler handler) {
    Steps()[static_cast<std::size_t>(step)] = std::move(handler);
}

bool BackChain::Take() {
    for (const Handler& step : Steps())
        if (step && step())
            return true;
    return false;
}

} // namespace wobo
