#pragma once

#include "engine/base/Vector2.h"
#include "engine/base/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/routine/Routine.h"
#include "game/characters/palette/PaletteTab.h"

#include <vector>

namespace engine {
class SpriteRenderer;
class Transform;
} // namespace engine

namespace wobo {

class Batch;
class CharacterPalette;
class IObject;
class PaletteObject;

// The character palette's paged strip: a category's keys cut into pages as wide as the view, only one
// page holding real characters at a time. It scrolls, flings and swipes, lets a character be pulled up
// into the room and takes characters dropped back.
class BatchPaletteContent : public engine::Component {
public:
    static constexpr float DRAG_THRESHOLD = 0.5f;
    static constexpr int EMPTY = -999;
    static constexpr const char* kPlaceHolderPath = "Others/CharacterPalette/PalettePlaceHolder.template.json";

    engine::Ref<engine::SpriteRenderer> paletteGroundBg;
    int BatchSize = 5;
    engine::Vector3 scaleFactor{1, 1, 1};
    float gap = 1.0f;
    float restLine = 0.0f;
    float zOrder = 0.0f;
    engine::Ref<CharacterPalette> palette;
    PaletteTab* currentTab = nullptr;
    std::vector<engine::Ref<Batch>> batches;
    int batchIndex = -1;
    int nextBatchIndex = -1;
    float targetPosition = 0.0f;
    float width = 0.0f;
    float leftLimit = 0.0f;
    float rightLimit = 0.0f;
    int dragPointerId = EMPTY;
    engine::Ref<PaletteObject> dragObject;
    engine::Vector2 dragStart;
    float offset = 0.0f;
    float lastTouchX = 0.0f;
    float currentTouchX = 0.0f;
    engine::Ref<engine::Transform> leftScroll;
    engine::Ref<engine::Transform> rightScroll;
    int currentCount = 0;
    bool isBatchLoading = false;
    engine::RoutineHandle loadBatchCoroutine;

    BatchPaletteContent() = default;
    // A copy takes the authored settings; pages, pointer and routine are its own.
    BatchPaletteContent(const BatchPaletteContent& other)
        : Component(other), paletteGroundBg(other.paletteGroundBg), scaleFactor(other.scaleFactor), gap(other.gap),
          restLine(other.restLine), zOrder(other.zOrder), leftScroll(other.leftScroll), rightScroll(other.rightScroll) {
    }

    void Init(CharacterPalette* owner);
    // Rebuilds the pages for a tab; without one only clears them.
    void SetObjects(PaletteTab* tab);
    void UpdatePositions(bool lerp);
    IObject* OnPointerDown(engine::Vector2 worldPoint, int pointerId);
    IObject* OnPointerDrag(engine::Vector2 worldPoint, int pointerId);
    IObject* OnPointerUp(engine::Vector2 worldPoint, int pointerId);
    PaletteObject* OnTap(engine::Vector2 worldPos, int pointerId);
    bool OnCharacterDropped(PaletteObject* character);
    void UnloadCurrentBatch();
    PaletteObject* GetCharacterFromCurrentBatch(const std::string& guid = {});
    std::vector<PaletteObject*> GetCharactersLoadedInPalette() const;
    PaletteTab* GetCurrentTab() const { return currentTab; }
    void ChangeCharacterScaling(float v) { scaleFactor = {v, v, 1.0f}; }
    void RemoveObjectFromPalette(PaletteObject* character);
    void CheckCharacterCount();
    void OnSwipe(bool isLeftSwipe);
    engine::Routine SetBatch(int index);
    void SetBatchSize();
    static std::vector<std::vector<std::string>> GetNextBatch(const std::vector<std::string>& guids, int size);
    void UpdateBounds();

    // The page whose characters are loaded, none while no page is.
    Batch* CurrentBatch() const;
    int BatchCount() const { return static_cast<int>(batches.size()); }
    // Characters per page for a view of that width with that memory: width / gap, 1..7, 1..4 at 2000 MB or less.
    static int PageSize(float viewWidth, float gap, int memoryMB);

    void OnDestroy() override;

private:
    // Stops the page-loading routine wherever it runs.
    void StopLoading();
    // Starts SetBatch on the room, which outlives the palette's own switching off and goes with the room.
    void StartLoading(int index, bool onContent);
    void SetArrows(int index);
    float ViewWidth() const;
    // The finger's x in the palette's own space.
    float LocalX(engine::Vector2 worldPoint) const;
    engine::Ref<engine::Component> loadHost_;
};

} // namespace wobo
