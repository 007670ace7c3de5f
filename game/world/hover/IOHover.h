#pragma once

#include "engine/object/Event.h"
#include "game/world/hover/HoverID.h"
#include "game/world/objects/IOSimple.h"

#include <vector>

namespace wobo {

class HoverAction;

// A tool that acts while it is held over something: scissors over hair, a spray, a knife over food.
// Its kind is its hover kind; what it acts on comes from the room's hover table, what it does from the
// hover actions on it.
class IOHover : public IOSimple {
public:
    HoverID entityID = HoverID::Default;
    std::vector<int> interactorIDs;
    std::vector<engine::Ref<HoverAction>> hoverActions;
    // The entity that held the tool before it was picked, and the one that holds it after the drop.
    engine::Event<IEntity*> OnBeforeEntitySelect;
    engine::Event<IEntity*> OnAfterEntitySelect;
    engine::Event<IEntity*> OnBeforeEntityReleased;
    engine::Event<IEntity*> OnAfterEntityReleased;

    IOHover() = default;
    IOHover(const IOHover& other) : IOSimple(other), entityID(other.entityID) {}

    void Init() override;
    bool IsOverlapAABB(IEntity& other) override;
    void OnSelected() override;
    void OnReleased() override;
    bool OnHoverEnter(IEntity* interactor) override;
    bool OnHover(IEntity* interactor) override;
    void OnHoverExit(IEntity* interactor) override;

private:
    bool actionsInitialised_ = false;
};

} // namespace wobo
