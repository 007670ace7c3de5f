#pragma once

#include "engine/base/Vector2.h"
#include "engine/base/Vector3.h"
#include "engine/render/Camera.h"

namespace engine {

class Renderer;

// What a graphic draws with: the renderer and the canvas's world-to-screen mapping.
struct UiDrawContext {
    Renderer* renderer = nullptr;
    // Null on an overlay canvas, whose world units are screen pixels.
    const Camera* camera = nullptr;

    Vector2 ToScreen(Vector3 world) const { return camera ? camera->WorldToScreenPoint(world).xy() : world.xy(); }
};

} // namespace engine
