#include "game/world/walls/IOObstructTouchWall.h"

#include "engine/object/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/world/room/IOScrollingObject.h"
#include "game/world/room/InteractiveSystem.h"

namespace wobo {

void IOObstructTouchWall::Awake() {
    // Keeps the layer its template gives it and records no start position; its touch and interactee
    // colliders are still made from its box.
    InteracteeCollider();
}

void IOObstructTouchWall::Init() {
    IObject::Init();
    id = ID::WALL;
    isStatic = true;
    if (engine::BoxCollider2D* box = MainCollider()) {
        box->size = {width, height};
        box->offset = {0.0f, 0.0f};
    }
}

bool IOObstructTouchWall::OnHandleInteractee(IObject* o) {
    // Balls bounce off it once the toys have them; until then a ball drops as anything else.
    if (!o || o->Bottom() < Bottom())
        return false;
    o->DropTo(Bottom(), transform()->position().z - depth);
    return true;
}

IObject* IOObstructTouchWall::OnPointerDown(engine::Vector2 worldPoint, int pointerId) {
    InteractiveSystem* system = ISystem();
    IOScrollingObject* scroller = system ? system->Scroller() : nullptr;
    return scroller ? scroller->OnPointerDown(worldPoint, pointerId) : nullptr;
}

IObject* IOObstructTouchWall::OnPointerDrag(engine::Vector2 worldPoint, int pointerId) {
    InteractiveSystem* system = ISystem();
    IOScrollingObject* scroller = system ? system->Scroller() : nullptr;
    return scroller ? scroller->OnPointerDrag(worldPoint, pointerId) : nullptr;
}

IObject* IOObstructTouchWall::OnPointerUp(engine::Vector2 worldPoint, int pointerId) {
    InteractiveSystem* system = ISystem();
    IOScrollingObject* scroller = system ? system->Scroller() : nullptr;
    return scroller ? scroller->OnPointerUp(worldPoint, pointerId) : nullptr;
}

} // namespace wobo
