/*
 * Turns the objects of a world into calls on a render backend, camera by camera, then runs overlay
 * passes on top. RenderFrame orders the cameras and gives each a CameraPass, which walks the
 * scenes once, gathers quads, sort keys, masks and lights into flat arrays, then sorts the items
 * and draws them. Masked or revealed drawables go through a shared scratch target into pictures
 * that the renderer keeps from frame to frame. World space and the public drawing calls count y
 * upwards while the backend counts it downwards, so coordinates are flipped on the way. Clips form
 * a stack that is applied again after a camera or a readback has switched targets.
 */
#include "engine/render/Renderer.h"

#include "engine/base/Log.h"
#include "engine/base/Mathf.h"
#include "engine/base/Precondition.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectWorld.h"
#include "engine/object/Scene.h"
#include "engine/object/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Drawable2D.h"
#include "engine/render/Light2D.h"
#include "engine/render/Material.h"
#include "engine/render/RenderEffects.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <unordered_map>

namespace engine {

namespace {

// The constructor saves the former value in previous_ and the destructor puts it back, so
// renderers nest when they are destroyed in reverse order of creation.
Renderer* gCurrent = nullptr;

// World to target pixels (origin top left, y down) for one camera.
struct View {
    float camX = 0.0f;
    float camY = 0.0f;
    float scale = 1.0f; // pixels per world unit
    float halfW = 0.0f;
    float halfH = 0.0f;
    int width = 0;
    int height = 0;

    // With the camera at the origin, scale 60 and an 800 by 600 target, world (1, 2) lands at
    // (460, 180): 60 right of the middle and 120 above it.
    Vector2 ToTarget(Vector3 w) const { return {(w.x - camX) * scale + halfW, halfH - (w.y - camY) * scale}; }
    // Exact inverse of ToTarget. The per-pixel tests pass x + 0.5 and y + 0.5 to ask about a
    // pixel's centre and not its corner.
    Vector2 ToWorld(Vector2 t) const { return {(t.x - halfW) / scale + camX, (halfH - t.y) / scale + camY}; }
    Bounds WorldBounds() const {
        Bounds b;
        b.SetMinMax(Vector3(camX - halfW / scale, camY - halfH / scale, 0.0f),
                    Vector3(camX + halfW / scale, camY + halfH / scale, 0.0f));
        return b;
    }
};

// Source rectangle from the bottom-left corner to the backend's top-left one, in whole pixels.
RectInt ToBackendSource(Rect source, int textureHeight) {
    // The edges are rounded, not the size, so neighbouring rectangles that share an edge still
    // share it afterwards. In a texture 64 high, y from 10 to 26 becomes a top of 64 - 26 = 38 and
    // a height of 16.
    int x0 = static_cast<int>(std::lround(source.xMin()));
    int x1 = static_cast<int>(std::lround(source.xMax()));
    int y0 = static_cast<int>(std::lround(source.yMin()));
    int y1 = static_cast<int>(std::lround(source.yMax()));
    return {x0, textureHeight - y1, x1 - x0, y1 - y0};
}

// Alpha is left alone, so a dark light blackens a sprite without making it transparent.
Color Lit(Color c, Color light) {
    return {c.r * light.r, c.g * light.g, c.b * light.b, c.a};
}

void ApplyEffect(const Material* material, EffectContext& fx) {
    RenderEffects::Apply(material ? std::string_view(material->shaderName()) : Material::kDefaultShader, fx);
}

// Quad corners in target pixels, as a box.
RectInt TargetBox(const std::array<Vector2, 4>& corners) {
    float x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
    for (const Vector2& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    // Rounds outwards so that partly covered pixels are included: x from 10.2 to 20.1 gives a left
    // edge of 10 and a width of 11.
    int ix0 = static_cast<int>(std::floor(x0));
    int iy0 = static_cast<int>(std::floor(y0));
    return {ix0, iy0, static_cast<int>(std::ceil(x1)) - ix0, static_cast<int>(std::ceil(y1)) - iy0};
}

// A drawable has up to two cuts a frame: its mask's and its reveal's.
uint64_t CutSlot(const Drawable2D* drawable, uint64_t which) {
    // Doubling the address frees the low bit for the kind of cut: 0 for the mask, 1 for the
    // reveal. The address is only a key and is not followed; a new drawable at a reused address
    // may find an old entry, and DrawCut compares the contents before it reuses the picture.
    return static_cast<uint64_t>(reinterpret_cast<uintptr_t>(drawable)) * 2u + which;
}

RectInt Union(RectInt a, RectInt b) {
    // An empty box is skipped, not joined. DrawCut starts from an empty region at the origin,
    // which would otherwise stretch every union to the corner of the target.
    if (a.empty())
        return b;
    if (b.empty())
        return a;
    int x0 = std::min(a.x, b.x);
    int y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.xMax(), b.xMax()) - x0, std::max(a.yMax(), b.yMax()) - y0};
}

} // namespace

// Offscreen pictures for drawing through masks, sized to the target they serve.
struct Renderer::Scratch {
    // Zero until DrawCut first needs it, and made anew when a camera with another target size
    // comes along.
    TextureHandle target = 0;
    int width = 0;
    int height = 0;
};

