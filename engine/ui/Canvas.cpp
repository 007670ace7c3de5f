/*
 * Keeps a list of the enabled canvases and uses it to draw and hit-test the root ones. DrawTree
 * and RaycastTree walk the hierarchy in the same order, an object before its children, so the last
 * graphic hit is the one drawn on top. Refresh must run before either walk, because it fits an
 * overlay root to the screen and then rebuilds the layout; LateUpdate, DrawAll and
 * EventSystem::RaycastUI call it. A canvas below another enabled one is not drawn by itself: the
 * root's walk reaches its graphics.
 */
#include "engine/ui/Canvas.h"

#include "engine/base/Mathf.h"
#include "engine/object/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawContext.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Holds raw pointers in the order the canvases were enabled, so a canvas must take itself out
// before it dies.
std::vector<Canvas*>& Enabled() {
    static std::vector<Canvas*> canvases;
    return canvases;
}

bool Usable(const Component* c) {
    return c->isActiveAndEnabled() && !c->IsDestroyed();
}

// The screen box round a rect, for clipping.
Rect ScreenBox(const RectTransform& rt, const UiDrawContext& context) {
    Vector3 corners[4];
    rt.GetWorldCorners(corners);
    // Starts from a real corner, not zero, so the box is not stretched to the origin. Corners (10,
    // 20), (10, 60), (90, 60) and (90, 20) give x 10, y 20, width 80, height 40; a rotated rect
    // gives the upright box round it.
    Vector2 lo = context.ToScreen(corners[0]);
    Vector2 hi = lo;
    for (const Vector3& c : corners) {
        Vector2 s = context.ToScreen(c);
        lo = {std::min(lo.x, s.x), std::min(lo.y, s.y)};
        hi = {std::max(hi.x, s.x), std::max(hi.y, s.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

RectMask2D* MaskOn(const GameObject* go) {
    RectMask2D* mask = go->GetComponent<RectMask2D>();
    return mask && mask->enabled() ? mask : nullptr;
}

} // namespace

Canvas::~Canvas() {
    // Covers a canvas destroyed while still listed; erasing one already gone does nothing.
    std::erase(Enabled(), this);
}

void Canvas::Awake() {
    // Comes before Refresh, which does nothing when the transform is not a RectTransform.
    RectTransform::Ensure(gameObject());
    Refresh();
}

void Canvas::OnEnable() {
    // A canvas listed twice would be drawn twice.
    if (std::find(Enabled().begin(), Enabled().end(), this) == Enabled().end())
        Enabled().push_back(this);
}

void Canvas::OnDisable() {
    std::erase(Enabled(), this);
}

void Canvas::LateUpdate() {
    if (isRootCanvas())
        Refresh();
}

RectTransform* Canvas::rectTransform() const {
    return dynamic_cast<RectTransform*>(transform());
}

float Canvas::scaleFactor() const {
    const CanvasScaler* scaler = GetComponent<CanvasScaler>();
    if (!scaler || !scaler->enabled())
        return 1.0f;
    float s = scaler->ScaleFor(Screen::width(), Screen::height());
    // UpdateOverlayRoot divides by this, so zero, negative, NaN or infinite scales become 1.
    return s > 1e-4f && std::isfinite(s) ? s : 1.0f;
}

bool Canvas::isRootCanvas() const {
    // A disabled canvas above does not count, so switching a parent canvas off makes this one a
    // root.
    for (Transform* t = transform()->parent(); t; t = t->parent())
        if (Canvas* c = t->gameObject()->GetComponent<Canvas>(); c && c->enabled())
            return false;
    return true;
}

Canvas* Canvas::rootCanvas() {
    Canvas* root = this;
    // Does not stop at the first canvas found, so the last one assigned is the topmost.
    for (Transform* t = transform()->parent(); t; t = t->parent())
        if (Canvas* c = t->gameObject()->GetComponent<Canvas>(); c && c->enabled())
            root = c;
    return root;
}

Camera* Canvas::eventCamera() const {
    if (renderMode == CanvasRenderMode::ScreenSpaceOverlay)
        return nullptr;
    Camera* cam = worldCamera.Get();
    // A camera that is gone or switched off falls back to the main one, which may be null too, so
    // callers must check.
    if (!cam || !Usable(cam))
        cam = Camera::main();
    return cam;
}

void Canvas::UpdateOverlayRoot(RectTransform* rt) {
    float s = scaleFactor();
    float w = static_cast<float>(Screen::width());
    float h = static_cast<float>(Screen::height());
    // Each setter re-places the tree, so only what changed is set.
    if (rt->pivot() != Vector2(0.5f, 0.5f))
        rt->SetPivot({0.5f, 0.5f});
    // The size is in canvas units: a 1600x1200 screen at scale 2 gives 800x600, which the local
    // scale below turns back into pixels.
    Vector2 size{w / s, h / s};
    if (rt->sizeDelta() != size)
        rt->SetSizeDelta(size);
    if (rt->localRotation() != Quaternion::identity())
        rt->SetLocalRotation(Quaternion::identity());
    // Dividing by the parent's scale makes the world scale come out as s: for s = 2 under a parent
    // scaled by 4, the local scale is 0.5. A zero parent scale leaves s as it is.
    Vector3 parentScale = rt->parent() ? rt->parent()->lossyScale() : Vector3::one();
    auto div = [](float a, float b) { return b != 0.0f ? a / b : a; };
    Vector3 scale{div(s, parentScale.x), div(s, parentScale.y), rt->localScale().z};
    if (rt->localScale() != scale)
        rt->SetLocalScale(scale);
    // With the pivot in the middle, this puts the rect over 0..w and 0..h, so world x and y in an
    // overlay canvas are screen pixels. EventSystem::Click relies on that.
    Vector3 centre{w * 0.5f, h * 0.5f, rt->position().z};
    if (rt->position() != centre) {
        rt->SetPosition(centre);
        rt->ForceUpdateRectTransforms();
    }
}

void Canvas::Refresh() {
    RectTransform* rt = rectTransform();
    if (!rt)
        return;
    if (renderMode == CanvasRenderMode::ScreenSpaceOverlay && isRootCanvas())
        UpdateOverlayRoot(rt);
    // Runs after the root is sized, since the layout below depends on that size.
    LayoutRebuilder::ForceRebuild(rt);
}

std::vector<Canvas*> Canvas::RootCanvasesInDrawOrder() {
    std::vector<Canvas*> out;
    for (Canvas* c : Enabled()) {
        if (!Usable(c) || !c->isRootCanvas())
            continue;
        if (c->renderMode == CanvasRenderMode::WorldSpace) {
            Camera* cam = c->eventCamera();
            // A world canvas shows only through a camera that draws to the screen and sees its layer.
            if (!cam || cam->targetTexture || !((cam->cullingMask >> (c->gameObject()->layer() & 31)) & 1u))
                continue;
        }
        out.push_back(c);
    }
    // Bottom first: world canvases, then overlays. The sort is stable, so canvases that tie stay
    // in the order they were enabled.
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        bool aWorld = a->renderMode == CanvasRenderMode::WorldSpace;
        bool bWorld = b->renderMode == CanvasRenderMode::WorldSpace;
        if (aWorld != bWorld)
            return aWorld;
        if (aWorld) {
            // Not null here, as world canvases without a camera were left out above.
            float da = a->eventCamera()->depth;
            float db = b->eventCamera()->depth;
            if (da != db)
                return da < db;
        }
        return a->sortingOrder < b->sortingOrder;
    });
    return out;
}

void Canvas::DrawAll(Renderer& renderer) {
    for (Canvas* c : RootCanvasesInDrawOrder()) {
        // Taken before Refresh, so a canvas destroyed during the rebuild is noticed and not drawn.
        Ref<Canvas> ref(c);
        c->Refresh();
        if (ref.IsAlive())
            c->Draw(renderer);
    }
}

void Canvas::Draw(Renderer& renderer) {
    UiDrawContext context;
    context.renderer = &renderer;
    context.camera = eventCamera();
    DrawTree(gameObject(), context);
}

void Canvas::DrawTree(GameObject* go, const UiDrawContext& context) {
    // Checking activeSelf is enough, because the walk never gets below an inactive object.
    if (!go->activeSelf() || go->IsDestroyed())
        return;
    RectMask2D* mask = MaskOn(go);
    auto* maskRect = mask ? dynamic_cast<RectTransform*>(go->transform()) : nullptr;
    // Pushed before the object's own graphics, so the mask clips them as well as the children. The
    // same maskRect test guards PopClip, which keeps the two paired.
    if (maskRect)
        context.renderer->PushClip(ScreenBox(*maskRect, context));
    for (const auto& c : go->components()) {
        if (c->kind() != ComponentKind::UiGraphic)
            continue;
        auto* g = static_cast<Graphic*>(c.get());
        if (g->isActiveAndEnabled() && !g->IsDestroyed() && g->drawColor().a > 0.0f)
            g->Draw(context);
    }
    for (Transform* child : go->transform()->children())
        DrawTree(child->gameObject(), context);
    if (maskRect)
        context.renderer->PopClip();
}

GameObject* Canvas::Raycast(Vector2 screenPoint) {
    if (!Usable(this))
        return nullptr;
    Camera* cam = eventCamera();
    // A null camera is normal for an overlay canvas, but a world canvas without one cannot be
    // seen, so it cannot be hit.
    if (renderMode == CanvasRenderMode::WorldSpace && !cam)
        return nullptr;
    GameObject* hit = nullptr;
    RaycastTree(gameObject(), screenPoint, cam, hit);
    return hit;
}

void Canvas::RaycastTree(GameObject* go, Vector2 point, const Camera* cam, GameObject*& hit) {
    if (!go->activeSelf() || go->IsDestroyed())
        return;
    // A point outside the mask rules out the object and everything below it, in line with the
    // clipping in DrawTree.
    if (MaskOn(go)) {
        auto* rt = dynamic_cast<RectTransform*>(go->transform());
        if (rt && !rt->ContainsScreenPoint(point, cam))
            return;
    }
    for (const auto& c : go->components()) {
        if (c->kind() != ComponentKind::UiGraphic)
            continue;
        auto* g = static_cast<Graphic*>(c.get());
        // Does not return on a hit: a later component or child overwrites it, which leaves the
        // topmost.
        if (g->isActiveAndEnabled() && !g->IsDestroyed() && g->Raycast(point, cam))
            hit = go;
    }
    for (Transform* child : go->transform()->children())
        RaycastTree(child->gameObject(), point, cam, hit);
}

} // namespace engine
