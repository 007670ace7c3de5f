/*
 * Takes one glass, slides it to the rest point and fills it frame by frame. OnHandleInteractee
 * claims the glass and starts the move, whose end calls OnObjectPlaced, which starts the FillGlass
 * routine. liquidFillRoutine marks a running pour and is cleared on each way out, or no further
 * pour could start. Loading goes through HandleEntityOnSceneLoad, which joins the same path at
 * OnObjectPlaced without the move.
 */
#include "game/world/liquids/IELiquidDispenser.h"

#include "engine/anim/Animator.h"
#include "engine/anim/Ease.h"
#include "engine/base/Log.h"
#include "engine/data/JsonHelpers.h"
#include "engine/object/GameObject.h"
#include "game/core/util/LerpFunction.h"
#include "game/world/liquids/IOLiquidFiller.h"
#include "game/world/objects/IObject.h"

namespace wobo {

void IELiquidDispenser::Init() {
    id = ID::LIQUIDFILLER;
    if (!juiceFillAnimator)
        juiceFillAnimator = GetComponentInChildren<engine::Animator>(true);
    PlayState("anim0");
}

void IELiquidDispenser::PlayState(const char* state) {
    if (engine::Animator* animator = juiceFillAnimator.Get())
        animator->Play(state);
}

void IELiquidDispenser::TogglePourAnimation(bool value) {
    PlayState(value ? "anim1" : "anim0");
}

// Returns false, leaving the object untouched, unless it is a glass and the dispenser is empty.
bool IELiquidDispenser::OnHandleInteractee(IObject* interactee) {
    if (!interactee || interactee->id != ID::GLASS || childEntity)
        return false;
    const float y = interactee->PositionAfterSettingBottom(restPoint.y).y;
    interactee->SetParent(this, nullptr);
    // Claimed before the move starts, so a second glass is refused while the first is still on its
    // way.
    childEntity = interactee;
    LerpFunction move = LerpFunction::GetLerpFunction(engine::EasingFunction::easeOutQuad, kMoveStep);
    engine::Ref<IELiquidDispenser> self(this);
    move.OnFinish = [self](IObject* glass) {
        // The move can outlast the dispenser or the glass's stay in it. Pouring starts only if
        // both still exist and this glass is still the one held.
        if (IELiquidDispenser* dispenser = self.Get(); dispenser && glass && dispenser->childEntity.Get() == glass)
            dispenser->OnObjectPlaced(glass);
    };
    interactee->MoveTo({restPoint.x, y, restPoint.z}, move, true);
    return true;
}

// Does nothing for an object that holds no liquid or while a pour is running.
void IELiquidDispenser::OnObjectPlaced(IObject* glass) {
    auto* filler = dynamic_cast<IOLiquidFiller*>(glass);
    if (!filler || liquidFillRoutine)
        return;
    liquidFillRoutine = StartRoutine(FillGlass(engine::Ref<IOLiquidFiller>(filler)));
}

engine::Routine IELiquidDispenser::FillGlass(engine::Ref<IOLiquidFiller> glass) {
    co_await engine::WaitSeconds{kPourDelay};
    PlayState("anim1");
    while (true) {
        // Looked up again each frame, because the glass may have been destroyed while the routine
        // was waiting.
        IOLiquidFiller* filling = glass.Get();
        // A glass destroyed mid-pour is gone; the dispenser stops pouring into nothing.
        if (!filling || !filling->isActiveAndEnabled()) {
            PlayState("anim0");
            liquidFillRoutine = {};
            co_return;
        }
        if (filling->FillCarrier(liquidColor)) {
            PlayState("anim0");
            liquidFillRoutine = {};
            co_return;
        }
        co_await engine::NextFrame{};
    }
}

// Taking the glass away mid-pour stops the routine. Clearing childEntity lets the next glass in.
void IELiquidDispenser::OnChildRemoved(IEntity* child) {
    IEntity::OnChildRemoved(child);
    if (liquidFillRoutine && dynamic_cast<IOLiquidFiller*>(child)) {
        StopRoutine(liquidFillRoutine);
        liquidFillRoutine = {};
    }
    childEntity = nullptr;
}

engine::Json IELiquidDispenser::ToJSON(engine::Json node) {
    if (!node.is_object())
        node = engine::Json::object();
    // A glass that is present wins over a kept node, so the kept one is written only while the
    // dispenser holds nothing.
    if (IObject* glass = childEntity.Get()) {
        if (engine::Json child = glass->ToJSON(nullptr); child.is_object())
            node["child"] = std::move(child);
    } else if (!unresolvedChild_.is_null()) {
        node["child"] = unresolvedChild_;
    }
    return node;
}

void IELiquidDispenser::FromJSON(const engine::Json* node) {
    const engine::Json* child = node ? engine::FindMember(*node, "child") : nullptr;
    // A save without a child leaves the present state as it is.
    if (!child)
        return;
    IObject::NestedRestore nesting;
    if (nesting.TooDeep(gameObject()->name()))
        return;
    unresolvedChild_ = nullptr;
    if (IObject* glass = IObject::GenerateIObject(ISystem(), *child)) {
        // This may already start the pour, but FillGlass waits kPourDelay before its first step,
        // so the level read on the next line is in place by then.
        HandleEntityOnSceneLoad(glass, child);
        glass->FromJSON(child);
    } else if (child->is_object() && !engine::GetString(*child, "guid", "").empty()) {
        // Its template is missing this visit: kept as it was saved while the dispenser stands empty.
        unresolvedChild_ = *child;
    } else {
        engine::Log::Warning("IELiquidDispenser: the saved glass of " + gameObject()->name() +
                             " cannot be made; the dispenser stands empty");
        IObject::NestedRestore::NoteCut();
    }
}

bool IELiquidDispenser::HandleEntityOnSceneLoad(IObject* interactee, const engine::Json* node) {
    if (!interactee)
        return false;
    interactee->SetParent(this, nullptr);
    if (node)
        interactee->SetLocalPosition(IObject::LocalPositionFromNode(*node, transform(), interactee->LocalPosition()));
    // Only a liquid container is remembered as the held glass; another object is still parented
    // and placed.
    childEntity = dynamic_cast<IOLiquidFiller*>(interactee) ? interactee : nullptr;
    // A glass that was not full yet goes on filling.
    OnObjectPlaced(interactee);
    return true;
}

} // namespace wobo
