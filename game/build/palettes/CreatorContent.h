#pragma once

#include "engine/base/Vector2.h"
#include "engine/object/AssetRef.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/routine/Routine.h"
#include "game/build/palettes/CreatorNames.h"
#include "game/build/palettes/PaletteWrapper.h"

#include <memory>
#include <string>
#include <vector>

namespace wobo {

class InteractiveSystem;
class IObject;
class SceneCreatorPalette;

// The build palette's card grid: three columns (six for colour papers) that load a few rows at a time
// as the child scrolls down, show only the cards near the view, and turn a card into a room object
// when it is dragged out to the left or tapped.
class CreatorContent : public engine::Component {
public:
    static constexpr int EMPTY = -999;
    static constexpr float DRAG_THRESHOLD = -1.2f;

    engine::Ref<SceneCreatorPalette> palette;
    engine::AssetRef card;
    float zOrder = -1.0f;
    std::string objectSpawnAudio = "object spawn";

    std::vector<std::unique_ptr<PaletteWrapper>> wrappers;
    int dragPointerId = EMPTY;
    PaletteWrapper* dragWrapper = nullptr;
    engine::Vector2 dragStart;
    float offset = 0.0f;
    float lastTouchX = 0.0f;
    float currentTouchX = 0.0f;
    float targetPosition = 0.0f;
    float bottomLimit = 4.0f;
    float topLimit = 4.0f;
    engine::Vector2 camSize{17.8f, 10.0f};
    float displayHeight = 10.0f;
    float topPadding = 0.25f;
    float bottomPadding = 0.5f;
    int columns = 3;
    float halfHeight = 1.0f;
    float spacing = 0.25f;
    int initialSpawnLimit = 21;
    float y = 0.0f;
    int spawnIndex = 0;
    float nextYSpawnPos = 0.0f;
    float dragStartY = 0.0f;
    engine::RoutineHandle loadWrapperCoroutine;
    std::vector<engine::RoutineHandle> allSpawningCoroutine;

    CreatorContent() = default;
    CreatorContent(const CreatorContent& other)
        : Component(other), card(other.card), zOrder(other.zOrder), objectSpawnAudio(other.objectSpawnAudio) {}
    ~CreatorContent() override;

    void Init(InteractiveSystem* room);
    void SetWrappers(std::vector<std::unique_ptr<PaletteWrapper>> list, subCategoryName sub);
    void IUpdate();
    void UpdatePositions(float noOfColumns, float gap);
    float TopObjectVisibleLimit() const;
    float BotObjectVisibleLimit() const;
    float RowHeight() const { return 2.0f * halfHeight + spacing; }
    // Whether the first rows have finished loading.
    bool IsLoading() const;

    // --- virtual operations, in slot order -------------------------------------------------------
    virtual engine::Routine LoadObjectsAsync();
    virtual IObject* OnTap(engine::Vector2 worldPoint, int pointerId);
    virtual IObject* OnPointerDown(engine::Vector2 worldPoint, int pointerId);
    virtual IObject* OnPointerDrag(engine::Vector2 worldPoint, int pointerId);
    virtual IObject* OnPointerUp(engine::Vector2 worldPoint, int pointerId);

private:
    engine::Routine LoadNextBatchAsync(int rows);
    // The card's load, bounded: a card whose preview never gets a size is skipped.
    engine::Routine LoadOne(PaletteWrapper* wrapper, float rowY);
    float LocalY() const;
    void SetLocalY(float value);
    engine::Vector2 PaletteLocal(engine::Vector2 worldPoint) const;
    InteractiveSystem* Room() const;
    PaletteWrapper* WrapperAt(engine::Vector2 worldPoint) const;
    void StopLoading();

    engine::Ref<InteractiveSystem> room_;
    // Bumped by every new list, so a routine of an older list stops touching the cards.
    int generation_ = 0;
    bool rowsLaidOut_ = false;
};

} // namespace wobo
