/*
 * Flattens a list of optional text pairs into one JSON object, where a later pair overwrites an
 * earlier one with the same key.
 */
#include "game/world/combo/JsonParameter.h"

namespace wobo {

engine::Json JsonParameter::GenerateJSON(const std::vector<std::optional<JsonParameter>>& parameters,
                                         engine::Json node) {
    if (!node.is_object())
        node = engine::Json::object();
    for (const std::optional<JsonParameter>& parameter : parameters)
        if (parameter)
            node[parameter->Key] = parameter->Value;
    return node;
}

} // namespace wobo