// One quad as the backend gets it: a texture drawn, or a rectangle filled where there is none.
struct QuadDraw {
    bool fill = false;
    Rect rect;
    TextureQuad quad;
    // Takes part in the comparison below, so pixels changed under an unchanged handle still cause
    // a cached cut to be remade.
    uint64_t revision = 0; // the texture's contents
    bool operator==(const QuadDraw&) const = default;
};

// A drawable's picture cut by a mask or a reveal, and everything it was made from.
struct Renderer::Cut {
    RectInt region;
    std::vector<QuadDraw> draws;
    // One byte per pixel, row by row from the region's top left corner.
    std::vector<uint8_t> keep; // keep(x, y) over the region
    TextureHandle picture = 0;
    int width = 0;
    int height = 0;
    // Cleared before a rebuild and set only once the pixels are uploaded, so a rebuild that fails
    // halfway is tried again at the next draw.
    bool made = false;
    // Set by DrawCut and cleared by DropUnusedCuts, which frees the entries that no camera touched
    // during the frame.
    bool used = false;
};

// Everything one camera draws in one pass: gathered from the scenes, sorted, drawn.
class Renderer::CameraPass {
public:
    CameraPass(Renderer& renderer, ObjectWorld& world, Camera& camera, int width, int height);
    void Run();

private:
    // One step of a sort path. Before compares the fields in this order, and sequence, a number
    // from the walk, settles the ties.
    struct KeyPart {
        int layer;
        int order;
        float z;
        uint32_t sequence;
    };
    // Keys and quads are held as start and count into keys_ and quads_, not as pointers, because
    // those vectors may move their contents while they grow.
    struct Item {
        Drawable2D* drawable;
        Scene* scene;
        uint32_t keyStart;
        uint32_t keyCount;
        uint32_t quadStart;
        uint32_t quadCount;
        bool lit;
    };
    // The group is the sequence of the innermost sorting group around the mask, or 0 for none.
    // Real sequences start at 1, so the two cannot be confused.
    struct MaskEntry {
        SpriteMask* mask;
        uint32_t group;
    };

    void Visit(GameObject* go, std::vector<KeyPart>& groups);
    void VisitComponents(GameObject* go, std::vector<KeyPart>& groups, uint32_t objectSequence);
    bool Before(const Item& a, const Item& b) const;
    Color LightFor(Scene* scene) const;
    void DrawItem(const Item& item);
    void DrawQuad(const SpriteQuad& q, const EffectContext& fx, Color light);
    bool PrepareQuad(const SpriteQuad& q, const EffectContext& fx, Color light, QuadDraw& out);
    void Emit(const QuadDraw& draw);
    void DrawMasked(const Item& item, const EffectContext& fx, Color light);
    void DrawReveal(const Item& item, const EffectContext& fx, Color light);
    // Draws the item alone into a scratch target and puts back only the pixels keep(x, y) answers
    // true for (target pixels).
    void DrawCut(const Item& item, const EffectContext& fx, Color light, const std::function<bool(int, int)>& keep,
                 uint64_t slot);
    // The reference stays valid while other stencils are added, since an unordered_map does not
    // move its elements. DrawMasked depends on that when it collects several.
    const std::vector<uint8_t>& Stencil(uint32_t group);

    Renderer& renderer_;
    RenderBackend& backend_;
    ObjectWorld& world_;
    Camera& camera_;
    View view_;
    Bounds viewBounds_;
    float cameraZ_;
    uint32_t sequence_ = 0;
    std::vector<KeyPart> keys_;
    std::vector<Item> items_;
    std::vector<SpriteQuad> quads_;
    std::vector<MaskEntry> masks_;
    std::vector<std::pair<Scene*, Color>> lights_;
    // Filled on demand while drawing, when masks_ is complete. The stencils are in target pixels
    // of this camera, so they live no longer than the pass.
    std::unordered_map<uint32_t, std::vector<uint8_t>> stencils_;
};

Renderer::CameraPass::CameraPass(Renderer& renderer, ObjectWorld& world, Camera& camera, int width, int height)
    : renderer_(renderer), backend_(*renderer.backend_), world_(world), camera_(camera) {
    Vector3 p = camera.transform()->position();
    // Keeps the division for the scale below away from zero and from negative sizes.
    float size = camera.orthographicSize > 1e-6f ? camera.orthographicSize : 1e-6f;
    view_.camX = p.x;
    view_.camY = p.y;
    view_.width = width;
    view_.height = height;
    view_.halfW = width * 0.5f;
    view_.halfH = height * 0.5f;
    // The orthographic size is half the visible height: 600 pixels at size 5 give 600 / 10 = 60
    // pixels per unit. Width does not enter, so a wider target shows more of the world.
    view_.scale = height / (2.0f * size);
    viewBounds_ = view_.WorldBounds();
    cameraZ_ = p.z;
}

