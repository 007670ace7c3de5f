/*
 * Keeps a card on the home screen changing between random rooms and opens the one it shows. Start
 * first removes rooms the build lacks, then seeds the random source and starts Cycle, which picks
 * a new index every three seconds and has ShowCurrent draw it. The shared state is sceneList and
 * index: OnTap opens whatever entry index points to at that moment. Pressing and releasing only
 * resize the card.
 */
#include "game/frontend/home/NewContentButton.h"

#include "engine/anim/Tweens.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/object/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "game/core/game/FW_JSONHelper.h"
#include "game/core/game/GameManager.h"
#include "game/services/analytics/AnalyticsManager.h"
#include "game/services/analytics/EventName.h"
#include "game/services/analytics/ParameterName.h"
#include "game/services/plugin/PluginManager.h"

#include <algorithm>

namespace wobo {

// An entry with the scene "Bakery" gets the id "premade_rooms/Bakery", the same one
// HomeScreenPlayBtn::RoomNode builds, so both ways lead to one save.
ConfigNode NewContentButton::RoomNode(const SceneData& entry) {
    ConfigNode node = NewConfigNode();
    (*node)["playMode"] = true;
    // The room's save is named after its scene, as the town map's building names it: the island
    // name would give the same room a second, empty save.
    FW_JSONHelper::SetSceneIDName(*node, std::string("premade_rooms/") + entry.sceneName);
    FW_JSONHelper::SetWorldName(*node, entry.islandName);
    FW_JSONHelper::SetTownName(*node, entry.townName);
    FW_JSONHelper::SetSlotID(*node, "premade_rooms/");
    FW_JSONHelper::SetNextSceneType(*node, SceneType::GAME_SCENE);
    return node;
}

void NewContentButton::KeepEntriesInBuild() {
    engine::SceneManager* scenes = engine::SceneManager::Current();
    // Without a scene manager nothing can be checked, so the list stays as it is.
    if (!scenes)
        return;
    std::erase_if(sceneList, [scenes](const SceneData& entry) {
        if (!entry.sceneName.empty() && scenes->HasScene(entry.sceneName))
            return false;
        engine::Log::Info("NewContentButton: the room \"" + entry.sceneName +
                          "\" is not in this build; the card leaves it out");
        return true;
    });
}

void NewContentButton::ShowCurrent() {
    if (!buildingImage)
        return;
    if (sceneList.empty()) {
        buildingImage->gameObject()->SetActive(false);
        return;
    }
    // The empty list has to be handled before this line, as the upper bound would be -1 and
    // std::clamp requires low <= high. With three entries an index of 7 becomes 2.
    index = std::clamp(index, 0, static_cast<int>(sceneList.size()) - 1);
    buildingImage->spriteAsset = sceneList[static_cast<std::size_t>(index)].buildingSprite;
    buildingImage->SetNativeSize();
}

void NewContentButton::Start() {
    KeepEntriesInBuild();
    if (sceneList.empty()) {
        engine::Log::Warning("NewContentButton: no room to show; the card stays empty");
        ShowCurrent();
        return;
    }
    // The seed counts whole seconds, so two starts within the same second give the same order of
    // rooms.
    random_.Seed(static_cast<uint64_t>(engine::Time::Now().ToSeconds()));
    StartRoutine(Cycle());
}

void NewContentButton::OnDestroy() {
    sizeTween_.Kill();
}

// The first pick comes after three seconds; until then the picture stays as the scene set it. The
// same room may be drawn twice in a row. The list is tested on every round, so emptying it ends
// the routine.
engine::Routine NewContentButton::Cycle() {
    co_await engine::WaitSeconds{3.0f};
    while (!sceneList.empty()) {
        index = random_.Below(static_cast<int>(sceneList.size()));
        ShowCurrent();
        co_await engine::WaitSeconds{3.0f};
    }
}

void NewContentButton::ResizeTo(float width, float height) {
    engine::RectTransform* rect = rectTransform.Get();
    if (!rect)
        return;
    // A quick release arrives while the press is still animating; without this, two tweens would
    // write the size at once. The new one starts from the current size, so the card does not jump.
    sizeTween_.Kill();
    sizeTween_ = engine::Tweens::Size([rect] { return rect->sizeDelta(); },
                                      [rect](engine::Vector2 size) { rect->SetSizeDelta(size); },
                                      engine::Vector2{width, height}, 0.4f, rect)
                     .SetEase(engine::Ease::InOutSine);
}

// The pressed size is 1.25 times the resting 400 by 340 in both directions, which keeps the
// proportions.
void NewContentButton::OnPointerDown(const engine::PointerEventData& /*data*/) {
    ResizeTo(500.0f, 425.0f);
}

void NewContentButton::OnPointerUp(const engine::PointerEventData& /*data*/) {
    ResizeTo(400.0f, 340.0f);
}

void NewContentButton::OnTap() {
    // The index is a public field and is clamped only in ShowCurrent, so it is tested again before
    // it is used on the list.
    if (sceneList.empty() || index < 0 || index >= static_cast<int>(sceneList.size())) {
        engine::Log::Warning("NewContentButton: no room behind the card; the tap does nothing");
        return;
    }
    if (PluginManager* registry = PluginManager::Instance(); registry && registry->MoreAppsThumb)
        registry->MoreAppsThumb->StopChain();
    const SceneData& entry = sceneList[static_cast<std::size_t>(index)];
    ConfigNode room = RoomNode(entry);
    levelSelectionName = entry.levelSelectionName.empty() ? "LevelSelectionScene" : entry.levelSelectionName;
    sceneName = entry.sceneName;
    // The history is changed before the room is loaded, so that the town map lies beneath the room
    // when it opens.
    if (GameManager* manager = GameManager::Instance()) {
        ConfigNode selection = NewConfigNode();
        FW_JSONHelper::SetNextSceneType(*selection, SceneType::SCENE_SELECTION);
        manager->ChangeStack(levelSelectionName, std::move(selection));
    }
    AnalyticsManager::Builder(EventName::RandomSceneOpenedFromHomeScene)
        .Add(ParameterName::SceneName, "RandomSceneOpenedFromHomeScene")
        .Send();
    GameManager::LoadScene(sceneName, std::move(room));
}

} // namespace wobo
