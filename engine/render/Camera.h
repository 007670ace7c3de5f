#pragma once

#include "engine/base/Color.h"
#include "engine/base/Rect.h"
#include "engine/base/Vector2.h"
#include "engine/base/Vector3.h"
#include "engine/object/Component.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class RenderTexture;

enum class CameraClearFlags {
    SolidColor, // fills the view with backgroundColor first
    Depth,      // draws over what earlier cameras drew
    Nothing,
};

// An orthographic camera looking along +z from its transform's position: orthographicSize is half
// the view's height in world units; the width follows the aspect of what it draws into (the
// screen, or targetTexture). Screen points are pixels from the bottom-left corner; viewport points
// run from 0 to 1. The z of a screen or viewport point is the distance in front of the camera.
class Camera : public Component {
public:
    static constexpr const char* kMainCameraTag = "MainCamera";

    float orthographicSize = 5.0f;
    Color backgroundColor{0.192f, 0.302f, 0.475f, 1.0f};
    float depth = 0.0f; // cameras draw in increasing depth
    // Only what lies this far in front of the camera (in z) is drawn.
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    uint32_t cullingMask = 0xFFFFFFFFu; // bit n: objects on layer n are drawn
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    std::shared_ptr<RenderTexture> targetTexture; // null: the screen

    ~Camera() override;

    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;
    // The world rectangle in view.
    Rect worldRect() const;

    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;

    // Draws this camera's view into its target now, enabled or not (logged when there is no renderer).
    void Render();

    // The first enabled camera tagged "MainCamera", in the order they were enabled; nullptr when none.
    static Camera* main();
    // Enabled cameras on active objects, in the order they were enabled.
    static const std::vector<Camera*>& allCameras();

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine
