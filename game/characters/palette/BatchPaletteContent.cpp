/*
 * Runs the strip of palette pages: it cuts a tab's keys into pages, loads one page of characters
 * at a time and turns finger movement into scrolling or page changes. SetObjects builds the pages
 * and starts SetBatch for the first; later loads start from UpdatePositions, once the strip has
 * settled on the page OnSwipe chose, or from CheckCharacterCount, when a page runs empty.
 * batchIndex is the page in use and nextBatchIndex the one the strip heads for, so the two differ
 * during a page change. dragPointerId holds the one finger being followed, and while it is set the
 * strip obeys the finger instead of nextBatchIndex.
 */
#include "game/characters/palette/BatchPaletteContent.h"

#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectWorld.h"
#include "engine/platform/Application.h"
#include "engine/render/SpriteRenderer.h"
#include "game/characters/behaviour/PaletteObject.h"
#include "game/characters/palette/Batch.h"
#include "game/characters/palette/CharacterDatabase.h"
#include "game/characters/palette/CharacterPalette.h"
#include "game/core/scenes/SceneBuilder.h"
#include "game/services/analytics/AnalyticsManager.h"
#include "game/services/analytics/EventName.h"
#include "game/services/analytics/ParameterName.h"
#include "game/world/room/InteractiveSystem.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <exception>

