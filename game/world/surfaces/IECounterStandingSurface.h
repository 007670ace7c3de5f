#pragma once

#include "engine/object/Event.h"
#include "game/world/surfaces/IEGroundSurface.h"

namespace wobo {

// A standing place at a counter: who is put here stands at a fixed spot, rescaled.
class IECounterStandingSurface : public IEGroundSurface {
public:
    float xPos = 0.3026193f;
    float scaleFactor = 1.0f;
    bool handleSingleCharacterOnly = false;
    engine::Ref<IObject> child;
    engine::Event<IObject*> OnCharacterAttached;
    engine::Event<IObject*> OnCharacterRemoved;

    void Init() override;
    bool OnHandleInteractee(IObject* interactee) override;
    void OnChildAttached(IEntity* /*child*/) override {}
    void OnChildRemoved(IEntity* child) override;
};

} // namespace wobo
