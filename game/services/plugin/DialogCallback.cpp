/*
 * Routes a tapped button's label to the one handler that is to answer it; with both handlers set,
 * only the text handler runs.
 */
#include "game/services/plugin/DialogCallback.h"

#include "engine/base/Log.h"

#include <algorithm>

namespace wobo {

void DialogCallback::onButtonTapped(const std::string& btn) const {
    engine::Log::Info("Button tapped: " + btn);
    if (strHandler) {
        strHandler(btn);
        return;
    }
    if (!intHandler || buttons.empty())
        return;
    // Labels are the sole identity of a button, so of two buttons both named "OK" either one
    // answers with the first one's position.
    auto found = std::find(buttons.begin(), buttons.end(), btn);
    if (found == buttons.end()) {
        engine::Log::Warning("Button tapped: \"" + btn + "\" is none of the dialog's buttons; no answer");
        return;
    }
    intHandler(static_cast<int>(found - buttons.begin()));
}

} // namespace wobo
