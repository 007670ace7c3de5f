#pragma once

#include "game/world/surfaces/IEGround.h"
#include "game/world/surfaces/SurfaceChildren.h"

namespace wobo {

// The top of a table: what lands on it keeps its place and gets the depth of its bottom.
class IETableTop : public IEGround {
public:
    SurfaceChildren childrenList;

    void Init() override;
    bool OnHandleInteractee(IObject* interactee) override;
    void OnChildRemoved(IEntity* child) override;
    void FromJSON(const engine::Json* node) override;
    bool HandleEntityOnSceneLoad(IObject* interactee, const engine::Json* node) override;
};

} // namespace wobo
