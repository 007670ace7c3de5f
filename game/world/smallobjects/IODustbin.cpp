/*
 * Runs the bin as a small state machine around isClosed: while open it accepts a lid, which closes
 * it, or offers other objects the chance to be dumped; while closed it refuses both. PutLidOn sets
 * the flag and OnChildRemoved clears it when the lid leaves. Saving nests the lid's own node
 * inside the bin's, and loading builds the lid from that node and puts it back without animation
 * or sound.
 */
#include "game/world/smallobjects/IODustbin.h"

#include "engine/base/Log.h"
#include "engine/data/JsonHelpers.h"
#include "engine/object/GameObject.h"
#include "game/core/audio/SoundManager.h"
#include "game/world/room/InteractiveSystem.h"
#include "game/world/smallobjects/IODustbinTop.h"

namespace wobo {

void IODustbin::Init() {
    IOSimple::Init();
    id = ID::DUSTBIN;
    onReleaseFilter.AddInteractors({ID::DUSTBIN_TOP});
    // An effect assigned beforehand is kept; otherwise the first one found among the children is
    // used. It is stopped here so that it plays only when something is thrown away.
    if (!vfxPoof)
        vfxPoof = GetComponentInChildren<engine::ParticleSystem>(true);
    if (engine::ParticleSystem* poof = vfxPoof.Get()) {
        poof->playOnAwake = false;
        poof->Stop(true);
    }
}

IObject* IODustbin::Lid() const {
    // Only a lid whose parent is the bin itself counts, not one held by something else further
    // down.
    for (IObject* child : gameObject()->GetComponentsInChildren<IObject>(true))
        if (child != this && child->id == ID::DUSTBIN_TOP && child->Parent() == this)
            return child;
    return nullptr;
}

void IODustbin::PutLidOn(IObject* lid, bool animate) {
    lid->SetParent(this, transform());
    // Its bottom rests on the rim, centred over the bin and just in front of it.
    const float scaleY = transform()->localScale().y != 0.0f ? transform()->localScale().y : 1.0f;
    // The target is local to the bin, so the world distance from the lid's bottom to its pivot is
    // divided by the bin's scale. With the pivot at 5, the bottom at 4 and a scale of 2 this gives
    // 0.5, and a baseLine.y of 1 puts the lid at local y 1.5.
    const float pivotAboveBottom = (lid->Position().y - lid->Bottom()) / scaleY;
    const engine::Vector3 target{0.0f, baseLine.y + pivotAboveBottom, -0.05f};
    if (animate)
        lid->MoveTo(target, std::nullopt, true);
    else
        lid->SetLocalPosition(target);
    // Set at once, even if the lid is still moving into place, so nothing can be dropped in during
    // the animation.
    isClosed = true;
}

bool IODustbin::OnHandleInteractee(IObject* o) {
    if (isClosed || !o)
        return false;
    if (o->id == ID::DUSTBIN_TOP) {
        PutLidOn(o, true);
        if (auto* top = dynamic_cast<IODustbinTop*>(o))
            top->PlayLidSound();
        return true;
    }
    const engine::Vector3 at = Position();
    const engine::Vector3 resting = o->PositionAfterSettingBottom(at.y + baseLine.y);
    // The object decides for itself whether it can be dumped; if it declines, there is no puff and
    // no sound, and the drop counts as not handled.
    if (!o->OnDump({at.x, resting.y, at.z + baseLine.z}))
        return false;
    if (engine::ParticleSystem* poof = vfxPoof.Get())
        poof->Play();
    if (!trashSound.empty()) {
        InteractiveSystem* system = ISystem();
        if (SoundManager* sounds = system ? system->Audio() : nullptr)
            sounds->PlayOneShot(trashSound, 1.0f);
    }
    return true;
}

void IODustbin::OnChildRemoved(IEntity* child) {
    if (auto* top = dynamic_cast<IODustbinTop*>(child)) {
        top->PlayLidSound();
        isClosed = false;
    }
    IOSimple::OnChildRemoved(child);
}

engine::Json IODustbin::ToJSON(engine::Json node) {
    node = IOSimple::ToJSON(std::move(node));
    IObject* lid = Lid();
    if (!lid)
        return node;
    engine::Json lidNode = lid->ToJSON(nullptr);
    if (!lidNode.is_object())
        return node;
    if (!node.is_object())
        node = engine::Json::object();
    node["child"] = std::move(lidNode);
    return node;
}

void IODustbin::FromJSON(const engine::Json* node) {
    IOSimple::FromJSON(node);
    const engine::Json* lidNode = node ? engine::FindMember(*node, "child") : nullptr;
    if (!lidNode || !lidNode->is_object())
        return;
    // Stays alive to the end of the function, so it also covers the lid's own FromJSON below,
    // which may restore further objects.
    NestedRestore nesting;
    if (nesting.TooDeep(gameObject()->name()))
        return;
    if (IObject* made = GenerateIObject(ISystem(), *lidNode)) {
        if (!HandleEntityOnSceneLoad(made, lidNode))
            engine::Log::Warning("IODustbin: " + gameObject()->name() + " saved " + made->gameObject()->name() +
                                 " as its lid, which it is not; it stays in the room");
        made->FromJSON(lidNode);
    }
}

bool IODustbin::HandleEntityOnSceneLoad(IObject* o, const engine::Json* /*node*/) {
    // A second lid is refused because the first has already set isClosed.
    if (!o || o->id != ID::DUSTBIN_TOP || isClosed)
        return false;
    PutLidOn(o, false);
    return true;
}

} // namespace wobo
