#pragma once

#include "engine/base/Vector2.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/render/Camera.h"

#include <vector>

namespace engine {

class GameObject;
class Graphic;
class RectTransform;
class Renderer;
struct UiDrawContext;

enum class CanvasRenderMode {
    ScreenSpaceOverlay, // over everything, in screen pixels times the scale factor
    WorldSpace,         // a rectangle in the world, seen through a camera
};

// The root of a UI tree: draws its graphics in hierarchy order (later siblings on top) and takes
// pointers for them. Overlay canvases size their root rect to the screen (through a CanvasScaler on
// the same object, if any) and draw above every camera, in increasing sortingOrder; world-space
// canvases draw before them, in their camera's depth order, then sortingOrder. An overlay canvas
// kept with DontDestroyOnLoad stays up for the whole run. A canvas under another canvas is part of
// that one's tree.
class Canvas : public Component {
public:
    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera; // world space; null means the main camera
    int sortingOrder = 0;

    RectTransform* rectTransform() const;
    float scaleFactor() const;
    bool isRootCanvas() const;
    // The topmost canvas above (or this one).
    Canvas* rootCanvas();
    // The camera its world is seen through: null for overlay canvases, and for world-space ones
    // without a usable camera.
    Camera* eventCamera() const;

    // Sizes an overlay root to the screen, lays out the layout groups and places every rect.
    void Refresh();
    // The topmost raycast target under a screen point (later in hierarchy order wins), or null.
    GameObject* Raycast(Vector2 screenPoint);
    void Draw(Renderer& renderer);

    // Root canvases that are active and enabled, bottom first.
    static std::vector<Canvas*> RootCanvasesInDrawOrder();
    // Every root canvas, for an overlay pass of the renderer.
    static void DrawAll(Renderer& renderer);

    ~Canvas() override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void UpdateOverlayRoot(RectTransform* rt);
    void DrawTree(GameObject* go, const UiDrawContext& context);
    void RaycastTree(GameObject* go, Vector2 point, const Camera* cam, GameObject*& hit);
};

} // namespace engine
