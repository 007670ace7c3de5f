#pragma once

#include <functional>

namespace wobo {

// Who may take the back key, in the order they are asked: the first that takes it wins. What lies
// on top comes first: the dialogs, the promotion card, the overlay screens, the photo preview; then
// the tutorial and a running scene change, which swallow it; then the town map's edit mode and the
// room. When none takes it, the game manager steps back in its history.
enum class BackStep {
    Dialogs,
    PromotionCard,
    Screens,
    Photo,
    Tutorial,
    Loading,
    TownEditMode,
    Room,
    Count,
};

class BackChain {
public:
    // True when the step took the back key.
    using Handler = std::function<bool()>;

    // A step's owner installs it at start-up; installing again replaces it.
    static void Install(BackStep step, Handler handler);
    // Asks the installed steps in order; true when one took the back key.
    static bool Take();
};

} // namespace wobo
