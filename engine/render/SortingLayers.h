#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The sorting layers in draw order, back to front. Content may configure the list; "Default"
// is always in it. Only renderers on "Default" take the global light.
class SortingLayers {
public:
    static constexpr const char* kDefault = "Default";
    static constexpr const char* kNoLighting = "Layer_NoLighting";
    static constexpr const char* kUI = "UI";

    static const std::vector<std::string>& names();
    // "Default" is put first when the list lacks it; repeated names count once.
    static void SetNames(std::vector<std::string> names);
    // Position in draw order. An unknown name sorts as "Default" (logged once per name).
    static int IndexOf(std::string_view name);
    static bool IsLit(std::string_view name) { return name == kDefault; }
};

} // namespace engine
