#pragma once

#include "engine/base/Rect.h"
#include "engine/base/Vector2.h"
#include "engine/base/Vector3.h"
#include "engine/object/Transform.h"

#include <string>

namespace engine {

class Camera;
class GameObject;

// A transform with a rectangle, placed inside its parent's rectangle:
//   size             = (anchorMax - anchorMin) * parent size + sizeDelta
//   local position   = the anchor point (anchors lerped by the pivot, in the parent's rect) + anchoredPosition
//   rect             = the size round the pivot, in local units
// A rect whose parent is no rect transform (a canvas root) has no anchor point: its position is
// its anchoredPosition. Layout runs from the parent's rect down: the setters re-place this rect and
// every rect below it, and canvases re-place their whole tree before they draw or take a pointer.
// Moving it as a plain transform (tweens, SetPosition, SetParent keeping the world pose) is followed:
// anchoredPosition takes up the move. z is left alone.
class RectTransform : public Transform {
public:
    enum class Axis { Horizontal, Vertical };

    RectTransform() = default;
    RectTransform(const RectTransform& other) = default;
    ~RectTransform() override;

    // The rect transform of go, swapping a plain transform for one that keeps its place.
    static RectTransform* Ensure(GameObject* go);
    // A new child object with a rect transform, at the parent's anchor point.
    static RectTransform* CreateChild(std::string name, Transform* parent);

    Vector2 anchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vector2 v);
    Vector2 anchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    // Normalised in the rect: (0, 0) is its bottom-left corner. Changing it keeps anchoredPosition.
    Vector2 pivot() const { return pivot_; }
    void SetPivot(Vector2 v);
    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 v);
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 v);
    // The lower-left corner's offset from the lower-left anchor, and the upper-right's from the upper-right.
    Vector2 offsetMin() const;
    void SetOffsetMin(Vector2 v);
    Vector2 offsetMax() const;
    void SetOffsetMax(Vector2 v);
    // Sizes one axis to size, whatever the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // In local units, round the pivot.
    Rect rect() const;
    // Bottom-left, top-left, top-right, bottom-right. World units are screen pixels on an overlay canvas.
    void GetWorldCorners(Vector3 corners[4]) const;
    void GetLocalCorners(Vector3 corners[4]) const;
    // cam is the canvas's camera: null for an overlay canvas, whose world is the screen.
    bool ContainsScreenPoint(Vector2 screenPoint, const Camera* cam) const;
    bool ScreenPointToLocalPoint(Vector2 screenPoint, const Camera* cam, Vector2& local) const;

    // Places this rect and every rect below it from its parent's rect now.
    void ForceUpdateRectTransforms();

    void Awake() override;

private:
    friend void RegisterUiTypes();

    // The parent's rect; false when the parent is no rect transform.
    bool ParentRect(Rect& out) const;
    Rect RectIn(const Rect* parent) const;
    Vector2 AnchorPoint(const Rect* parent) const;
    // Takes up a move made as a plain transform since this last placed itself.
    void Follow(const Rect* parent) const;
    void PlaceSelf(const Rect* parent);
    void PlaceTree(const Rect* parent);
    // A change to this rect's own values: follow first, change, then re-place.
    template <typename F> void Change(F&& change);
    // Places the chain of rects from the topmost down to this one.
    void PlaceChain() const;

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    mutable Vector2 anchoredPosition_;
    Vector2 sizeDelta_{100.0f, 100.0f};
    // Where this last put its local position; a different local position means someone moved it.
    mutable Vector2 placedAt_;
    mutable bool placed_ = false;
};

} // namespace engine