namespace wobo {

void BatchPaletteContent::Init(CharacterPalette* owner) {
    palette = owner;
    targetPosition = transform()->localPosition().x;
}

// Gives 0 while no palette or room is set; PageSize then yields one character per page for any
// non-zero gap, and UpdateBounds puts every page at the same spot.
float BatchPaletteContent::ViewWidth() const {
    CharacterPalette* owner = palette.Get();
    InteractiveSystem* room = owner ? owner->ISystem() : nullptr;
    return room ? room->CameraSize().x : 0.0f;
}

// Measured in the palette's space, or the parent's without a palette, because the strip itself
// moves under the finger: an x taken in the strip's own space would shift with each scroll step.
float BatchPaletteContent::LocalX(engine::Vector2 worldPoint) const {
    const CharacterPalette* owner = palette.Get();
    const engine::Transform* space = owner ? owner->transform() : transform()->parent();
    const engine::Vector3 world{worldPoint.x, worldPoint.y, 0.0f};
    return space ? space->InverseTransformPoint(world).x : worldPoint.x;
}

// A view 12.8 wide with a gap of 2.5 gives 5.12, cut to 5; at 2000 MB or less the same view gives
// 4. A zero gap ends as infinity or NaN, becomes INT_MIN and is clamped up to 1.
int BatchPaletteContent::PageSize(float viewWidth, float gap, int memoryMB) {
    const float quotient = gap != 0.0f ? viewWidth / gap : viewWidth / 0.0f;
    int n = 0;
    // Converting a float outside the int range is undefined in C++, so these cases are settled
    // before the cast.
    if (std::isinf(quotient) || std::isnan(quotient))
        n = INT_MIN;
    else if (quotient >= static_cast<float>(INT_MAX))
        n = INT_MAX;
    else if (quotient <= static_cast<float>(INT_MIN))
        n = INT_MIN;
    else
        n = static_cast<int>(quotient);
    n = std::clamp(n, 1, 7);
    if (memoryMB <= 2000)
        n = std::clamp(n, 1, 4);
    return n;
}

void BatchPaletteContent::SetBatchSize() {
    const int memory = engine::Application::device().systemMemoryMB;
    engine::Log::Info("RAM : " + std::to_string(memory));
    BatchSize = PageSize(ViewWidth(), gap, memory);
}

// Cuts the keys in order, with the remainder on the last page: 11 keys at size 5 give pages of 5,
// 5 and 1. A size below 1 counts as 1, since a step of 0 would never end the loop. No keys give no
// pages.
std::vector<std::vector<std::string>> BatchPaletteContent::GetNextBatch(const std::vector<std::string>& guids,
                                                                        int size) {
    std::vector<std::vector<std::string>> pages;
    const size_t per = static_cast<size_t>(std::max(size, 1));
    for (size_t i = 0; i < guids.size(); i += per)
        pages.emplace_back(guids.begin() + static_cast<std::ptrdiff_t>(i),
                           guids.begin() + static_cast<std::ptrdiff_t>(std::min(guids.size(), i + per)));
    return pages;
}

Batch* BatchPaletteContent::CurrentBatch() const {
    if (batchIndex < 0 || batchIndex >= BatchCount())
        return nullptr;
    return batches[static_cast<size_t>(batchIndex)].Get();
}

// Stops the routine on the component that started it, which may be the room or the scene builder.
// The flag is cleared here because a routine stopped halfway doesn't reach the lines of SetBatch
// that clear it, and a flag left set would keep UpdatePositions from loading again.
void BatchPaletteContent::StopLoading() {
    if (engine::Component* host = loadHost_.Get(); host && loadBatchCoroutine)
        host->StopRoutine(loadBatchCoroutine);
    loadBatchCoroutine = {};
    loadHost_ = nullptr;
    isBatchLoading = false;
}

// Replaces any load under way, so two never run together. With onContent the strip itself hosts
// the routine if it is active; otherwise the room is tried, then the scene builder.
void BatchPaletteContent::StartLoading(int index, bool onContent) {
    StopLoading();
    engine::Component* host = this;
    if (!onContent || !isActiveAndEnabled()) {
        // The palette is switched off between play-mode visits: the first page loads on the room, which
        // stops it when it goes, so it never runs on into the next room.
        CharacterPalette* owner = palette.Get();
        InteractiveSystem* room = owner ? owner->OwnSystem() : nullptr;
        if (room && room->isActiveAndEnabled())
            host = room;
        else if (SceneBuilder* builder = SceneBuilder::Instance(); builder && builder->isActiveAndEnabled())
            host = builder;
    }
    // With no active host nothing is started, and batchIndex stays as it was.
    if (!host->isActiveAndEnabled())
        return;
    loadHost_ = host;
    loadBatchCoroutine = host->StartRoutine(SetBatch(index));
}

void BatchPaletteContent::SetObjects(PaletteTab* tab) {
    SetBatchSize();
    // The load is stopped before the pages go, so that SetBatch can't resume inside a page being
    // disposed of.
    StopLoading();
    for (const engine::Ref<Batch>& page : batches)
        if (Batch* one = page.Get())
            one->Unload(true);
    batches.clear();
    // Kept as a plain pointer, so the tab has to outlive its use through GetCurrentTab.
    currentTab = tab;
    batchIndex = -1;
    nextBatchIndex = -1;
    currentCount = 0;
    dragObject = nullptr;
    if (!tab) {
        width = leftLimit = rightLimit = 0.0f;
        SetArrows(-1);
        return;
    }
    CharacterPalette* owner = palette.Get();
    std::vector<std::string> kept;
    // Characters already standing in the room are left out, so the palette doesn't offer a second
    // copy of them.
    for (const std::string& guid : tab->characters)
        if (!guid.empty() && !(owner && owner->IsObjectInCurrentScene(guid)))
            kept.push_back(guid);
    std::vector<std::vector<std::string>> pages = GetNextBatch(kept, BatchSize);
    // An empty tab still gets one empty page: batches.front() below needs it, and characters can
    // be dropped back onto it.
    if (pages.empty())
        pages.emplace_back();
    for (size_t i = 0; i < pages.size(); ++i) {
        engine::GameObject* go = engine::GameObject::Create("Batch " + std::to_string(i));
        Batch* page = go->AddComponent<Batch>();
        page->Init(pages[i], owner, this);
        batches.emplace_back(page);
    }
    UpdateBounds();
    StartLoading(0, false);
    if (Batch* first = batches.front().Get())
        targetPosition = -first->transform()->localPosition().x;
    // Jumps straight to the first page instead of easing over from wherever the last tab was left.
    engine::Vector3 at = transform()->localPosition();
    transform()->SetLocalPosition({targetPosition, at.y, at.z});
    SetArrows(-1);
}

// Lays the pages side by side, centred on the strip's origin. Three pages in a view 10 wide give
// limits of -15 and 15 and page centres at -10, 0 and 10; the strip shows a page by moving to the
// negative of its centre, so the first needs x = 10.
void BatchPaletteContent::UpdateBounds() {
    const float view = ViewWidth();
    width = view * static_cast<float>(batches.size());
    leftLimit = -width / 2.0f;
    rightLimit = width / 2.0f;
    for (size_t i = 0; i < batches.size(); ++i)
        if (Batch* page = batches[i].Get())
            page->transform()->SetLocalPosition(
                {leftLimit + view / 2.0f + static_cast<float>(i) * view, restLine, zOrder});
}

// An index of -1 hides both arrows, as during the first load. With three pages, page 0 shows the
// right arrow, page 1 both and page 2 the left.
void BatchPaletteContent::SetArrows(int index) {
    const int pages = BatchCount();
    if (engine::Transform* left = leftScroll.Get())
        left->gameObject()->SetActive(index > 0);
    if (engine::Transform* right = rightScroll.Get())
        right->gameObject()->SetActive(index >= 0 && index < pages - 1);
}

// Waits a frame, swaps the loaded page for the one at index, then records it as the page to rest
// on. If that page is already current, nothing is reloaded and only the arrows and loading state
// are refreshed.
engine::Routine BatchPaletteContent::SetBatch(int index) {
    engine::Log::Info("SetBatch " + std::to_string(index));
    isBatchLoading = true;
    co_await engine::NextFrame{};
    // The pages may have been rebuilt during the wait: the index is taken against those there now.
    if (batches.empty()) {
        loadBatchCoroutine = {};
        isBatchLoading = false;
        co_return;
    }
    index = std::clamp(index, 0, BatchCount() - 1);
    if (index != batchIndex) {
        // Must come before batchIndex changes, because UnloadCurrentBatch finds the old page
        // through it.
        UnloadCurrentBatch();
        currentCount = 0;
        batchIndex = index;
        CharacterPalette* owner = palette.Get();
        if (Batch* page = batches[static_cast<size_t>(index)].Get(); page && owner)
            co_await page->Load(owner->database.get());
    }
    nextBatchIndex = index;
    SetArrows(index);
    loadBatchCoroutine = {};
    loadHost_ = nullptr;
    isBatchLoading = false;
}

// With no finger down, the target is the chosen page, and its load waits until the strip is within
// 0.05 of it, so the old characters stay visible while it slides.
void BatchPaletteContent::UpdatePositions(bool lerp) {
    for (const engine::Ref<Batch>& page : batches)
        if (Batch* one = page.Get())
            one->UpdatePositions(lerp);
    const float x = transform()->localPosition().x;
    if (dragPointerId == EMPTY && nextBatchIndex >= 0 && nextBatchIndex < BatchCount()) {
        if (Batch* next = batches[static_cast<size_t>(nextBatchIndex)].Get()) {
            targetPosition = -next->transform()->localPosition().x;
            if (std::fabs(x - targetPosition) < 0.05f && nextBatchIndex != batchIndex && !isBatchLoading)
                StartLoading(nextBatchIndex, true);
        }
    }
    float moved = targetPosition;
    // Covers 30% of the remaining distance per call: from 0 towards 10 it goes to 3, 5.1, then
    // 6.57. Under a finger, or without lerp, it takes the target at once.
    if (lerp && dragPointerId == EMPTY)
        moved = x + (targetPosition - x) * 0.3f;
    moved = std::clamp(moved, leftLimit, rightLimit);
    engine::Vector3 at = transform()->localPosition();
    transform()->SetLocalPosition({moved, at.y, at.z});
}

// Follows one finger at a time; a second gets null. Returning the palette, not the character,
// leaves it open whether this becomes a scroll or a pull into the room, which OnPointerDrag
// decides.
IObject* BatchPaletteContent::OnPointerDown(engine::Vector2 worldPoint, int pointerId) {
    if (dragPointerId != EMPTY)
        return nullptr;
    dragObject = nullptr;
    if (Batch* page = CurrentBatch()) {
        try {
            dragObject = page->GetDragCharacter(worldPoint);
        } catch (...) {
            engine::Log::Error("BatchPaletteContent: finding the character under the finger failed: " +
                               engine::ExceptionText(std::current_exception()));
            dragObject = nullptr;
        }
    }
    dragStart = worldPoint;
    dragPointerId = pointerId;
    const float p = LocalX(worldPoint);
    // The distance from strip to finger at touch; subtracting it during the drag keeps the strip
    // from jumping under the finger.
    offset = p - transform()->localPosition().x;
    engine::Log::Info("offset is " + std::to_string(offset));
    lastTouchX = currentTouchX = p;
    return palette.Get();
}

IObject* BatchPaletteContent::OnPointerDrag(engine::Vector2 worldPoint, int pointerId) {
    if (pointerId != dragPointerId)
        return nullptr;
    CharacterPalette* owner = palette.Get();
    // A rise of at least DRAG_THRESHOLD since the touch turns the scroll into a pull. The finger
    // is released here and passed to the character's own OnPointerDown, whose result becomes the
    // pointer's new target.
    if (PaletteObject* character = dragObject.Get();
        character && owner && worldPoint.y - dragStart.y >= DRAG_THRESHOLD) {
        owner->TransferObjectToCurrentScene(character);
        RemoveObjectFromPalette(character);
        dragPointerId = EMPTY;
        dragObject = nullptr;
        AnalyticsManager::Builder(EventName::CharacterSelected)
            .Add(ParameterName::Entity, character->gameObject()->name())
            .Send();
        return character->OnPointerDown(worldPoint, pointerId);
    }
    const float p = LocalX(worldPoint);
    targetPosition = p - offset;
    lastTouchX = currentTouchX;
    currentTouchX = p;
    return owner;
}

IObject* BatchPaletteContent::OnPointerUp(engine::Vector2 worldPoint, int pointerId) {
    if (pointerId != dragPointerId)
        return nullptr;
    dragObject = nullptr;
    // Adds five times the last drag step as a fling: a step of 0.2 moves the target by 1. A touch
    // without a drag adds nothing, as both values are still equal.
    targetPosition += (currentTouchX - lastTouchX) * 5.0f;
    dragPointerId = EMPTY;
    const float moved = worldPoint.x - dragStart.x;
    // A finger that moved left by more than 5 asks for the next page, one that moved right for the
    // previous.
    if (std::fabs(moved) > 5.0f)
        OnSwipe(moved < 0.0f);
    return palette.Get();
}

PaletteObject* BatchPaletteContent::OnTap(engine::Vector2 worldPos, int pointerId) {
    Batch* page = CurrentBatch();
    if (!page)
        return nullptr;
    for (const engine::Ref<PaletteObject>& slot : page->paletteObjects) {
        PaletteObject* one = slot.Get();
        engine::Collider2D* touch = one ? one->TouchCollider() : nullptr;
        if (touch && touch->OverlapPoint(worldPos)) {
            one->OnTap(worldPos, pointerId);
            return one;
        }
    }
    return nullptr;
}

// Returns false before touching the character when there is no palette or page to take it;
// otherwise it leaves the room first and then joins the page.
bool BatchPaletteContent::OnCharacterDropped(PaletteObject* character) {
    CharacterPalette* owner = palette.Get();
    if (!character || !owner || batches.empty())
        return false;
    // In the frame after a rebuild no page is loaded yet: the character joins the page about to load.
    int index = batchIndex >= 0 ? batchIndex : std::max(nextBatchIndex, 0);
    index = std::clamp(index, 0, BatchCount() - 1);
    Batch* page = batches[static_cast<size_t>(index)].Get();
    if (!page)
        return false;
    owner->TransferObjectFromCurrentScene(character);
    page->OnCharacterDropped(character);
    currentCount += 1;
    return true;
}

void BatchPaletteContent::UnloadCurrentBatch() {
    if (Batch* page = CurrentBatch())
        page->Unload(false);
}

// An empty guid, the default, matches the first live character on the page.
PaletteObject* BatchPaletteContent::GetCharacterFromCurrentBatch(const std::string& guid) {
    Batch* page = CurrentBatch();
    if (!page)
        return nullptr;
    for (const engine::Ref<PaletteObject>& slot : page->paletteObjects)
        if (PaletteObject* one = slot.Get(); one && (guid.empty() || one->prefabGuid == guid))
            return one;
    return nullptr;
}

std::vector<PaletteObject*> BatchPaletteContent::GetCharactersLoadedInPalette() const {
    Batch* page = CurrentBatch();
    return page ? page->GetCharactersLoadedInPalette() : std::vector<PaletteObject*>{};
}

void BatchPaletteContent::RemoveObjectFromPalette(PaletteObject* character) {
    if (!character)
        return;
    engine::Log::Info("removing " + character->gameObject()->name());
    if (Batch* page = CurrentBatch())
        page->RemoveObjectFromBatch(character);
    character->EnableTouchCollider(true);
    currentCount -= 1;
    character->SetLocalScaleLerped(scaleFactor);
    CheckCharacterCount();
}

void BatchPaletteContent::CheckCharacterCount() {
    engine::Log::Info(":::::: current character count is " + std::to_string(currentCount) + " in batch Index " +
                      std::to_string(batchIndex) + " :::::");
    if (currentCount > 0)
        return;
    OnSwipe(batchIndex + 1 < BatchCount() - 1);
    // Loads at once rather than waiting for the strip to arrive, since the page in view has nobody
    // left to show.
    StartLoading(nextBatchIndex, true);
}

// Steps from the loaded page, not from nextBatchIndex, so two quick left swipes on page 0 both
// start at page 1. Pages without characters are passed over: if page 1 is empty and page 2 is not,
// the result is 2.
void BatchPaletteContent::OnSwipe(bool isLeftSwipe) {
    const int pages = BatchCount();
    if (pages == 0)
        return;
    const int step = isLeftSwipe ? 1 : -1;
    int next = std::clamp(batchIndex + step, 0, pages - 1);
    while (true) {
        Batch* page = batches[static_cast<size_t>(next)].Get();
        if (page && page->currentCharacterCount != 0)
            break;
        const int further = std::clamp(next + step, 0, pages - 1);
        // Clamping returns the same index at either end, which stops the search there even if that
        // last page is empty.
        if (further == next)
            break;
        next = further;
    }
    nextBatchIndex = next;
    if (Batch* page = batches[static_cast<size_t>(next)].Get())
        currentCount = page->currentCharacterCount;
    SetArrows(next);
}

// The routine may be running on the room or the scene builder, which can outlive this component;
// left alone, it would resume on a destroyed object.
void BatchPaletteContent::OnDestroy() {
    StopLoading();
}

} // namespace wobo
