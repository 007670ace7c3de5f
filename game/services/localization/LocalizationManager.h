#pragma once

#include <string>

namespace wobo {

// Texts by key with an English default. The translation table is not read yet: the manager
// stays not ready and every lookup gives the caller's default, as it does after a bad table.
class LocalizationManager {
public:
    LocalizationManager();

    std::string GetText(const std::string& key, const std::string& defaultText) const;
    bool isReady() const { return isReady_; }

private:
    bool isReady_ = false;
};

} // namespace wobo
