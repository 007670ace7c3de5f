#pragma once

#include "engine/base/Color.h"
#include "engine/object/Component.h"

namespace engine {

enum class Light2DType { Global, Point };

// The global light of a scene: its colour times intensity multiplies the colour of everything
// drawn on the lit sorting layer. Only global lights are drawn; other kinds are kept as data.
class Light2D : public Component {
public:
    Light2D() : Component(ComponentKind::Light) {}

    Light2DType lightType = Light2DType::Global;
    Color color = Color::white();
    float intensity = 1.0f;

    Color tint() const { return {color.r * intensity, color.g * intensity, color.b * intensity, 1.0f}; }
};

} // namespace engine
