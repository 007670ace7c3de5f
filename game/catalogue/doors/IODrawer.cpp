/*
 * Gives a drawer its closed touch shape, its drawing order and its handling of presses on top of
 * the shared door cycle. Init records the closed shape and the closed sorting order before a state
 * change can alter them. The delayed steps then raise the order on opening and restore it on
 * closing.
 */
#include "game/catalogue/doors/IODrawer.h"

#include "engine/physics/PolygonCollider2D.h"
#include "game/world/room/IOScrollingObject.h"
#include "game/world/room/InteractiveSystem.h"

namespace wobo {

// IOAnimatedDoor uses this too. Call it while the owner's touch collider still has its closed
// shape, since that is what gets copied. The child sits at the owner's origin, so the copied
// points need no shift.
engine::Collider2D* MakeCloseTouchCollider(IObject& owner) {
    engine::GameObject* child = engine::GameObject::CreateChild(IODrawer::kCloseTouchName, owner.transform());
    child->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
    auto* collider = child->AddComponent<engine::PolygonCollider2D>();
    child->SetActive(false);
    doorslots::TakeShape(collider, owner.TouchCollider());
    return collider;
}

void IODrawer::Init() {
    closeDoorTouchCollider = MakeCloseTouchCollider(*this);
    IODoorLike::Init();
    if (!sortingGroup)
        sortingGroup = GetComponent<engine::SortingGroup>();
    if (engine::SortingGroup* group = sortingGroup.Get())
        closedOrder_ = group->sortingOrder;
}

IObject* IODrawer::OnPointerDown(engine::Vector2 worldPoint, int pointerId) {
    if (!IsOpen())
        return nullptr;
    InteractiveSystem* room = ISystem();
    IOScrollingObject* scroller = room ? room->Scroller() : nullptr;
    return scroller ? scroller->OnPointerDown(worldPoint, pointerId) : nullptr;
}

bool IODrawer::OnObstructInteractee(IObject* interactee) {
    if (!Guards(interactee))
        return false;
    interactee->DropTo(GuardedBottom(), GuardedDepth());
    return true;
}

// Sets the order remembered by Init instead of subtracting: an order of 5 becomes 7 on opening and
// returns to exactly 5.
void IODrawer::OnClosedStep() {
    if (engine::SortingGroup* group = sortingGroup.Get())
        group->sortingOrder = closedOrder_;
}

void IODrawer::OnOpenedStep() {
    if (engine::SortingGroup* group = sortingGroup.Get())
        group->sortingOrder += 2;
}

} // namespace wobo
