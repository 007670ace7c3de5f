#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "game/world/room/IScrollFollower.h"

#include <vector>

namespace engine {
class GameObject;
}

namespace wobo {

class InteractiveSystem;

// Moves background layers slower than the view. Each layer has its own share of the camera's motion.
class ParallaxEffectController : public engine::Component, public IScrollFollower {
public:
    std::vector<engine::Ref<engine::GameObject>> layers;
    // The share of the camera's x each layer follows; a missing entry follows by half.
    std::vector<float> parallaxAmounts;

    void Init(InteractiveSystem* room) override;
    void IUpdate() override;

private:
    struct Layer {
        float width = 0.0f;
        float startOffset = 0.0f;
        float parallaxOffset = 0.0f;
    };
    float Amount(size_t index) const;
    float CameraX() const;
    engine::Ref<InteractiveSystem> room_;
    std::vector<Layer> recorded_;
};

} // namespace wobo
