/*
 * Lays out the build palette's cards as a scrolling grid and turns drags and taps on them into
 * room objects. SetWrappers swaps the list and starts a first load on the room; IUpdate then eases
 * the grid towards targetPosition and starts further batches as it scrolls up. Both loaders share
 * spawnIndex and nextYSpawnPos, which say where the next batch begins, and compare generation_
 * after waiting so that a load for an old list gives up. The pointer methods follow one finger at
 * a time and either move targetPosition or pass the finger on to a new object.
 */
#include "game/build/palettes/CreatorContent.h"

#include "engine/base/Log.h"
#include "engine/base/Mathf.h"
#include "engine/object/GameObject.h"
#include "game/build/palettes/ObjectCreatorPaletteButton.h"
#include "game/build/palettes/SceneCreatorPalette.h"
#include "game/build/skins/IOCustomBgPaper.h"
#include "game/core/audio/SoundManager.h"
#include "game/world/room/InteractiveSystem.h"
#include "game/world/containers/IOWrapper.h"

#include <algorithm>
#include <cmath>

namespace wobo {

// The first load runs on the room, which can outlive this grid, so it must be stopped before the
// members it uses are gone.
CreatorContent::~CreatorContent() {
    StopLoading();
}

InteractiveSystem* CreatorContent::Room() const {
    return room_.Get();
}

void CreatorContent::Init(InteractiveSystem* room) {
    room_ = room;
    if (room)
        camSize = room->CameraSize();
    allSpawningCoroutine.clear();
}

// camSize.y is counted from the camera's centre: with the camera at y 2 and a size of 5, the
// limits are 7 and -3.
float CreatorContent::TopObjectVisibleLimit() const {
    InteractiveSystem* room = Room();
    return room ? room->CameraPosition().y + camSize.y : camSize.y;
}

float CreatorContent::BotObjectVisibleLimit() const {
    InteractiveSystem* room = Room();
    return room ? room->CameraPosition().y - camSize.y : -camSize.y;
}

float CreatorContent::LocalY() const {
    return transform()->localPosition().y;
}

void CreatorContent::SetLocalY(float value) {
    engine::Vector3 local = transform()->localPosition();
    local.y = value;
    transform()->SetLocalPosition(local);
}

// Measures in the palette's frame, or the parent's when there is no palette. The grid's own frame
// would not do, since it moves with the scrolling being measured.
engine::Vector2 CreatorContent::PaletteLocal(engine::Vector2 worldPoint) const {
    SceneCreatorPalette* owner = palette.Get();
    const engine::Transform* frame = owner ? owner->transform() : transform()->parent();
    if (!frame)
        return worldPoint;
    const engine::Vector3 local = frame->InverseTransformPoint({worldPoint.x, worldPoint.y, 0.0f});
    return {local.x, local.y};
}

// The first load was started on the room and the batches on this component, so each must be
// stopped where it was started. Finished batches also stay in the list until it is cleared here.
void CreatorContent::StopLoading() {
    if (InteractiveSystem* room = Room(); room && loadWrapperCoroutine)
        room->StopRoutine(loadWrapperCoroutine);
    loadWrapperCoroutine = {};
    for (engine::RoutineHandle handle : allSpawningCoroutine)
        StopRoutine(handle);
    allSpawningCoroutine.clear();
}

bool CreatorContent::IsLoading() const {
    InteractiveSystem* room = Room();
    return room && loadWrapperCoroutine && room->IsRunning(loadWrapperCoroutine);
}

void CreatorContent::SetWrappers(std::vector<std::unique_ptr<PaletteWrapper>> list, subCategoryName sub) {
    StopLoading();
    // Marks routines begun for the previous list as out of date.
    ++generation_;
    if (sub == subCategoryName::ColorPaper) {
        columns = 6;
        halfHeight = 0.5f;
        spacing = 0.1f;
        // A multiple of the column count, here 11 full rows of 6 and below 7 rows of 3. The next
        // batch relies on starting at the head of a row.
        initialSpawnLimit = 66;
    } else {
        columns = 3;
        halfHeight = 1.0f;
        spacing = 0.25f;
        initialSpawnLimit = 21;
    }
    for (const std::unique_ptr<PaletteWrapper>& old : wrappers)
        old->Unload();
    // Points into the list that is about to be replaced.
    dragWrapper = nullptr;
    rowsLaidOut_ = false;
    wrappers = std::move(list);
    InteractiveSystem* room = Room();
    if (!wrappers.empty() && room && room->isActiveAndEnabled())
        loadWrapperCoroutine = room->StartRoutine(LoadObjectsAsync());
}

void CreatorContent::UpdatePositions(float noOfColumns, float gap) {
    bottomLimit = 4.0f;
    // A part-filled row counts in full: 30 cards in 3 columns give 10 rows, 31 give 11.
    const float rows = std::ceil(static_cast<float>(wrappers.size()) / noOfColumns);
    topLimit = bottomPadding + 4.0f - displayHeight + rows * gap;
    // Keeps the upper limit from falling under bottomLimit, which std::clamp requires; a list that
    // fits the display then does not scroll.
    if (topLimit < 4.0f)
        topLimit = 4.0f;
    SetLocalY(std::clamp(LocalY(), bottomLimit, topLimit));
}

engine::Routine CreatorContent::LoadOne(PaletteWrapper* wrapper, float rowY) {
    wrapper->yOffset = rowY;
    wrapper->zOrder = zOrder;
    wrapper->LocalPosition.z = zOrder;
    co_await wrapper->LoadAsync();
}

engine::Routine CreatorContent::LoadObjectsAsync() {
    const int generation = generation_;
    // A target below bottomLimit makes IUpdate bring the grid back to its first row.
    // UpdatePositions sets the real limit after the wait.
    topLimit = -camSize.x / 2.0f;
    targetPosition = topLimit;
    co_await engine::NextFrame{};
    if (generation != generation_)
        co_return;
    dragStartY = LocalY();
    rowsLaidOut_ = true;
    y = -topPadding;
    const float h = RowHeight();
    UpdatePositions(static_cast<float>(columns), h);
    const int n = std::min(initialSpawnLimit, static_cast<int>(wrappers.size()));
    // Both marks are set before the first card loads, so a batch started by scrolling meanwhile
    // continues after these cards. With 21 cards in 3 columns it starts 7 rows further down.
    spawnIndex = n;
    y -= halfHeight;
    nextYSpawnPos = y - h * (static_cast<float>(n) / static_cast<float>(columns));
    for (int i = 0; i < n; ++i) {
        if (generation != generation_ || i >= static_cast<int>(wrappers.size()))
            co_return;
        co_await LoadOne(wrappers[i].get(), y);
        if ((i + 1) % columns == 0)
            y -= h;
    }
    for (const std::unique_ptr<PaletteWrapper>& wrapper : wrappers)
        wrapper->Init();
}

// Claims its cards and rows before its first wait, so a batch started while this one is loading
// takes the following ones. Past the end of the list the range is empty and nothing loads.
engine::Routine CreatorContent::LoadNextBatchAsync(int rows) {
    const int generation = generation_;
    const int from = spawnIndex;
    const int to = std::min(from + rows * columns, static_cast<int>(wrappers.size()));
    spawnIndex = to;
    const float h = RowHeight();
    float rowY = nextYSpawnPos;
    nextYSpawnPos -= h * static_cast<float>(rows);
    for (int i = from, k = 0; i < to; ++i) {
        if (generation != generation_)
            co_return;
        co_await LoadOne(wrappers[i].get(), rowY);
        if (++k % columns == 0)
            rowY -= h;
    }
}

void CreatorContent::IUpdate() {
    float local = LocalY();
    // Without a finger each call covers 0.3 of the remaining way: from 4 towards 14 the grid goes
    // to 7, then 9.1. While a finger holds it, it goes straight to the target.
    local += (targetPosition - local) * (dragPointerId == EMPTY ? 0.3f : 1.0f);
    // The inner max is needed because topLimit is below bottomLimit for a while when a new list
    // starts loading.
    local = std::clamp(local, bottomLimit, std::max(bottomLimit, topLimit));
    SetLocalY(local);
    const float d = local - dragStartY;
    // Until the first load has counted its rows from the grid's place, the grid's move back to its
    // top is no scroll: further rows would load the first ones a second time, beside the first load.
    if (rowsLaidOut_ && d >= 1.5f) {
        // A scroll of 1.6 asks for 2 rows and moves the mark by 3.0, so the grid must travel past
        // the rows already asked for before more are loaded.
        const int rows = static_cast<int>(std::ceil(d / 1.5f));
        dragStartY += static_cast<float>(rows) * 1.5f;
        if (isActiveAndEnabled())
            allSpawningCoroutine.push_back(StartRoutine(LoadNextBatchAsync(rows)));
    }
    for (const std::unique_ptr<PaletteWrapper>& wrapper : wrappers)
        wrapper->IUpdate();
}

PaletteWrapper* CreatorContent::WrapperAt(engine::Vector2 worldPoint) const {
    for (const std::unique_ptr<PaletteWrapper>& wrapper : wrappers)
        if (wrapper->IsOverlapPoint(worldPoint))
            return wrapper.get();
    return nullptr;
}

IObject* CreatorContent::OnPointerDown(engine::Vector2 worldPoint, int pointerId) {
    if (dragPointerId != EMPTY)
        return nullptr;
    dragWrapper = WrapperAt(worldPoint);
    dragPointerId = pointerId;
    dragStart = worldPoint;
    const engine::Vector2 p = PaletteLocal(worldPoint);
    // The distance between finger and grid; drags subtract it, so a finger pressed at 2 with the
    // grid at 4 and moved to 5 sets the target to 7. Despite their names, the two touch fields
    // hold y values.
    offset = p.y - LocalY();
    lastTouchX = currentTouchX = p.y;
    return palette.Get();
}

IObject* CreatorContent::OnPointerDrag(engine::Vector2 worldPoint, int pointerId) {
    if (pointerId != dragPointerId)
        return nullptr;
    InteractiveSystem* room = Room();
    // Only the signed x travel since the press decides whether the card is pulled out; otherwise
    // the drag scrolls.
    if (dragWrapper && room && worldPoint.x - dragStart.x <= DRAG_THRESHOLD) {
        // The grid lets go before making the object, so it can accept a new press even if nothing
        // is made.
        dragPointerId = EMPTY;
        PaletteWrapper* source = dragWrapper;
        dragWrapper = nullptr;
        IObject* made = source->GetNewInstance(room->transform(), {worldPoint.x, worldPoint.y, 0.0f});
        if (!made)
            return palette.Get();
        if (SoundManager* audio = room->Audio())
            audio->PlayOneShot(objectSpawnAudio, 1.0f);
        room->UpdateSelectedObjectOnDragFromPalette(made);
        if (SceneCreatorPalette* owner = palette.Get())
            owner->SendAnalyticsEvents(made->gameObject()->name());
        // The new object receives the press itself, and its answer is returned in place of the
        // palette.
        return made->OnPointerDown(worldPoint, pointerId);
    }
    const engine::Vector2 p = PaletteLocal(worldPoint);
    targetPosition = p.y - offset;
    lastTouchX = currentTouchX;
    currentTouchX = p.y;
    return palette.Get();
}

IObject* CreatorContent::OnPointerUp(engine::Vector2 /*worldPoint*/, int pointerId) {
    if (pointerId != dragPointerId)
        return nullptr;
    dragWrapper = nullptr;
    // Carries the last drag step on as a glide: a step of 0.2 adds 1.0 to the target. A press
    // without a drag adds nothing, since both values are then equal.
    targetPosition += (currentTouchX - lastTouchX) * 5.0f;
    dragPointerId = EMPTY;
    return palette.Get();
}

// What a tap does depends on the type of the card's loaded preview; a card not yet loaded ignores
// it. A palette button handles the tap itself, and a custom paper is returned as it is, without a
// new instance.
IObject* CreatorContent::OnTap(engine::Vector2 worldPoint, int /*pointerId*/) {
    PaletteWrapper* wrapper = WrapperAt(worldPoint);
    IObject* preview = wrapper ? wrapper->loadedObject.Get() : nullptr;
    InteractiveSystem* room = Room();
    if (!preview || !room)
        return nullptr;
    if (auto* entry = dynamic_cast<ObjectCreatorPaletteButton*>(preview)) {
        entry->OnTap(worldPoint, 0);
        return nullptr;
    }
    SoundManager* audio = room->Audio();
    if (dynamic_cast<IOCustomBgPaper*>(preview)) {
        if (audio)
            audio->PlayOneShot(objectSpawnAudio, 1.0f);
        return preview;
    }
    SceneCreatorPalette* owner = palette.Get();
    const float left = owner ? owner->Left() : worldPoint.x;
    const float cameraY = room->CameraPosition().y;
    if (dynamic_cast<IOWrapper*>(preview)) {
        // Placed to the left of the palette at camera height: with its left edge at 10, a wrapper
        // lands at x 4 and other objects at 5.5.
        IObject* made = wrapper->GetNewInstanceOnTap(room->transform(), {left - 6.0f, cameraY, -45.0f});
        if (made && audio)
            audio->PlayOneShot(objectSpawnAudio, 1.0f);
        return made;
    }
    return wrapper->GetNewInstanceOnTap(room->transform(), {left - 4.5f, cameraY, -45.0f});
}

} // namespace wobo
