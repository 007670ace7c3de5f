#include "engine/render/Camera.h"

#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"

#include <algorithm>

namespace engine {

namespace {
std::vector<Camera*>& Enabled() {
    static std::vector<Camera*> cameras;
    return cameras;
}
} // namespace

Camera::~Camera() {
    std::erase(Enabled(), this);
}

void Camera::OnEnable() {
    if (std::find(Enabled().begin(), Enabled().end(), this) == Enabled().end())
        Enabled().push_back(this);
}

void Camera::OnDisable() {
    std::erase(Enabled(), this);
}

const std::vector<Camera*>& Camera::allCameras() {
    return Enabled();
}

Camera* Camera::main() {
    for (Camera* c : Enabled())
        if (c->isActiveAndEnabled() && !c->IsDestroyed() && c->gameObject()->CompareTag(kMainCameraTag))
            return c;
    return nullptr;
}

int Camera::pixelWidth() const {
    return targetTexture ? targetTexture->width() : Screen::width();
}
int Camera::pixelHeight() const {
    return targetTexture ? targetTexture->height() : Screen::height();
}

float Camera::aspect() const {
    int h = pixelHeight();
    return h > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(h) : 1.0f;
}

Rect Camera::worldRect() const {
    Vector3 p = transform()->position();
    float halfH = orthographicSize;
    float halfW = orthographicSize * aspect();
    return {p.x - halfW, p.y - halfH, halfW * 2.0f, halfH * 2.0f};
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    Vector3 p = transform()->position();
    float halfH = orthographicSize != 0.0f ? orthographicSize : 1e-6f;
    float halfW = halfH * aspect();
    return {(world.x - p.x) / (2.0f * halfW) + 0.5f, (world.y - p.y) / (2.0f * halfH) + 0.5f, world.z - p.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    Vector3 p = transform()->position();
    float halfH = orthographicSize;
    float halfW = halfH * aspect();
    return {p.x + (viewport.x - 0.5f) * 2.0f * halfW, p.y + (viewport.y - 0.5f) * 2.0f * halfH, p.z + viewport.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
    return {screen.x / static_cast<float>(std::max(pixelWidth(), 1)),
            screen.y / static_cast<float>(std::max(pixelHeight(), 1)), screen.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
    return {viewport.x * static_cast<float>(pixelWidth()), viewport.y * static_cast<float>(pixelHeight()), viewport.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

void Camera::Render() {
    Renderer* renderer = Renderer::Current();
    if (!renderer) {
        Log::Warning("Camera \"" + gameObject()->name() + "\" cannot render: there is no renderer");
        return;
    }
    renderer->RenderCamera(*this, targetTexture.get());
}

} // namespace engine