void Renderer::CameraPass::Run() {
    // With the other flags, what is already in the target stays and this camera draws over it.
    if (camera_.clearFlags == CameraClearFlags::SolidColor)
        backend_.Clear(camera_.backgroundColor);
    std::vector<KeyPart> groups;
    // All scenes are gathered before anything is drawn, because a mask or light met late in the
    // walk also acts on drawables met earlier.
    for (Scene* scene : world_.scenes())
        for (GameObject* root : scene->rootObjects())
            Visit(root, groups);

    std::vector<uint32_t> order(items_.size());
    for (uint32_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // No stable sort is needed: each drawable ends its path with a sequence number of its own, so
    // no two items tie.
    std::sort(order.begin(), order.end(), [this](uint32_t a, uint32_t b) { return Before(items_[a], items_[b]); });
    for (uint32_t i : order)
        DrawItem(items_[i]);
}

void Renderer::CameraPass::Visit(GameObject* go, std::vector<KeyPart>& groups) {
    // Returning before the children are reached hides the whole subtree.
    if (!go->activeSelf() || go->IsDestroyed())
        return;
    size_t groupDepth = groups.size();
    // Taken before the children are visited, so at equal layer, order and z a parent's group sorts
    // ahead of those below it.
    uint32_t objectSequence = ++sequence_;
    // Only objects with a drawable, mask, light or sorting group in the world's live lists are
    // looked into; the rest are passed through to their children.
    if (go->liveListedCount() > 0)
        VisitComponents(go, groups, objectSequence);
    for (Transform* child : go->transform()->children())
        Visit(child->gameObject(), groups);
    // Removes the group this object may have pushed, so that its siblings do not inherit it.
    groups.resize(groupDepth);
}

void Renderer::CameraPass::VisitComponents(GameObject* go, std::vector<KeyPart>& groups, uint32_t objectSequence) {
    // Groups are looked for in a loop of their own, because the component list may hold the group
    // after the drawables it has to cover. The first enabled one counts.
    for (const auto& c : go->components()) {
        if (c->kind() != ComponentKind::SortingGroup || !c->enabled() || c->IsDestroyed())
            continue;
        auto* g = static_cast<SortingGroup*>(c.get());
        groups.push_back({SortingLayers::IndexOf(g->sortingLayerName), g->sortingOrder, go->transform()->position().z,
                          objectSequence});
        break;
    }
    // The layer is cut to 0 to 31 to keep the shift in range; layer 5 tests bit 5. Lights are
    // handled before this result is used, so the culling mask does not switch them off.
    bool inMask = (camera_.cullingMask >> (go->layer() & 31)) & 1u;
    for (const auto& c : go->components()) {
        const ComponentKind kind = c->kind();
        if ((kind != ComponentKind::Light && kind != ComponentKind::SpriteMask && kind != ComponentKind::Drawable) ||
            !c->enabled() || c->IsDestroyed())
            continue;
        Component* component = c.get();
        if (kind == ComponentKind::Light) {
            auto* light = static_cast<Light2D*>(component);
            Scene* scene = go->scene();
            // The first enabled global light met in a scene sets its colour, and later ones are
            // ignored.
            bool known = std::any_of(lights_.begin(), lights_.end(), [scene](auto& l) { return l.first == scene; });
            if (light->lightType == Light2DType::Global && !known)
                lights_.push_back({scene, light->tint()});
            continue;
        }
        if (!inMask)
            continue;
        if (kind == ComponentKind::SpriteMask) {
            masks_.push_back({static_cast<SpriteMask*>(component), groups.empty() ? 0u : groups.back().sequence});
            continue;
        }
        auto* drawable = static_cast<Drawable2D*>(component);
        Item item{};
        item.drawable = drawable;
        item.scene = go->scene();
        // Quads are appended straight to the shared array and the item's share is the growth in
        // size. An item that turns out to be culled can be undone by a resize, as its quads are
        // still the last ones.
        item.quadStart = static_cast<uint32_t>(quads_.size());
        drawable->CollectQuads(quads_);
        item.quadCount = static_cast<uint32_t>(quads_.size()) - item.quadStart;
        if (item.quadCount == 0)
            continue;
        float z = go->transform()->position().z;
        float distance = z - cameraZ_;
        // Distance runs along positive z from the camera: a camera at z = -10 sees an object at z
        // = 0 at distance 10.
        bool inView = distance >= camera_.nearClipPlane && distance <= camera_.farClipPlane;
        if (inView) {
            inView = false;
            // One quad touching the view is enough to keep them all; the loop stops at the first
            // hit.
            for (uint32_t j = item.quadStart; j < item.quadStart + item.quadCount && !inView; ++j)
                inView = quads_[j].WorldBounds().Intersects2D(viewBounds_);
        }
        if (!inView) {
            quads_.resize(item.quadStart);
            ++renderer_.stats_.culled;
            continue;
        }
        item.lit = SortingLayers::IsLit(drawable->sortingLayerName);
        item.keyStart = static_cast<uint32_t>(keys_.size());
        // The path is copied from the group stack because the stack changes as the walk goes on.
        // The drawable's own part comes last with a fresh sequence, so several drawables on one
        // object keep their component order.
        keys_.insert(keys_.end(), groups.begin(), groups.end());
        keys_.push_back({SortingLayers::IndexOf(drawable->sortingLayerName), drawable->sortingOrder, z, ++sequence_});
        item.keyCount = static_cast<uint32_t>(keys_.size()) - item.keyStart;
        items_.push_back(item);
    }
}

// Paths of key parts, outermost group first; members of a group share its part, so they stay
// together and sort inside it by their own parts.
bool Renderer::CameraPass::Before(const Item& a, const Item& b) const {
    // The first differing part decides. A drawable of order 10 inside a group of order 5 is below
    // a loose one of order 6 on the same layer, since 5 is compared with 6 and the 10 is not
    // reached.
    uint32_t n = std::min(a.keyCount, b.keyCount);
    for (uint32_t i = 0; i < n; ++i) {
        const KeyPart& pa = keys_[a.keyStart + i];
        const KeyPart& pb = keys_[b.keyStart + i];
        if (pa.layer != pb.layer)
            return pa.layer < pb.layer;
        if (pa.order != pb.order)
            return pa.order < pb.order;
        // Larger z is farther from the camera and is drawn first, so nearer items cover it.
        if (pa.z != pb.z)
            return pa.z > pb.z;
        if (pa.sequence != pb.sequence)
            return pa.sequence < pb.sequence;
    }
    return a.keyCount < b.keyCount;
}

Color Renderer::CameraPass::LightFor(Scene* scene) const {
    for (const auto& [s, c] : lights_)
        if (s == scene)
            return c;
    // Objects of a scene without a light (the persistent one) take the active scene's.
    Scene* active = world_.activeScene();
    for (const auto& [s, c] : lights_)
        if (s == active)
            return c;
    // White leaves colours unchanged in Lit, so a world without global lights is drawn at full
    // brightness.
    return Color::white();
}

void Renderer::CameraPass::DrawItem(const Item& item) {
    Drawable2D& d = *item.drawable;
    // The shared pointer is held for the whole draw because the context carries only the raw
    // pointer.
    std::shared_ptr<Material> material = d.activeMaterial();
    EffectContext fx;
    fx.material = material.get();
    fx.properties = d.propertyBlock();
    fx.texture = d.mainTexture();
    // The inputs above must be set first: the effect reads them and may change the tint, blend,
    // texture or reveal, or ask for the item to be skipped.
    ApplyEffect(material.get(), fx);
    if (fx.skip)
        return;
    Color light = item.lit ? LightFor(item.scene) : Color::white();
    ++renderer_.stats_.drawn;
    if (d.maskInteraction != SpriteMaskInteraction::None)
        DrawMasked(item, fx, light);
    else
        for (uint32_t i = item.quadStart; i < item.quadStart + item.quadCount; ++i)
            DrawQuad(quads_[i], fx, light);
    if (fx.reveal && fx.reveal->texture && fx.reveal->radius > 0.0f)
        DrawReveal(item, fx, light);
}

void Renderer::CameraPass::DrawQuad(const SpriteQuad& q, const EffectContext& fx, Color light) {
    QuadDraw draw;
    if (PrepareQuad(q, fx, light, draw))
        Emit(draw);
}

// Works out a quad in backend terms without drawing it, which lets DrawCut compare quads with last
// time's before it draws any. Returns false when there is nothing to show: zero alpha, or a
// texture that yields no handle.
bool Renderer::CameraPass::PrepareQuad(const SpriteQuad& q, const EffectContext& fx, Color light, QuadDraw& out) {
    Color color = Lit(q.color * fx.tint, light);
    if (color.a <= 0.0f)
        return false;
    Texture* texture = q.texture;
    // Only quads that use the drawable's main texture are swapped; others in the same drawable
    // keep their own.
    if (texture && fx.replacement && texture == fx.texture)
        texture = fx.replacement.get();
    out.quad.tint = color;
    out.quad.blend = fx.blend;
    if (!texture) {
        // A quad without a texture is passed on as the whole-pixel box around its corners.
        std::array<Vector2, 4> corners = q.Corners();
        for (Vector2& c : corners)
            c = view_.ToTarget(c);
        RectInt box = TargetBox(corners);
        out.fill = true;
        out.rect = Rect(static_cast<float>(box.x), static_cast<float>(box.y), static_cast<float>(box.width),
                        static_cast<float>(box.height));
        return true;
    }
    TextureHandle handle = texture->Handle(backend_);
    if (handle == 0)
        return false;
    Rect source = q.source;
    if (texture != q.texture && q.texture && q.texture->width() > 0 && q.texture->height() > 0) {
        // A replacement of another size keeps the same part of the picture.
        float sx = static_cast<float>(texture->width()) / static_cast<float>(q.texture->width());
        // If a 64 by 64 texture is replaced by one of 128 by 128, both factors are 2 and a source
        // of x 16, width 16 becomes x 32, width 32.
        float sy = static_cast<float>(texture->height()) / static_cast<float>(q.texture->height());
        source = Rect(source.x * sx, source.y * sy, source.width * sx, source.height * sy);
    }
    Vector2 p = view_.ToTarget(q.pivot);
    float s = view_.scale;
    TextureQuad& t = out.quad;
    t.texture = handle;
    t.source = ToBackendSource(source, texture->height());
    // The top edge comes from yMax because target y runs down. With the pivot at pixel (460, 180),
    // scale 60 and a local box from -0.5 to 0.5, the destination is (430, 150) with size 60 by 60,
    // and the centre below is (30, 30).
    t.dest = Rect(p.x + q.local.x * s, p.y - q.local.yMax() * s, q.local.width * s, q.local.height * s);
    // The pivot measured from the destination's top left corner, so that the quad turns about its
    // pivot and not its middle.
    t.center = Vector2(p.x - t.dest.x, p.y - t.dest.y);
    // Flipping the y axis reverses the sense of rotation, hence the sign.
    t.angle = -q.angle;
    t.flipX = q.flipX;
    t.flipY = q.flipY;
    out.revision = texture->revision();
    return true;
}

void Renderer::CameraPass::Emit(const QuadDraw& draw) {
    if (draw.fill)
        backend_.FillRect(draw.rect, draw.quad.tint, draw.quad.blend);
    else
        backend_.DrawTexture(draw.quad);
}

// Builds a mask coverage map for one group, 1 where any of its masks covers the pixel. It is made
// once per pass and shared by every item that asks for the group.
const std::vector<uint8_t>& Renderer::CameraPass::Stencil(uint32_t group) {
    auto found = stencils_.find(group);
    if (found != stencils_.end())
        return found->second;
    std::vector<uint8_t>& stencil = stencils_[group];
    stencil.assign(static_cast<size_t>(view_.width) * view_.height, 0);
    RectInt whole{0, 0, view_.width, view_.height};
    for (const MaskEntry& m : masks_) {
        SpriteQuad q;
        if (m.group != group || !m.mask->Quad(q))
            continue;
        const Image& image = q.texture->image();
        // The test below is strictly greater: a cutoff of 0.5 gives 127, so alpha 128 passes, and
        // a cutoff of 0 still rejects fully transparent texels.
        int cutoff = static_cast<int>(std::floor(Mathf::Clamp01(m.mask->alphaCutoff) * 255.0f));
        std::array<Vector2, 4> corners = q.Corners();
        for (Vector2& c : corners)
            c = view_.ToTarget(c);
        // Limiting the box to the target keeps the stencil index in bounds for masks that reach
        // past the edge.
        RectInt box = TargetBox(corners).Intersect(whole);
        for (int y = box.y; y < box.yMax(); ++y) {
            for (int x = box.x; x < box.xMax(); ++x) {
                Vector2 uv;
                // Going from the pixel back to the world and into the quad handles turned masks:
                // pixels in the box but outside the quad fail LocalUV.
                Vector2 world = view_.ToWorld(Vector2(x + 0.5f, y + 0.5f));
                if (!q.LocalUV(world, uv))
                    continue;
                int tx = static_cast<int>(std::floor(q.source.x + uv.x * q.source.width));
                int ty = static_cast<int>(std::floor(q.source.y + uv.y * q.source.height));
                if (image.GetPixel32(tx, ty).a > cutoff)
                    stencil[static_cast<size_t>(y) * view_.width + x] = 1;
            }
        }
    }
    return stencil;
}

// Drawn alone into a scratch target, read back, cut by the stencil on the CPU and put back.
void Renderer::CameraPass::DrawMasked(const Item& item, const EffectContext& fx, Color light) {
    bool inside = item.drawable->maskInteraction == SpriteMaskInteraction::VisibleInsideMask;
    // The masks that act here: those outside any group and those of the groups it is in.
    std::vector<const std::vector<uint8_t>*> stencils;
    // Checking first avoids building a stencil for a group without masks, and leaves the list
    // empty when no mask acts at all.
    auto applies = [&](uint32_t group) {
        return std::any_of(masks_.begin(), masks_.end(), [group](const MaskEntry& m) { return m.group == group; });
    };
    if (applies(0))
        stencils.push_back(&Stencil(0));
    // Stops one short of the end because the last key part is the drawable's own; with three
    // parts, the first two are groups.
    for (uint32_t i = item.keyStart; i + 1 < item.keyStart + item.keyCount; ++i)
        if (applies(keys_[i].sequence))
            stencils.push_back(&Stencil(keys_[i].sequence));
    if (stencils.empty()) {
        // Without any mask nothing is covered, so an item visible outside is drawn whole and one
        // visible inside is not drawn.
        if (!inside)
            for (uint32_t i = item.quadStart; i < item.quadStart + item.quadCount; ++i)
                DrawQuad(quads_[i], fx, light);
        return;
    }

    DrawCut(item, fx, light, [&](int x, int y) {
        size_t at = static_cast<size_t>(y) * view_.width + x;
        bool covered = false;
        for (const auto* s : stencils)
            covered = covered || (*s)[at] != 0;
        // One comparison serves both modes: inside keeps covered pixels, outside keeps uncovered
        // ones.
        return covered == inside;
    }, CutSlot(item.drawable, 0));
}

// The new picture over what was just drawn, kept within the window's radius in the drawable's own
// space (so it turns and scales with it).
void Renderer::CameraPass::DrawReveal(const Item& item, const EffectContext& fx, Color light) {
    const RevealWindow& window = *fx.reveal;
    const Transform& t = *item.drawable->transform();
    // World to local as a 2D affine map, from where the local axes land in the world.
    const Vector3 o = t.TransformPoint(Vector3::zero());
    const Vector3 ax = t.TransformPoint(Vector3(1.0f, 0.0f, 0.0f)) - o;
    const Vector3 ay = t.TransformPoint(Vector3(0.0f, 1.0f, 0.0f)) - o;
    // Zero when the drawable is squashed flat along an axis. The map then has no inverse, and the
    // division below would fail.
    const float det = ax.x * ay.y - ay.x * ax.y;
    if (std::fabs(det) < 1e-12f)
        return;
    // A copy, so the caller's context stays as it was. The quads are the same, only with the
    // window's texture and tint.
    EffectContext over = fx;
    over.reveal.reset();
    over.replacement = window.texture;
    over.tint = window.tint;
    const float r2 = window.radius * window.radius;
    DrawCut(item, over, light, [&](int x, int y) {
        const Vector2 w = view_.ToWorld(Vector2(x + 0.5f, y + 0.5f));
        const float dx = w.x - o.x;
        const float dy = w.y - o.y;
        // Solves for the local point with the 2 by 2 inverse. At scale 2 without rotation, ax is
        // (2, 0), ay is (0, 2) and det is 4, so 3 world units to the right give 3 * 2 / 4 = 1.5
        // local units.
        const float lx = (dx * ay.y - dy * ay.x) / det - window.center.x;
        const float ly = (ax.x * dy - ax.y * dx) / det - window.center.y;
        return lx * lx + ly * ly <= r2;
    }, CutSlot(item.drawable, 1));
}

void Renderer::CameraPass::DrawCut(const Item& item, const EffectContext& fx, Color light,
                                   const std::function<bool(int, int)>& keep, uint64_t slot) {
    RectInt region;
    for (uint32_t i = item.quadStart; i < item.quadStart + item.quadCount; ++i) {
        std::array<Vector2, 4> corners = quads_[i].Corners();
        for (Vector2& c : corners)
            c = view_.ToTarget(c);
        region = Union(region, TargetBox(corners));
    }
    // Bounds every later step to visible pixels; an item wholly off the target ends here without
    // marking its cut as used.
    region = region.Intersect(RectInt{0, 0, view_.width, view_.height});
    if (region.empty())
        return;

    // What the cut is made of; when all of it is as last time, so is the picture.
    EffectContext alone = fx;
    // Quads are composed among themselves with plain alpha in the scratch target. The item's own
    // blend is applied once, when the finished picture goes to the real target.
    alone.blend = BlendMode::Alpha;
    std::vector<QuadDraw> draws;
    for (uint32_t i = item.quadStart; i < item.quadStart + item.quadCount; ++i)
        if (QuadDraw draw; PrepareQuad(quads_[i], alone, light, draw))
            draws.push_back(draw);
    std::vector<uint8_t> kept(static_cast<size_t>(region.width) * region.height);
    for (int y = 0; y < region.height; ++y)
        for (int x = 0; x < region.width; ++x)
            kept[static_cast<size_t>(y) * region.width + x] = keep(region.x + x, region.y + y) ? 1 : 0;

    std::unique_ptr<Cut>& entry = renderer_.cuts_[slot];
    if (!entry)
        entry = std::make_unique<Cut>();
    Cut& cut = *entry;
    cut.used = true;
    // The quads hold target positions, light and tint, so a moved camera or a changed light forces
    // a rebuild. The slot does not name the camera, so cameras with different views of one
    // drawable take turns replacing its picture.
    const bool same = cut.made && cut.region == region && cut.draws == draws && cut.keep == kept;
    if (!same) {
        cut.made = false;
        cut.region = region;
        cut.draws = std::move(draws);
        cut.keep = std::move(kept);
        Scratch& scratch = *renderer_.scratch_;
        if (scratch.width != view_.width || scratch.height != view_.height || scratch.target == 0) {
            if (scratch.target != 0)
                backend_.DestroyTexture(scratch.target);
            scratch = Scratch{backend_.CreateTexture(view_.width, view_.height, true), view_.width, view_.height};
            if (scratch.target == 0)
                return;
        }
        // A picture of the right size is kept and overwritten; a new texture is made only when the
        // region's size changes.
        if (cut.width != region.width || cut.height != region.height || cut.picture == 0) {
            if (cut.picture != 0)
                backend_.DestroyTexture(cut.picture);
            cut.picture = backend_.CreateTexture(region.width, region.height, false);
            cut.width = region.width;
            cut.height = region.height;
            if (cut.picture == 0)
                return;
        }
        // The target in use may be a camera's texture and not the screen, so it is remembered and
        // not assumed to be 0.
        TextureHandle previous = backend_.target();
        backend_.SetTarget(scratch.target);
        Rect area(static_cast<float>(region.x), static_cast<float>(region.y), static_cast<float>(region.width),
                  static_cast<float>(region.height));
        // Blend mode None overwrites what an earlier cut left behind; blending a clear colour
        // would leave it there. Only the region is wiped, as only the region is read.
        backend_.FillRect(area, Color::clear(), BlendMode::None);
        for (const QuadDraw& draw : cut.draws)
            Emit(draw);
        Image pixels;
        // Reads the current target, so it must come before the former one is put back.
        bool read = backend_.ReadPixels(region, pixels);
        backend_.SetTarget(previous);
        if (!read)
            return;
        // Red 255 at alpha 128 is read back as about 128, and (128 * 255 + 64) / 128 gives 255
        // again. Adding half the alpha rounds, and the minimum catches overshoot.
        for (int y = 0; y < region.height; ++y) {
            uint8_t* row = pixels.data() + static_cast<size_t>(y) * pixels.pitch();
            for (int x = 0; x < region.width; ++x) {
                uint8_t* p = row + x * 4;
                // Testing for zero alpha also protects the division below.
                if (p[3] == 0 || !cut.keep[static_cast<size_t>(y) * region.width + x]) {
                    p[0] = p[1] = p[2] = p[3] = 0;
                    continue;
                }
                // Blending into clear premultiplied the colour; undo it for the second blend.
                for (int c = 0; c < 3; ++c)
                    p[c] = static_cast<uint8_t>(std::min(255, (p[c] * 255 + p[3] / 2) / p[3]));
            }
        }
        backend_.UpdateTexture(cut.picture, RectInt{0, 0, region.width, region.height}, pixels.data(),
                               pixels.pitch());
        cut.made = true;
    }

    ++renderer_.stats_.masked;
    TextureQuad t;
    t.texture = cut.picture;
    // Source and destination have the same size, so pixels map one to one. The tint is left at its
    // default because tint and light are already in the picture.
    t.source = RectInt{0, 0, region.width, region.height};
    t.dest = Rect(static_cast<float>(region.x), static_cast<float>(region.y), static_cast<float>(region.width),
                  static_cast<float>(region.height));
    t.blend = fx.blend;
    backend_.DrawTexture(t);
}

// --- Renderer -------------------------------------------------------------------------------------

Renderer::Renderer(std::unique_ptr<RenderBackend> backend)
    : backend_(std::move(backend)), scratch_(std::make_unique<Scratch>()), previous_(gCurrent) {
    gCurrent = this;
    Screen::SetSize(width(), height());
}

Renderer::~Renderer() {
    // The cuts and the scratch hold bare handles that free nothing themselves, so they are
    // destroyed here while the backend still exists.
    for (auto& [slot, cut] : cuts_)
        if (cut->picture != 0)
            backend_->DestroyTexture(cut->picture);
    if (scratch_->target != 0)
        backend_->DestroyTexture(scratch_->target);
    if (RenderTexture::active())
        RenderTexture::SetActive(nullptr);
    // A renderer created later may be current by now, and then it stays so.
    if (gCurrent == this)
        gCurrent = previous_;
}

std::unique_ptr<Renderer> Renderer::CreateHeadless(int width, int height) {
    std::unique_ptr<SdlRenderBackend> backend = SdlRenderBackend::CreateOffscreen(width, height);
    if (!backend)
        return nullptr;
    return std::make_unique<Renderer>(std::move(backend));
}

Renderer* Renderer::Current() {
    return gCurrent;
}

void Renderer::RenderFrame() {
    Screen::SetSize(width(), height());
    stats_ = FrameStats{};
    RenderTexture::SetActive(nullptr);
    backend_->BeginFrame();
    // Drops clips that were pushed but not popped, so they cannot cut into this frame.
    clips_.clear();
    backend_->Clear(Color::black());

    std::vector<Camera*> cameras;
    for (Camera* c : Camera::allCameras())
        if (c->isActiveAndEnabled() && !c->IsDestroyed())
            cameras.push_back(c);
    std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) {
        // Cameras that draw into textures go first, so that cameras on the screen can show this
        // frame's result. Within each set lower depth goes first, and equal depths keep their
        // listed order.
        if ((a->targetTexture != nullptr) != (b->targetTexture != nullptr))
            return a->targetTexture != nullptr;
        return a->depth < b->depth;
    });
    for (Camera* c : cameras)
        RenderCamera(*c, c->targetTexture.get());

    backend_->SetTarget(0);
    // Runs over a copy, since a pass may add or remove passes while the loop is going; such
    // changes count from the next frame.
    std::vector<Pass> passes = passes_;
    for (const Pass& p : passes)
        if (p.pass)
            p.pass(*this);
    clips_.clear();
    backend_->SetTarget(0);
    // Has to come after all drawing, when each cut still in use has been marked.
    DropUnusedCuts();
}

