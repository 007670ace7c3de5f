#include "game/services/localization/LocalizationManager.h"

namespace wobo {

LocalizationManager::LocalizationManager() = default;

std::string LocalizationManager::GetText(const std::string& /*key*/, const std::string& defaultText) const {
    return defaultText;
}

} // namespace wobo
