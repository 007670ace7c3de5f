/*
 * Builds a dotted hierarchy path for a component by walking up its parents.
 */
#include "game/core/util/ComponentExtension.h"

#include "engine/object/GameObject.h"

#include <vector>

namespace wobo {

std::string ComponentExtension::GetAnalyticsName(const engine::Component& component) {
    std::vector<const std::string*> names;
    for (const engine::Transform* t = component.transform(); t; t = t->parent())
        names.push_back(&t->gameObject()->name());
    std::string out;
    // Names were gathered leaf first (Button, Panel, Root), so the reverse walk gives
    // "Root.Panel.Button".
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        if (it != names.rbegin())
            out += '.';
        out += **it;
    }
    return out;
}

} // namespace wobo
