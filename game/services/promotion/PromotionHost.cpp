/*
 * Joins a path to the configured promotion host, or hands it to the services' own Url when that
 * setting is empty.
 */
#include "game/services/promotion/PromotionHost.h"

#include "sdk/ServicesConfig.h"

namespace wobo::PromotionHost {

std::string Url(const std::string& path) {
    const sdk::ServicesConfig& settings = sdk::ServicesConfig::Get();
    std::string host = settings.String("promotion.host", "");
    if (host.empty())
        return settings.Url(path);
    // Trailing slashes go first, so "host//" and "a.png" give "host/a.png".
    while (!host.empty() && host.back() == '/')
        host.pop_back();
    return path.empty() || path.front() == '/' ? host + path : host + "/" + path;
}

} // namespace wobo::PromotionHost
