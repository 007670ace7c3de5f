#pragma once

#include "game/core/util/DataAsset.h"

#include <string>
#include <vector>

namespace wobo {

class HoverDataScriptable;
class TownSelectorScriptable;

// The stored form of the visited list: {"themeSceneNames": [...]}.
struct StringListData {
    std::vector<std::string> themeSceneNames;
};

// The game data asset the game manager holds: the hover-tool table, the town selector data and
// the selection scenes the player has opened.
class GameSceneDataScriptable : public DataAsset {
public:
    static constexpr const char* kTypeName = "GameSceneDataScriptable";
    // The stored setting keeping the visited list across runs.
    static constexpr const char* kVisitedScenesKey = "VisitedScenes";

    const char* TypeName() const override { return kTypeName; }

    DataAssetRef<HoverDataScriptable> hoverDataScriptable;
    DataAssetRef<TownSelectorScriptable> townSelectorScriptable;
    std::vector<std::string> ThemeVisitedDataName;

    // Stores the list under "VisitedScenes" and saves the settings at once.
    void SaveVisitedScenes();
    // The stored list; an empty one when it is missing or unreadable.
    void LoadVisitedScenes();

protected:
    void DescribeFields(DataAssetFields& fields) override;
};

} // namespace wobo
