/*
 * Takes objects onto a table top without choosing a new x for them: those lower than the top's
 * bottom edge are lifted to it, the others stay where they are, and both get their depth from
 * GetZOrder. Each one taken becomes a child and the list is sorted again, whereas a load lists the
 * children first and sorts at the end.
 */
#include "game/world/surfaces/IETableTop.h"

#include "game/world/containers/IOWrapper.h"
#include "game/world/objects/IOSimpleAdvanced.h"

namespace wobo {

void IETableTop::Init() {
    IEGround::Init();
    childrenList = SurfaceChildren();
}

bool IETableTop::OnHandleInteractee(IObject* o) {
    if (!o || o->id == ID::CHAIR || o->id == ID::TOYCAR || o->id == ID::CHARACTER)
        return false;
    if (auto* advanced = dynamic_cast<IOSimpleAdvanced*>(o); advanced && !advanced->isHandleByTable)
        return false;
    if (auto* wrapper = dynamic_cast<IOWrapper*>(o); wrapper && !wrapper->handleByTable)
        return false;
    // With Bottom() at 2, an object whose bottom is at 1.5 is moved up by 0.5, and one at 2.5 only
    // changes its z.
    if (o->Bottom() < Bottom()) {
        const engine::Vector3 target = o->PositionAfterSettingBottom(Bottom());
        o->MoveTo({target.x, target.y, GetZOrder(Bottom())}, std::nullopt, false);
    } else {
        engine::Vector3 at = o->Position();
        at.z = GetZOrder(o->Bottom());
        o->SetPosition(at);
    }
    o->SetParent(this, nullptr);
    childrenList.Add(o);
    childrenList.Sort();
    return true;
}

void IETableTop::OnChildRemoved(IEntity* child) {
    IEGround::OnChildRemoved(child);
    // Taken off the list so that a later sort does not set the sibling index of an object that now
    // hangs elsewhere.
    if (auto* object = dynamic_cast<IObject*>(child))
        childrenList.Remove(object);
}

void IETableTop::FromJSON(const engine::Json* node) {
    IEGroundSurface::FromJSON(node);
    // Once for all that came back, not once per child: each sort moves every sibling.
    childrenList.Sort();
}

bool IETableTop::HandleEntityOnSceneLoad(IObject* o, const engine::Json* node) {
    IEGroundSurface::HandleEntityOnSceneLoad(o, node);
    childrenList.AddNew(o);
    return true;
}

} // namespace wobo
