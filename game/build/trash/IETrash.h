#pragma once

#include "engine/base/Color.h"
#include "engine/base/Vector2.h"
#include "engine/base/Vector3.h"
#include "engine/object/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "game/build/palettes/State.h"
#include "game/world/objects/IEntity.h"

namespace engine {
class SpriteRenderer;
class Transform;
} // namespace engine

namespace wobo {

// The build-mode dustbin at the screen edge: it shows itself while something is held, draws an object
// held close to it, and throws away what is dropped into it (characters are thrown back instead).
class IETrash : public IEntity {
public:
    static constexpr float kShowAfterSeconds = 0.85f;
    static constexpr float kHoverRate = 5.0f;
    static constexpr float kLidAngle = 25.0f;

    State state = State::Hidden;
    float hoverAmount = 0.0f;
    float snapDistance = 3.0f;
    float hoverEnterDistance = 2.0f;
    engine::Vector3 offsetPos;
    engine::Ref<engine::Transform> lid;
    engine::Ref<engine::SpriteRenderer> highlight;
    engine::Color highlightColor = engine::Color::white();
    // Played when the dustbin shows itself.
    std::string showSound = "trash show";

    void Init() override;
    void ToggleVisibility(State newState);
    void IEUpdate() override;
    bool OnHoverEnterInteractee(IObject* interactee);
    void OnHoverInteracteeExit(IObject* interactee);
    bool IsCloseToSnapArea(engine::Vector2 position) const;
    engine::Vector3 Position() const;
    void RecycleOrDestroy(IObject* interactee);
    bool OnHandleInteractee(IObject* interactee) override;

private:
    float heldTime_ = 0.0f;
    float rememberedCameraX_ = 0.0f;
};

} // namespace wobo
