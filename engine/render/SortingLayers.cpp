/*
 * Keeps the ordered list of layer names and turns a name into its position there. The list and the
 * names already warned about share one state object: readers use State, while writers go through
 * Changing, which also registers a reset to the three built-in layers.
 */
#include "engine/render/SortingLayers.h"

#include "engine/base/Log.h"
#include "engine/base/Statics.h"

#include <algorithm>
#include <set>

namespace engine {

namespace {

struct LayerState {
    std::vector<std::string> names{SortingLayers::kDefault, SortingLayers::kNoLighting, SortingLayers::kUI};
    std::set<std::string, std::less<>> reported;
};

LayerState& State() {
    static LayerState state;
    return state;
}

LayerState& Changing() {
    Statics::Register(&State(), [] { State() = LayerState{}; });
    return State();
}

} // namespace

const std::vector<std::string>& SortingLayers::names() {
    return State().names;
}

void SortingLayers::SetNames(std::vector<std::string> names) {
    std::vector<std::string> unique;
    for (std::string& n : names)
        if (std::find(unique.begin(), unique.end(), n) == unique.end())
            unique.push_back(std::move(n));
    // IndexOf falls back by calling itself with kDefault, so without this entry that recursion
    // would not end. {"A", "B", "A"} becomes {"Default", "A", "B"}.
    if (std::find(unique.begin(), unique.end(), kDefault) == unique.end())
        unique.insert(unique.begin(), kDefault);
    LayerState& s = Changing();
    s.names = std::move(unique);
    s.reported.clear();
}

int SortingLayers::IndexOf(std::string_view name) {
    const std::vector<std::string>& list = State().names;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] == name)
            return static_cast<int>(i);
    if (!State().reported.contains(name)) {
        Changing().reported.insert(std::string(name));
        Log::Warning("Unknown sorting layer \"" + std::string(name) + "\"; drawing it as \"Default\"");
    }
    return IndexOf(kDefault);
}

} // namespace engine