void Renderer::DropUnusedCuts() {
    for (auto it = cuts_.begin(); it != cuts_.end();) {
        if (!it->second->used) {
            if (it->second->picture != 0)
                backend_->DestroyTexture(it->second->picture);
            it = cuts_.erase(it);
            continue;
        }
        // Reset for the next frame: an entry not marked again by then is freed at that frame's
        // end.
        it->second->used = false;
        ++it;
    }
}

void Renderer::RenderCamera(Camera& camera, RenderTexture* target) {
    ObjectWorld* world = camera.gameObject() ? camera.gameObject()->world() : nullptr;
    if (!Expect(world != nullptr, "a camera on an object of a world"))
        return;
    TextureHandle previous = backend_->target();
    TextureHandle handle = target ? target->Handle(*backend_) : 0;
    if (target && handle == 0)
        return;
    if (!backend_->SetTarget(handle))
        return;
    ++stats_.cameras;
    // The size is asked after SetTarget, so it is that of the camera's own target and not of the
    // one before.
    CameraPass pass(*this, *world, camera, backend_->targetWidth(), backend_->targetHeight());
    pass.Run();
    backend_->SetTarget(previous);
    ApplyClip();
}

int Renderer::AddOverlayPass(OverlayPass pass, int order) {
    int id = ++lastPassId_;
    // upper_bound places a pass after those of equal order, so adding 10 to orders 0, 10, 20 puts
    // it just before 20, and it draws over the older 10.
    auto at = std::upper_bound(passes_.begin(), passes_.end(), order, [](int o, const Pass& p) { return o < p.order; });
    passes_.insert(at, Pass{id, order, std::move(pass)});
    return id;
}

