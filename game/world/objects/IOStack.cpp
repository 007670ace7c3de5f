/*
 * Builds towers of objects as a linked chain, in which a piece holds at most one other through
 * stackedChild and hands newcomers up to its top. A piece that is taken becomes a transform child
 * of the one below and is marked IsStacked; OnChildRemoved undoes both marks. Saving and restoring
 * follow the same chain, one nested node per piece, with a depth limit on the way back in.
 */
#include "game/world/objects/IOStack.h"

#include "engine/data/JsonHelpers.h"
#include "engine/object/GameObject.h"
#include "game/world/roles/IHoldingHand.h"

namespace wobo {

void IOStack::Init() {
    IOSimple::Init();
    id = ID::STACK;
    onReleaseFilter.AddInteractors({ID::STACK});
}

bool IOStack::OnHandleInteractee(IObject* interactee) {
    if (!interactee)
        return false;
    // Something whose bottom is lower than this one's is not on it. Pieces already in a chain skip
    // the test, since the piece below has passed the newcomer up to them.
    if (interactee->Bottom() < Bottom() && !IsStacked)
        return false;
    // Held in a character's hand, a stack takes nothing.
    if (dynamic_cast<IHoldingHand*>(Parent()))
        return false;
    auto* other = dynamic_cast<IOStack*>(interactee);
    if (interactee->id == ID::STACK && other && other->stackCategory != stackCategory)
        return false;
    // The call climbs until it reaches a piece with nothing on it, so the newcomer joins at the
    // top whichever piece it was let go over.
    if (IOStack* top = stackedChild.Get())
        return top->OnHandleInteractee(interactee);
    if (!other)
        return false;
    const engine::Vector3 at = Position();
    // With this piece at y 2 and a stackLine of 0.5, the newcomer's bottom comes to rest at 2.5.
    const float y = other->PositionAfterSettingBottom(at.y + stackLine).y;
    other->SetParent(this, nullptr);
    other->MoveTo({at.x, y, at.z - 0.05f}, std::nullopt, false);
    other->SetLocalScale({1.0f, 1.0f, 1.0f});
    stackedChild = other;
    other->IsStacked = true;
    return true;
}

void IOStack::OnChildRemoved(IEntity* child) {
    IOSimple::OnChildRemoved(child);
    if (IOStack* top = stackedChild.Get()) {
        top->IsStacked = false;
        top->SetLocalScale({1.0f, 1.0f, 1.0f});
        top->SetLocalRotation(engine::Quaternion::identity());
    }
    stackedChild = nullptr;
}

engine::Json IOStack::ToJSON(engine::Json node) {
    node = IOSimple::ToJSON(std::move(node));
    if (!node.is_object())
        node = engine::Json::object();
    // The top's own ToJSON does the same for its child, so one call writes the chain above.
    if (IOStack* top = stackedChild.Get()) {
        if (engine::Json child = top->ToJSON(nullptr); child.is_object())
            node["stacked child"] = std::move(child);
    } else if (!unresolvedStackedChild.is_null()) {
        node["stacked child"] = unresolvedStackedChild;
    }
    return node;
}

void IOStack::FromJSON(const engine::Json* node) {
    IOSimple::FromJSON(node);
    const engine::Json* child = node ? engine::FindMember(*node, "stacked child") : nullptr;
    if (!child)
        return;
    NestedRestore nesting;
    if (nesting.TooDeep(gameObject()->name()))
        return;
    unresolvedStackedChild = nullptr;
    if (IObject* made = GenerateIObject(ISystem(), *child)) {
        HandleEntityOnSceneLoad(made, child);
        made->FromJSON(child);
    } else if (!engine::GetString(*child, "guid", "").empty()) {
        // Its template is missing this visit: kept as it was saved while nothing else stands here.
        unresolvedStackedChild = *child;
    } else {
        NestedRestore::NoteCut();
    }
}

bool IOStack::HandleEntityOnSceneLoad(IObject* interactee, const engine::Json* node) {
    interactee->SetParent(this, nullptr);
    interactee->SetLocalScale({1.0f, 1.0f, 1.0f});
    // The parent is set first, because the saved place is read relative to this piece.
    if (node)
        interactee->SetLocalPosition(IObject::LocalPositionFromNode(*node, transform(), interactee->LocalPosition()));
    interactee->SetLocalRotation(engine::Quaternion::identity());
    if (auto* stack = dynamic_cast<IOStack*>(interactee)) {
        stackedChild = stack;
        stack->IsStacked = true;
    }
    return true;
}

} // namespace wobo
