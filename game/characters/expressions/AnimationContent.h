#pragma once

#include "engine/base/Vector2.h"
#include "engine/base/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/routine/Routine.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Transform;
} // namespace engine

namespace wobo {

class AnimationAssetManager;
class AnimationDisplayThumbnail;
class AnimationPalette;
class IObject;
class InteractiveSystem;
struct AnimationInfo;

// The scrolling row of the expression strip: scrolls sideways under the finger, and lets a thumbnail
// pulled upwards out of the row go on as a copy the finger drags.
class AnimationContent : public engine::Component {
public:
    static constexpr int kNoPointer = -999;

    std::vector<engine::Ref<AnimationDisplayThumbnail>> animations;
    int dragPointerId = kNoPointer;
    engine::Ref<AnimationDisplayThumbnail> animationObj;
    engine::Vector2 dragStart;
    float offset = 0.0f;
    float lastTouchX = 0.0f;
    float currentTouchX = 0.0f;
    float targetPosition = 0.0f;
    float leftLimit = 0.0f;
    float rightLimit = 0.0f;
    std::shared_ptr<AnimationAssetManager> animationAssetManager;
    float gapBetweenThumbnail = 1.12f;
    std::string expressionTapAudio = "sfx_expression tap";
    std::string expressionDragAudio = "sfx_expression drag";
    engine::Ref<AnimationPalette> Palette;

    AnimationContent() = default;
    AnimationContent(const AnimationContent& other)
        : Component(other), gapBetweenThumbnail(other.gapBetweenThumbnail),
          expressionTapAudio(other.expressionTapAudio), expressionDragAudio(other.expressionDragAudio) {}

    void Init(InteractiveSystem* system, std::shared_ptr<AnimationAssetManager> assetManager,
              AnimationPalette* palette);
    void IUpdate();
    virtual IObject* OnPointerDown(engine::Vector2 worldPoint, int pointerId);
    virtual IObject* OnPointerDrag(engine::Vector2 worldPoint, int pointerId);
    virtual IObject* OnPointerUp(engine::Vector2 worldPoint, int pointerId);
    // Fills the row: the reset thumbnail first, then one thumbnail a frame per expression.
    engine::Routine SetData();
    void UpdatePositions(int count);
    AnimationDisplayThumbnail* SetThumbnailData(const AnimationInfo& info, engine::Transform* parent,
                                                engine::Vector3 localPosition);

private:
    // The point in the palette's own units.
    engine::Vector2 PaletteLocal(engine::Vector2 worldPoint) const;
    void ClampRow();
    void PlaySound(const std::string& sound);
};

} // namespace wobo
