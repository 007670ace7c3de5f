#include "game/characters/states/NewBornSleepState.h"

#include "engine/physics/BoxCollider2D.h"
#include "game/characters/babies/BabyCharacter.h"
#include "game/core/util/Collider2DExtension.h"
#include "game/world/objects/IEBed.h"

namespace wobo {

void NewBornSleepState::OnEnter(IState* prevState) {
    BabyCharacter* baby = character.Get();
    engine::Collider2D* touch = baby ? baby->TouchCollider() : nullptr;
    if (touch)
        originalOffset = touch->offset;
    if (engine::BoxCollider2D* main = baby ? baby->MainCollider() : nullptr)
        originalSize = main->size;
    NewBornState::OnEnter(prevState);
    if (!touch)
        return;
    IEBed* bed = baby->GetCurrentBed();
    engine::Collider2D* shape = bed && bed->isVertical ? verticalCollider.Get() : touchCollider.Get();
    if (shape)
        Collider2DExtension::CopyFrom(*touch, *shape);
    if (bed && bed->rightOriented) {
        const engine::Vector2 offset = touch->offset;
        touch->offset = engine::Vector2{-offset.x, offset.y};
    }
}

void NewBornSleepState::OnExit(IState* nextState) {
    NewBornState::OnExit(nextState);
    BabyCharacter* baby = character.Get();
    if (auto* box = baby ? dynamic_cast<engine::BoxCollider2D*>(baby->TouchCollider()) : nullptr) {
        box->size = originalSize;
        box->offset = originalOffset;
    }
}

} // namespace wobo
