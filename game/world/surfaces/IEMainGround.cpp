#include "game/world/surfaces/IEMainGround.h"

#include "engine/object/GameObject.h"
#include "game/world/objects/IObject.h"

namespace wobo {

void IEMainGround::Init() { id = ID::GROUND; }

float IEMainGround::GetZOrder(float bottom) {
    const float groundZ = transform()->position().z;
    return RemapValueClamped(Bottom(), Top(), groundZ - depthRange, groundZ - 1.0f, bottom);
}

bool IEMainGround::OnHandleInteractee(IObject* interactee) {
    if (!interactee)
        return false;
    engine::Vector3 position = interactee->Position();
    const float bottom = interactee->Bottom();
    if (bottom > Top())
        position = interactee->PositionAfterSettingBottom(Top());
    else if (bottom < Bottom())
        position = interactee->PositionAfterSettingBottom(Bottom());
    const float settled = bottom + (position.y - interactee->Position().y);
    position.z = GetZOrder(settled);
    interactee->SetPosition(position);
    return true;
}

} // namespace wobo
