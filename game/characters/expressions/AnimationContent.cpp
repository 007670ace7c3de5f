/*
 * Runs the scrolling row of expression thumbnails and lets a finger pull one out into the room.
 * SetData fills the row one thumbnail a frame, after Init has given it the palette and the assets.
 * The pointer methods move only targetPosition, and IUpdate brings the row towards it and clamps
 * it between the two limits. dragPointerId gives the row to one finger at a time. A mostly upward
 * drag lifts the touched thumbnail, and far enough out a copy takes over both the finger and the
 * rest of the drag.
 */
#include "game/characters/expressions/AnimationContent.h"

#include "engine/base/Mathf.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectWorld.h"
#include "game/characters/expressions/AnimationAssetManager.h"
#include "game/characters/expressions/AnimationDisplayThumbnail.h"
#include "game/characters/expressions/AnimationPalette.h"
#include "game/characters/expressions/AnimationThumbnail.h"
#include "game/core/assets/AssetLoader.h"
#include "game/core/audio/SoundManager.h"
#include "game/world/room/InteractiveSystem.h"

#include <algorithm>
#include <cmath>

namespace wobo {

namespace {
constexpr float kPullOut = 0.625f;
// A thumbnail closer than this to its resting place is left alone, so no snap back starts for a
// tiny offset.
constexpr float kSnapBack = 0.05f;
constexpr float kFling = 5.0f;
// Share of the remaining way covered in one frame. At 1 the row sits right under the finger; at
// 0.3 a gap of 1.0 shrinks to 0.7, then 0.49, so a released row glides to rest.
constexpr float kFollowDragging = 1.0f;
constexpr float kFollowFree = 0.3f;
constexpr float kRad2Deg = 57.29578f;
} // namespace

void AnimationContent::Init(InteractiveSystem* /*system*/, std::shared_ptr<AnimationAssetManager> assetManager,
                            AnimationPalette* palette) {
    animationAssetManager = std::move(assetManager);
    Palette = palette;
}

void AnimationContent::PlaySound(const std::string& sound) {
    AnimationPalette* palette = Palette.Get();
    InteractiveSystem* room = palette ? palette->ISystem() : nullptr;
    if (SoundManager* audio = room ? room->Audio() : nullptr)
        audio->PlayOneShot(sound, 1.0f);
}

// Drags are measured in the palette's space, where the row's own position and limits lie. Without
// a palette the world point is passed back unchanged.
engine::Vector2 AnimationContent::PaletteLocal(engine::Vector2 worldPoint) const {
    AnimationPalette* palette = Palette.Get();
    if (!palette)
        return worldPoint;
    const engine::Vector3 local = palette->transform()->InverseTransformPoint({worldPoint.x, worldPoint.y, 0.0f});
    return {local.x, local.y};
}

void AnimationContent::ClampRow() {
    engine::Vector3 local = transform()->localPosition();
    if (local.x < leftLimit)
        local.x = leftLimit;
    else if (local.x > rightLimit)
        local.x = rightLimit;
    transform()->SetLocalPosition(local);
}

void AnimationContent::UpdatePositions(int count) {
    AnimationPalette* palette = Palette.Get();
    const float openSize = palette ? palette->paletteOpenSize : 0.0f;
    rightLimit = 0.0f;
    targetPosition = 0.0f;
    // A row shorter than the strip has nowhere to scroll: it rests at the left. Without this the two
    // limits cross and the row jumps between them every frame.
    leftLimit = std::min(openSize - gapBetweenThumbnail * static_cast<float>(count) - 2.4f, rightLimit);
    ClampRow();
}

// Gives null when there is no palette or its template doesn't load. On success the new thumbnail
// joins the row's list, which is how touches and frame updates reach it.
AnimationDisplayThumbnail* AnimationContent::SetThumbnailData(const AnimationInfo& info, engine::Transform* parent,
                                                              engine::Vector3 localPosition) {
    AnimationPalette* palette = Palette.Get();
    AnimationDisplayThumbnail* original =
        palette ? AssetLoader::LoadReferencedAsset<AnimationDisplayThumbnail>(palette->displayThumbnail) : nullptr;
    if (!original)
        return nullptr;
    engine::GameObject* made = engine::Instantiate(*original->gameObject(), parent);
    auto* thumbnail = made->GetComponent<AnimationDisplayThumbnail>();
    if (!thumbnail)
        return nullptr;
    thumbnail->SetInfo(info);
    thumbnail->animationContent = this;
    thumbnail->transform()->SetLocalPosition(localPosition);
    // The palette can't be null here, since the template was found through it.
    thumbnail->SetISystem(palette->ISystem());
    animations.emplace_back(thumbnail);
    return thumbnail;
}

engine::Routine AnimationContent::SetData() {
    AnimationPalette* palette = Palette.Get();
    if (!palette)
        co_return;
    animations.clear();
    if (AnimationDisplayThumbnail* reset = palette->resetThumbnail.Get()) {
        // The reset expression names no sprite: the face goes back to the person's own.
        if (reset->info.animationName.empty())
            reset->info.animationName = "reset";
        reset->animationContent = this;
        reset->SetISystem(palette->ISystem());
        animations.emplace_back(reset);
    }
    // A copy, because the loop below waits between frames and the asset's list could change in the
    // meantime.
    const std::vector<AnimationInfo> expressions =
        animationAssetManager ? animationAssetManager->expressionAnimations : std::vector<AnimationInfo>{};
    UpdatePositions(static_cast<int>(expressions.size()));
    engine::Ref<AnimationContent> self(this);
    // Counting from 1 puts the first expression one gap from the row's origin: with a gap of 1.5
    // the third stands at 4.5. Making one a frame spreads the cost of a long list.
    for (size_t k = 1; k <= expressions.size(); ++k) {
        SetThumbnailData(expressions[k - 1], transform(), {static_cast<float>(k) * gapBetweenThumbnail, 0.0f, 0.0f});
        co_await engine::NextFrame{};
        // The row may have been destroyed during the wait, so this is checked before any member is
        // used again.
        if (!self)
            co_return;
    }
}

void AnimationContent::IUpdate() {
    engine::Vector3 local = transform()->localPosition();
    const float follow = dragPointerId != kNoPointer ? kFollowDragging : kFollowFree;
    local.x += (targetPosition - local.x) * follow;
    transform()->SetLocalPosition(local);
    // Only the row is clamped, not targetPosition, so a target beyond the end simply holds the row
    // at its edge.
    ClampRow();
    // A copy: a thumbnail switching itself off does not touch the list, but a destroyed one may be gone.
    const std::vector<engine::Ref<AnimationDisplayThumbnail>> row = animations;
    for (const engine::Ref<AnimationDisplayThumbnail>& ref : row)
        if (AnimationDisplayThumbnail* thumbnail = ref.Get())
            thumbnail->IEUpdate();
}

// A second finger is refused while one holds the row. A touch that hits no thumbnail still takes
// the row, so it can be scrolled by its gaps.
IObject* AnimationContent::OnPointerDown(engine::Vector2 worldPoint, int pointerId) {
    if (dragPointerId != kNoPointer)
        return nullptr;
    animationObj = nullptr;
    for (const engine::Ref<AnimationDisplayThumbnail>& ref : animations) {
        AnimationDisplayThumbnail* thumbnail = ref.Get();
        if (thumbnail && thumbnail->gameObject()->activeInHierarchy() && thumbnail->IsOverlapPoint(worldPoint)) {
            animationObj = thumbnail;
            const engine::Vector3 at = thumbnail->transform()->position();
            // The pull is measured from the thumbnail's position, not from where the finger landed
            // on it.
            dragStart = {at.x, at.y};
            PlaySound(expressionTapAudio);
            break;
        }
    }
    dragPointerId = pointerId;
    const engine::Vector2 p = PaletteLocal(worldPoint);
    // Keeping the finger's distance from the row stops a jump at the first drag. With the finger
    // at 3 and the row at -2 the offset is 5, so moving the finger to 2.5 sets the target to -2.5.
    offset = p.x - transform()->localPosition().x;
    lastTouchX = currentTouchX = p.x;
    return Palette.Get();
}

IObject* AnimationContent::OnPointerDrag(engine::Vector2 worldPoint, int pointerId) {
    if (pointerId != dragPointerId)
        return nullptr;
    if (AnimationDisplayThumbnail* thumbnail = animationObj.Get()) {
        const engine::Vector2 d = worldPoint - dragStart;
        const float angle = std::atan2(d.y, d.x) * kRad2Deg;
        // Only a drag within 60 degrees of straight up lifts the thumbnail. A way of (0.1, 0.3) is
        // about 72 degrees and lifts; (0.3, 0.1) is about 18 and only scrolls.
        if (angle > 30.0f && angle < 150.0f) {
            if (d.magnitude() <= kPullOut) {
                thumbnail->transform()->SetPosition({worldPoint.x, worldPoint.y, 0.0f});
            } else {
                // Past the pull-out distance the thumbnail goes back and the row lets go of the
                // finger before the copy is made. The row is thus free for another touch even when
                // no copy results.
                thumbnail->SnapBackToContent(d.normalized() * 0.2f, true);
                dragPointerId = kNoPointer;
                animationObj = nullptr;
                AnimationPalette* palette = Palette.Get();
                InteractiveSystem* room = palette ? palette->ISystem() : nullptr;
                AnimationThumbnail* copy =
                    room ? thumbnail->GetNewInstance(room->transform(), {worldPoint.x, worldPoint.y, 0.0f}) : nullptr;
                if (!copy)
                    return palette;
                // The room learns of the copy as its selected object first; then the press is
                // replayed on the copy, and its answer is returned as the finger's new listener.
                room->UpdateSelectedObjectOnDragFromPalette(copy);
                PlaySound(expressionDragAudio);
                return copy->OnPointerDown(worldPoint, pointerId);
            }
        } else {
            // The drag has turned sideways or down, so a lifted thumbnail returns to its place
            // while the row goes on scrolling.
            const engine::Vector3 now = thumbnail->transform()->localPosition();
            if ((now - thumbnail->LocalStartPos).magnitude() >= kSnapBack)
                thumbnail->SnapBackToContent({0.0f, 0.0f}, false);
        }
    }
    const engine::Vector2 p = PaletteLocal(worldPoint);
    // The last two finger places are kept so that OnPointerUp can tell how fast the row was
    // moving.
    lastTouchX = currentTouchX;
    currentTouchX = p.x;
    targetPosition = p.x - offset;
    return Palette.Get();
}

IObject* AnimationContent::OnPointerUp(engine::Vector2 /*worldPoint*/, int pointerId) {
    if (pointerId != dragPointerId)
        return nullptr;
    // The last drag step is thrown on five times over: a step of 0.2 moves the target 1.0 further.
    // As the finger is let go below, the row covers that at the slower free rate.
    targetPosition += (currentTouchX - lastTouchX) * kFling;
    if (AnimationDisplayThumbnail* thumbnail = animationObj.Get()) {
        const engine::Vector3 now = thumbnail->transform()->localPosition();
        if ((now - thumbnail->LocalStartPos).magnitude() >= kSnapBack)
            thumbnail->SnapBackToContent({0.0f, 0.0f}, false);
    }
    animationObj = nullptr;
    dragPointerId = kNoPointer;
    return Palette.Get();
}

} // namespace wobo
