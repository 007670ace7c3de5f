#pragma once

#include "game/world/surfaces/IEGround.h"

namespace wobo {

// The room's floor of last resort: it takes anything, gives it its floor depth and pulls back into
// the room what was let go below or beside it.
class IEMainGround : public IEGround {
public:
    float leftLimit = 0.0f;
    float rightLimit = 0.0f;
    float bottomLimit = 0.0f;
    bool wasPlacedOutsideScene = false;

    void Init() override;
    bool OnHandleInteractee(IObject* interactee) override;
    void OnReachingNewPosition(IObject* interactee);
};

} // namespace wobo
