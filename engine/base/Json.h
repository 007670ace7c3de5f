#pragma once

#include <nlohmann/json.hpp>

namespace engine {

// Key order is part of the stored formats, so every document keeps insertion order.
using Json = nlohmann::ordered_json;

} // namespace engine
