#include "game/characters/states/CharacterStateSleep.h"

#include "engine/physics/BoxCollider2D.h"
#include "game/characters/behaviour/CharacterBehaviour.h"
#include "game/core/util/Collider2DExtension.h"
#include "game/world/objects/IEBed.h"

namespace wobo {

void CharacterStateSleep::OnEnter(IState* prevState) {
    CharacterBehaviour* person = character.Get();
    engine::Collider2D* touch = person ? person->TouchCollider() : nullptr;
    if (touch)
        originalOffset = touch->offset;
    if (engine::BoxCollider2D* main = person ? person->MainCollider() : nullptr)
        originalSize = main->size;
    CharacterState::OnEnter(prevState);
    if (!touch)
        return;
    IEBed* bed = person->GetCurrentBed();
    engine::Collider2D* shape = bed && bed->isVertical ? verticalCollider.Get() : touchCollider.Get();
    if (shape)
        Collider2DExtension::CopyFrom(*touch, *shape);
    if (bed && bed->rightOriented) {
        const engine::Vector2 offset = touch->offset;
        touch->offset = engine::Vector2{-offset.x, offset.y};
    }
}

void CharacterStateSleep::OnExit(IState* nextState) {
    CharacterState::OnExit(nextState);
    CharacterBehaviour* person = character.Get();
    if (auto* box = person ? dynamic_cast<engine::BoxCollider2D*>(person->TouchCollider()) : nullptr) {
        box->size = originalSize;
        box->offset = originalOffset;
    }
}

} // namespace wobo
