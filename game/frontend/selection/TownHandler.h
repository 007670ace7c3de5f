#pragma once

#include "engine/base/Vector3.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "game/frontend/selection/TownType.h"
#include "game/world/objects/IEntity.h"

#include <string>
#include <vector>

namespace engine {
class Text;
}

namespace wobo {

// A town's home in the world: three big buttons, Play and Build opening the town's selection of
// ready-made or of custom rooms, and Character Creator. The slot id it picks travels on in the
// configuration node to every selection opened from there.
class TownHandler : public IEntity {
public:
    static constexpr const char* kSelectionScene = "TownHandlerSelection";
    // The height of the handler's own rect, in its canvas units.
    static constexpr float kRectHeight = 1152.0f;

    // Lay the buttons out in a row (true) or size the handler's own rect to the view (false).
    bool setButtonTransform = false;
    // The buttons, left to right.
    std::vector<engine::Ref<engine::Transform>> townButtons;
    // Gap between buttons and at the edges, world units.
    float spacing = 1.0f;
    // Width of a button at scale 1, world units.
    float buttonSize = 8.0f;
    std::string sceneName = kSelectionScene;
    // Index 0 builds (custom rooms), index 1 plays (ready-made rooms).
    std::vector<std::string> slotIDs{TownType::CustomTown, TownType::PremadeTown};
    engine::Ref<engine::Text> playText;
    engine::Ref<engine::Text> buildText;
    engine::Ref<engine::Text> ccText;
    // Locks the room's horizontal scrolling at Init. A home standing in one tab of the wide town map
    // leaves it off, or the map could not scroll in any tab.
    bool lockCameraX = true;

    void Init() override;

    // Bound to Play with 1 and to Build with 0.
    void LoadTown(int i);
    void LoadCc();
    // Opens the named selection under the current scene's slot id.
    void LoadSceneSelection(std::string i);

    // The row: every button's uniform scale and its local position, for n buttons in a view
    // viewWidth wide.
    struct Row {
        float scale = 1.0f;
        std::vector<engine::Vector3> positions;
    };
    static Row LayOut(int n, float viewWidth, float spacing, float buttonSize);

private:
    void LayOutButtons();
};

} // namespace wobo
