#pragma once

#include <string>

namespace wobo::PromotionHost {

// An address on the cross-promotion's static file host: the setting "promotion.host" when there is
// one, else the services' host.
std::string Url(const std::string& path);

} // namespace wobo::PromotionHost
