/*
 * Pushes an object let go over the area out through one side and releases it again when the short
 * move ends. Distance picks the side from the object's position and sets its box a margin beyond
 * that edge.
 */
#include "game/world/walls/IEObstructArea.h"

#include "game/world/objects/IObject.h"
#include "game/world/roles/IPaletteCharacter.h"

namespace wobo {

void IEObstructArea::Init() {
    id = ID::OBSTRUCTAREA;
}

bool IEObstructArea::OnHandleInteractee(IObject* o) {
    // This also ends the cycle for an object pushed out downwards: its bottom is then under the
    // edge, so the next release is not taken here.
    if (!o || o->Bottom() < Bottom())
        return false;
    LerpFunction out = LerpFunction::GetLerpFunction(engine::EasingFunction::linear, 0.1f);
    engine::Ref<IEObstructArea> self(this);
    out.OnFinish = [self](IObject* moved) {
        if (IEObstructArea* area = self.Get())
            area->OnInteracteeMove(moved);
    };
    o->MoveTo(Distance(o), out, false);
    return true;
}

engine::Vector3 IEObstructArea::Distance(IObject* o) {
    engine::Vector3 p = o->Position();
    const float m = dynamic_cast<IPaletteCharacter*>(o) ? 0.25f : 0.5f;
    const float dL = p.x - Left();
    const float dR = Right() - p.x;
    const float dB = p.y - Bottom();
    const float dT = Top() - p.y;
    // A closed side drops out of the comparison: with distances left 1, right 3, bottom 0.5 and
    // top 4, and the left open, the object leaves by the bottom if that is open and by the left if
    // not.
    if (handleLeft && (dL < dR || !handleRight) && (dL < dB || !handleBottom) && (dL < dT || !handleTop)) {
        p.x = o->PositionAfterSettingRight(Left() - m).x;
    } else if (handleRight && (dR < dB || !handleBottom) && (dR < dT || !handleTop)) {
        p.x = o->PositionAfterSettingLeft(Right() + m).x;
    } else if (handleTop && (dT < dB || !handleBottom)) {
        // By the world box: a tall or scaled character whose bottom stayed inside would be taken and
        // pushed again every time it lands.
        p.y = o->PositionAfterSettingBottom(Top() + m).y;
    } else {
        // Taken as half the height so that the whole box clears the edge: Bottom() 0, margin 0.5
        // and half height 1 give y = -1.5, with the box's top at -0.5.
        const float halfHeight = p.y - o->Bottom();
        p.y = Bottom() - m - halfHeight;
    }
    return p;
}

void IEObstructArea::OnInteracteeMove(IObject* o) {
    if (o)
        o->OnReleased();
}

} // namespace wobo
