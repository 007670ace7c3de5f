#pragma once

#include "engine/base/Bounds.h"
#include "engine/base/Vector2.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Camera;
class RectTransform;

enum class ScrollMovement {
    Unrestricted, // the content goes wherever it is dragged
    Elastic,      // past the edges it gives, then springs back
    Clamped,      // it never leaves the viewport uncovered
};

// Drags its content (a child rect of the viewport) inside the viewport, along the axes allowed.
// normalizedPosition runs 0..1 per axis: x 0 shows the content's left edge, y 0 its bottom edge.
// Disabling the component stops it taking drags. Drag handlers are virtual so that a list can add
// its own behaviour and call these. The viewport needs a RectMask2D to clip what scrolls out.
class ScrollRect : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport; // null: this object's rect
    bool horizontal = true;
    bool vertical = true;
    ScrollMovement movementType = ScrollMovement::Elastic;
    float elasticity = 0.1f; // seconds to spring back, roughly
    bool inertia = true;
    float decelerationRate = 0.135f; // the share of the speed kept after a second
    UiEvent<Vector2> onValueChanged;

    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 value);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPositionOnAxis(value, 0); }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPositionOnAxis(value, 1); }
    Vector2 velocity() const { return velocity_; }
    void SetVelocity(Vector2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = {}; }
    bool isDragging() const { return dragging_; }

    RectTransform* viewRect() const;
    // Content and viewport boxes in the viewport's local units.
    Bounds contentBounds() const;
    Bounds viewBounds() const;

    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData& data) override;

    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override;

    ScrollRect() = default;
    ScrollRect(const ScrollRect& other);

protected:
    // Moves the content's anchored position (only along the allowed axes) and reports the change.
    void SetContentAnchoredPosition(Vector2 position);
    void SetNormalizedPositionOnAxis(float value, int axis);
    // Raises onValueChanged when the normalised position moved since it last did.
    void ReportPosition();

private:
    // How far the content must move to cover the viewport again after moving by delta.
    Vector2 CalculateOffset(Vector2 delta) const;
    Camera* EventCamera() const;
    Bounds ContentBoundsFilled() const;

    bool dragging_ = false;
    Vector2 pointerStartLocal_;
    Vector2 contentStartPosition_;
    Vector2 velocity_;
    Vector2 previousPosition_;
    Vector2 lastReported_{-1.0f, -1.0f};
};

} // namespace engine
