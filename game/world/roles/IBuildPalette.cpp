#include "game/world/roles/IBuildPalette.h"

namespace wobo {

namespace {
// Set once when build mode registers its types; the same for every engine of the process.
IBuildPalette::Finder finder = nullptr;
} // namespace

IBuildPalette* IBuildPalette::Of(const IEntity& entity) {
    return finder ? finder(entity) : nullptr;
}

void IBuildPalette::SetFinder(Finder installed) {
    finder = installed;
}

} // namespace wobo
