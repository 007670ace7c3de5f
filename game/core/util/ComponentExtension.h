#pragma once

#include <string>

namespace engine {
class Component;
}

namespace wobo {

class ComponentExtension {
public:
    // The names of the component's object and its ancestors, root first, joined with ".".
    static std::string GetAnalyticsName(const engine::Component& component);
};

} // namespace wobo
