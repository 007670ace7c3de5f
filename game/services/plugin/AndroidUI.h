#pragma once

#include <functional>
#include <string>
#include <vector>

namespace wobo {

// The calls into the native companion library, here its stand-in of the same contract.
class AndroidUI {
public:
    // strings: the title, the message, then one or more button labels. The handler gets the
    // tapped button's position among the labels, on the main thread.
    void showDialog(const std::vector<std::string>& strings, std::function<void(int)> handler);
    // There is no e-mail composer on this platform: logged only.
    void sendEmail(const std::string& body, const std::string& subject, const std::string& sendTo);
};

} // namespace wobo
