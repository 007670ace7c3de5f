#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "game/world/room/InteractiveSystem.h"
#include "game/world/hover/HoverID.h"

namespace wobo {

class IEntity;
class IObject;
class IOHover;

// One piece of what a hover tool does, on the tool or one of its children: run in order while the tool
// enters, stays over and leaves an entity. The interactee is the tool, the interactor what it hovers.
class HoverAction : public engine::Component {
public:
    engine::Ref<InteractiveSystem> iSystem;
    engine::Ref<IOHover> hoverEntity;

    virtual void Init(InteractiveSystem* interactiveSystem, IOHover* hoverObject);
    virtual void AddData(HoverID /*entityID*/) {}
    virtual bool OnEnter(IObject* interactee, IEntity* interactor) = 0;
    virtual bool OnHover(IObject* interactee, IEntity* interactor) = 0;
    virtual void OnExit(IObject* interactee, IEntity* interactor) = 0;
};

} // namespace wobo