void Renderer::RemoveOverlayPass(int id) {
    std::erase_if(passes_, [id](const Pass& p) { return p.id == id; });
}

void Renderer::DrawTexture(Texture& texture, Rect source, Rect rect, Color tint, float angle, const Material* material,
                           const MaterialPropertyBlock* properties) {
    EffectContext fx;
    fx.material = material;
    fx.properties = properties;
    fx.texture = &texture;
    fx.tint = tint;
    ApplyEffect(material, fx);
    if (fx.skip || fx.tint.a <= 0.0f)
        return;
    Texture* drawn = fx.replacement ? fx.replacement.get() : &texture;
    TextureHandle handle = drawn->Handle(*backend_);
    if (handle == 0)
        return;
    TextureQuad t;
    t.texture = handle;
    t.source = ToBackendSource(source, drawn->height());
    // A negative size mirrors the picture. A rect at x 100 with width -40 covers 60 to 100 and is
    // flipped.
    t.flipX = rect.width < 0.0f;
    t.flipY = rect.height < 0.0f;
    float w = std::fabs(rect.width);
    float h = std::fabs(rect.height);
    float x = std::min(rect.x, rect.x + rect.width);
    float y = std::min(rect.y, rect.y + rect.height);
    // Turns the bottom-left rect into a top-left one: on a target 600 high, y 50 and height 30
    // give a top of 600 - 80 = 520.
    t.dest = Rect(x, static_cast<float>(backend_->targetHeight()) - (y + h), w, h);
    t.center = Vector2(w * 0.5f, h * 0.5f);
    t.angle = -angle;
    t.tint = fx.tint;
    t.blend = fx.blend;
    backend_->DrawTexture(t);
}

