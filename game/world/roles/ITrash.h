#pragma once

#include "engine/base/Vector2.h"
#include "engine/base/Vector3.h"

namespace wobo {

class IObject;

// The build-mode dustbin as a held object sees it: it hovers over it, and close to the mouth it is drawn
// in instead of following the finger.
class ITrash {
public:
    // Of the way to the mouth a held object inside the snap radius covers per second.
    static constexpr float kSnapRate = 15.0f;

    virtual ~ITrash() = default;

    virtual bool OnHoverEnterInteractee(IObject* obj) = 0;
    virtual void OnHoverInteracteeExit(IObject* obj) = 0;
    virtual bool IsCloseToSnapArea(engine::Vector2 point) const = 0;
    // Where what is drawn in goes, in world space.
    virtual engine::Vector3 MouthPosition() const = 0;
};

} // namespace wobo
