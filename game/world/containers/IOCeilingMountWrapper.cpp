/*
 * Keeps a ceiling-hung group within the room's sides and the camera view while it is dragged, and
 * lifts it to its hanging line when it is let go below. Init works out the side limits once, while
 * OnPositionUpdate refreshes the vertical ones from the camera once the group is off the palette.
 * OnHandleInteractor uses the yMax left by the last such update as the hanging line.
 */
#include "game/world/containers/IOCeilingMountWrapper.h"

#include "engine/object/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/world/room/IOScrollingObject.h"
#include "game/world/room/InteractiveSystem.h"

#include <algorithm>

namespace wobo {

void IOCeilingMountWrapper::Init() {
    IOWrapper::Init();
    onReleaseFilter.RemoveInteractors({ID::WALL});
    yMin = -15.0f;
    InteractiveSystem* system = ISystem();
    IOScrollingObject* scroller = system ? system->Scroller() : nullptr;
    if (scroller) {
        // The limits are positions of the group, not of its edges: each is where the group stands
        // when that edge touches the room's side.
        leftLimit = PositionAfterSettingLeft(scroller->Left()).x;
        rightLimit = PositionAfterSettingRight(scroller->Right()).x;
    } else {
        // With both limits equal, the clamp in OnPositionUpdate pins the group to its present x.
        leftLimit = Position().x;
        rightLimit = Position().x;
    }
    engine::BoxCollider2D* box = MainCollider();
    VerticalRange = box ? box->size.y / 2.0f : 0.0f;
}

engine::Vector3 IOCeilingMountWrapper::OnPositionUpdate(engine::Vector3 p) {
    if (IsRemovedFromPalette) {
        InteractiveSystem* system = ISystem();
        if (system) {
            const engine::Vector2 view = system->CameraSize();
            const engine::Vector2 camera = system->CameraPosition();
            yMax = PositionAfterSettingTop(camera.y + view.y / 2.0f).y;
            yMin = PositionAfterSettingBottom(camera.y - view.y / 2.0f).y;
        }
        // A group wider than the room has its left limit to the right of its right limit. The
        // bounds are sorted because std::clamp is undefined when the lower one is greater.
        p.x = std::clamp(p.x, std::min(leftLimit, rightLimit), std::max(leftLimit, rightLimit));
        if (p.y < yMin)
            p.y = yMin;
        else if (p.y > yMax + VerticalRange)
            p.y = yMax + VerticalRange;
        p.z = kHangingZ;
    }
    const engine::Vector3 current = Position();
    // The group has not moved yet, so its right edge is shifted by the pending change in x.
    HidePaletteWhenReached(Right() + (p.x - current.x));
    return p;
}

bool IOCeilingMountWrapper::OnHandleInteractor(IEntity* interactor) {
    if (!interactor)
        return false;
    if (interactor->id != ID::TRASH) {
        // The dustbin may lie behind what is nearer; lifting here would end the search before it.
        for (IEntity* candidate : GetCastedInteractors())
            if (candidate->id == ID::TRASH && onReleaseFilter.IsMatch(ID::TRASH))
                return false;
        // The hanging line is a world height, so the world y is what is compared.
        const engine::Vector3 at = Position();
        if (at.y < yMax) {
            transform()->SetPosition({at.x, yMax, at.z});
            ModifiedPlacedPosition = Position();
            return true;
        }
    }
    return IOWrapper::OnHandleInteractor(interactor);
}

void IOCeilingMountWrapper::OnReleased() {
    IOWrapper::OnReleased();
}

} // namespace wobo
