#pragma once

#include "game/world/containers/IOWrapper.h"

namespace wobo {

// A furniture group that hangs from the ceiling: while dragged it stays within the view and the
// room's sides, and let go below its hanging line it is lifted back up to it.
class IOCeilingMountWrapper : public IOWrapper {
public:
    static constexpr float kHangingZ = -22.0f;

    float yMin = -15.0f;
    float yMax = 0.0f;
    float VerticalRange = 1.0f;
    float leftLimit = 0.0f;
    float rightLimit = 0.0f;

    IOCeilingMountWrapper() = default;
    IOCeilingMountWrapper(const IOCeilingMountWrapper& other) : IOWrapper(other) {}

    void Init() override;
    engine::Vector3 OnPositionUpdate(engine::Vector3 newPosition) override;
    bool OnHandleInteractor(IEntity* interactor) override;
    void OnReleased() override;
};

} // namespace wobo
