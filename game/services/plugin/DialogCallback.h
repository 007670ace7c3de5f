#pragma once

#include <functional>
#include <string>
#include <vector>

namespace wobo {

// What the companion library calls back with the tapped button's label: either a text handler,
// or an index handler with the labels of the dialog's buttons.
class DialogCallback {
public:
    std::function<void(int)> intHandler;
    std::function<void(const std::string&)> strHandler;
    // The button labels alone (not the title or the message), in order.
    std::vector<std::string> buttons;

    // The text handler gets btn; the index handler gets the position of the first button with that
    // label. A label that is no button is logged and answers nothing.
    void onButtonTapped(const std::string& btn) const;
};

} // namespace wobo
