#pragma once

#include "engine/object/Event.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/core/util/LerpFunction.h"
#include "game/world/surfaces/IEGround.h"
#include "game/world/surfaces/SurfaceChildren.h"

namespace wobo {

// A shelf: what is let go above its board lands on the board; what is held in front of it keeps its
// height and gets a depth between the shelf's front and its board.
class IEShelf : public IEGround {
public:
    float baseLine = 0.0f;
    bool keepInsideColliderArea = false;
    bool handleWrapper = false;
    engine::Ref<engine::BoxCollider2D> obstructCollider;
    float newHeight = 0.0f;
    float boundaryOffset = 0.6f;
    SurfaceChildren childrenList;
    LerpFunction lerpFunction;
    engine::Event<IObject*> OnChildAdded;
    engine::Event<IObject*> OnChildDetached;

    void Init() override;
    bool OnHandleInteractee(IObject* interactee) override;
    float GetZOrder(float bottom) override;
    bool OnObstructInteractee(IObject* interactee) override;
    void OnChildAttached(IEntity* child) override;
    void OnChildRemoved(IEntity* child) override;
};

} // namespace wobo