void Renderer::DrawSprite(const Sprite& sprite, Rect rect, Color tint, SpriteDrawMode mode, float pixelScale,
                          const Material* material, const MaterialPropertyBlock* properties) {
    if (!sprite.texture)
        return;
    // Keeps its memory between calls to spare an allocation per sprite, which makes this a
    // function for one thread at a time.
    static std::vector<SpriteSlice> slices;
    SliceSprite(sprite, Vector2(rect.width, rect.height), pixelScale, mode, slices);
    for (const SpriteSlice& s : slices)
        DrawTexture(*sprite.texture, s.source, Rect(rect.x + s.box.x, rect.y + s.box.y, s.box.width, s.box.height),
                    tint, 0.0f, material, properties);
}

void Renderer::FillRect(Rect rect, Color color, BlendMode blend) {
    float top = static_cast<float>(backend_->targetHeight()) - rect.yMax();
    backend_->FillRect(Rect(rect.x, top, rect.width, rect.height), color, blend);
}

void Renderer::PushClip(Rect rect) {
    float targetH = static_cast<float>(backend_->targetHeight());
    // Rounds outwards so that partly covered pixels stay visible. On a target 600 high, y from
    // 100.5 to 200 gives rows 400 to 500.
    int x0 = static_cast<int>(std::floor(rect.xMin()));
    int x1 = static_cast<int>(std::ceil(rect.xMax()));
    int y0 = static_cast<int>(std::floor(targetH - rect.yMax()));
    int y1 = static_cast<int>(std::ceil(targetH - rect.yMin()));
    RectInt clip{x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
    // Each entry is already cut by those beneath it, so an inner clip can only shrink the area and
    // applying the top one is enough.
    if (!clips_.empty())
        clip = clip.Intersect(clips_.back());
    clips_.push_back(clip);
    ApplyClip();
}

// Popping an empty stack does nothing but lift the clip again.
void Renderer::PopClip() {
    if (!clips_.empty())
        clips_.pop_back();
    ApplyClip();
}

void Renderer::ApplyClip() {
    backend_->SetClip(clips_.empty() ? nullptr : &clips_.back());
}

Image Renderer::ReadScreen() {
    TextureHandle previous = backend_->target();
    backend_->SetTarget(0);
    Image out;
    backend_->ReadPixels(RectInt{0, 0, width(), height()}, out);
    backend_->SetTarget(previous);
    ApplyClip();
    return out;
}

Color32 Renderer::ReadPixel(int x, int y) {
    if (x < 0 || y < 0 || x >= width() || y >= height())
        return {};
    TextureHandle previous = backend_->target();
    backend_->SetTarget(0);
    Image out;
    // The caller's y counts from the bottom, so on a screen 600 high y 0 reads row 599.
    // Coordinates outside the screen and failed reads give a default colour.
    bool ok = backend_->ReadPixels(RectInt{x, height() - 1 - y, 1, 1}, out);
    backend_->SetTarget(previous);
    ApplyClip();
    return ok ? out.GetPixel32(0, 0) : Color32{};
}

bool Renderer::Screenshot(const std::string& path) {
    Image screen = ReadScreen();
    // ReadScreen reports no error of its own; an empty image is the sign that the read failed.
    if (screen.empty()) {
        Log::Error("Cannot take a screenshot for " + path + ": the screen cannot be read");
        return false;
    }
    return screen.SavePng(path);
}

} // namespace engine
