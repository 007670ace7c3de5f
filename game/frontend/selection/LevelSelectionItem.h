#pragma once

#include "game/core/game/SceneType.h"
#include "game/frontend/selection/SceneSelectionItem.h"

#include <string>
#include <vector>

namespace wobo {

// A selection item that opens another selection scene, or a room by its own scene name; it opens in
// edit mode too.
class LevelSelectionItem : public SceneSelectionItem {
public:
    static constexpr const char* kResetAllQuestion = "Reset";

    // The save names of the rooms a reset clears.
    std::vector<std::string> sceneNames;
    SceneType sceneType = SceneType::SCENE_SELECTION;

    bool OnTap(engine::Vector2 worldPos, int pointerId) override;
    // Asks "Reset"; yes runs OnResetConfirmed.
    void ResetBuilding() override;
    // Deletes every listed room's file and picture, sparkles and reports it.
    void OnResetConfirmed() override;

    ConfigNode BuildSceneNode() const;
};

} // namespace wobo
