#pragma once

#include "engine/base/Color.h"

#include <optional>
#include <string_view>

namespace engine {

// Values every effect can read, whatever its material: the last source after the renderer's
// property block and the material.
class Shader {
public:
    static void SetGlobalColor(std::string_view name, Color value);
    static Color GetGlobalColor(std::string_view name); // clear when never set
    static std::optional<Color> FindGlobalColor(std::string_view name);
    static void SetGlobalFloat(std::string_view name, float value);
    static float GetGlobalFloat(std::string_view name); // 0 when never set
    static std::optional<float> FindGlobalFloat(std::string_view name);
};

} // namespace engine
