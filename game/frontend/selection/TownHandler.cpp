/*
 * Sets up the home's buttons and labels, then turns a press into a scene load. Each load first
 * sends an analytics event, then fills a fresh configuration node with the scene type and whatever
 * the next scene needs, and hands both to GameManager. The slot id in that node is how the choice
 * between custom and ready-made rooms reaches the selection, and LoadSceneSelection passes it on
 * from the current scene's node.
 */
#include "game/frontend/selection/TownHandler.h"

#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/game/FW_JSONHelper.h"
#include "game/core/game/GameManager.h"
#include "game/world/room/IOScrollingObject.h"
#include "game/world/room/InteractiveSystem.h"
#include "game/core/scenes/SceneBuilder.h"
#include "game/frontend/selection/TownType.h"
#include "game/services/analytics/AnalyticsManager.h"
#include "game/services/analytics/EventName.h"
#include "game/services/analytics/ParameterName.h"
#include "game/services/plugin/PluginManager.h"

#include <algorithm>

namespace wobo {

void TownHandler::Init() {
    sceneName = kSelectionScene;
    InteractiveSystem* room = ISystem();
    // The scroller is looked up only when the lock is wanted and a room exists; otherwise
    // scrolling is left as it was.
    if (IOScrollingObject* scroller = lockCameraX && room ? room->Scroller() : nullptr)
        scroller->lockX = true;
    LayOutButtons();
    // Replaces whatever the field held, so after Init the indices 0 and 1 passed to LoadTown mean
    // custom and ready-made.
    slotIDs = {TownType::CustomTown, TownType::PremadeTown};
    if (engine::Text* label = playText.Get())
        label->text = PluginManager::Text("play", "Play");
    if (engine::Text* label = buildText.Get())
        label->text = PluginManager::Text("build", "Build");
    if (engine::Text* label = ccText.Get())
        label->text = PluginManager::Text("Character_creator", "Character Creator");
}

// Shrinks the buttons until n of them and n + 1 gaps fit the view, and never enlarges them. Three
// buttons of size 8 with spacing 1 in a view 22 wide: (22 - 4) / 3 / 8 = 0.75, a step of 7, and x
// at -7, 0 and 7. In a view 40 wide the scale would be 1.5 and is capped at 1, giving -9, 0 and 9.
// No buttons, or a size that is not positive, gives an empty row.
TownHandler::Row TownHandler::LayOut(int n, float viewWidth, float spacing, float buttonSize) {
    Row row;
    if (n < 1 || !(buttonSize > 0.0f))
        return row;
    row.scale = std::min((viewWidth - spacing * static_cast<float>(n + 1)) / static_cast<float>(n) / buttonSize, 1.0f);
    const float step = spacing + buttonSize * row.scale;
    for (int i = 0; i < n; ++i)
        row.positions.push_back({-spacing - buttonSize * row.scale + step * static_cast<float>(i), 0.0f, -1.0f});
    return row;
}

void TownHandler::LayOutButtons() {
    InteractiveSystem* room = ISystem();
    const engine::Vector2 view = room ? room->CameraSize() : engine::Vector2{};
    if (!setButtonTransform) {
        // Gives the rect the view's proportions at a fixed height: a 16 by 9 view makes it 2048 by
        // 1152. The height check avoids a division by zero when there is no room.
        if (auto* rect = dynamic_cast<engine::RectTransform*>(transform()); rect && view.y > 0.0f)
            rect->SetSizeDelta({view.x / view.y * kRectHeight, kRectHeight});
        return;
    }
    const Row row = LayOut(static_cast<int>(townButtons.size()), view.x, spacing, buttonSize);
    // An empty row moves nothing, and a missing button leaves its place free.
    for (std::size_t i = 0; i < townButtons.size() && i < row.positions.size(); ++i)
        if (engine::Transform* button = townButtons[i].Get()) {
            button->SetLocalScale({row.scale, row.scale, row.scale});
            button->SetLocalPosition(row.positions[i]);
        }
}

void TownHandler::LoadTown(int i) {
    if (slotIDs.empty())
        slotIDs = {TownType::CustomTown, TownType::PremadeTown};
    if (i < 0 || i >= static_cast<int>(slotIDs.size())) {
        engine::Log::Warning("TownHandler: no town " + std::to_string(i) + "; nothing opens");
        return;
    }
    const std::string& slot = slotIDs[static_cast<std::size_t>(i)];
    AnalyticsManager::Builder(EventName::SceneOpened).Add(ParameterName::CategoryName, slot).Send();
    // Both towns load the same scene; the slot id in the node is what tells them apart.
    ConfigNode node = NewConfigNode();
    FW_JSONHelper::SetNextSceneType(*node, SceneType::SCENE_SELECTION);
    (*node)[FW_JSONHelper::slotID] = slot;
    GameManager::LoadScene(kSelectionScene, node);
}

// This node carries no slot id, as the character creator is not opened for a town.
void TownHandler::LoadCc() {
    AnalyticsManager::Builder(EventName::SceneOpened).Add(ParameterName::CategoryName, "CharacterCreator").Send();
    ConfigNode node = NewConfigNode();
    (*node)[FW_JSONHelper::sceneId] = "CharacterCreator";
    FW_JSONHelper::SetNextSceneType(*node, SceneType::CHARACTER_CREATOR);
    (*node)["CharacterCreator"] = true;
    GameManager::LoadScene("CharacterCreator", node);
}

// Only the slot id is carried over from the current node; the rest starts fresh. It stays unset
// when there is no builder or no current node.
void TownHandler::LoadSceneSelection(std::string i) {
    std::optional<std::string> slot;
    if (SceneBuilder* builder = SceneBuilder::Instance())
        if (const ConfigNode& current = builder->currentConfigData)
            slot = FW_JSONHelper::GetSlotID(*current);
    InteractiveSystem* room = ISystem();
    AnalyticsManager::Builder(EventName::SceneOpened)
        .Add(ParameterName::CategoryName, i + "_" + (room ? room->TownMode() : std::string("CR")))
        .Send();
    ConfigNode node = NewConfigNode();
    FW_JSONHelper::SetNextSceneType(*node, SceneType::SCENE_SELECTION);
    // Without one, the items of the next selection fall back on their own.
    if (slot)
        (*node)[FW_JSONHelper::slotID] = *slot;
    // The name is moved away here, so the analytics event above has to use it first.
    GameManager::LoadScene(std::move(i), node);
}

} // namespace wobo
