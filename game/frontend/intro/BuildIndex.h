#pragma once

#include "engine/scene/SceneManager.h"

#include <string>
#include <vector>

namespace wobo {

// The scene at a place in the build's scene order (the bundles' load order); empty when the build
// has fewer scenes.
inline std::string SceneAtBuildIndex(int index) {
    engine::SceneManager* scenes = engine::SceneManager::Current();
    if (!scenes || index < 0)
        return {};
    const std::vector<std::string> names = scenes->SceneNames();
    return index < static_cast<int>(names.size()) ? names[static_cast<std::size_t>(index)] : std::string{};
}

} // namespace wobo
