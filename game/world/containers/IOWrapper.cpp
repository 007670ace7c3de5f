/*
 * Handles a piece of furniture and its direct child entities as one draggable group in build mode
 * and as separate parts in play mode. Init has to run first, since it collects the entities that
 * the mode set-up, saving and loading walk through. InitInPlayMode passes touch from the group to
 * its parts, while in build mode each release settles again which parts are given a room. Saved
 * children are matched to entities by index alone, so the order and number of child nodes matter
 * to existing saves.
 */
#include "game/world/containers/IOWrapper.h"

#include "engine/base/Log.h"
#include "engine/data/JsonHelpers.h"
#include "engine/object/GameObject.h"
#include "game/world/roles/IBuildPalette.h"
#include "game/world/room/InteractiveSystem.h"
#include "game/world/containers/IOBasket.h"
#include "game/world/objects/IEBed.h"
#include "game/world/objects/IOChair.h"
#include "game/world/objects/IOSimpleTap.h"
#include "game/world/surfaces/IEGroundSurface.h"
#include "game/world/walls/IEWall.h"

namespace wobo {

namespace {
// The list is a local static, built on first use, so a part can be registered even while other
// globals are still being initialised.
std::vector<std::function<bool(IEntity*)>>& BuildModeParts() {
    static std::vector<std::function<bool(IEntity*)>> parts;
    return parts;
}

// What stays interactive inside a group in build mode: what things are put on or into, and the doors in
// front of them.
bool TakesThingsInBuildMode(IEntity* e) {
    if (dynamic_cast<IEGroundSurface*>(e) || dynamic_cast<IOBasket*>(e) || dynamic_cast<IOSimpleTap*>(e) ||
        dynamic_cast<IETable*>(e) || dynamic_cast<IOChair*>(e) || dynamic_cast<IEBed*>(e))
        return true;
    for (const auto& isPart : BuildModeParts())
        if (isPart(e))
            return true;
    return false;
}
} // namespace

void IOWrapper::AddBuildModePart(std::function<bool(IEntity*)> isPart) {
    BuildModeParts().push_back(std::move(isPart));
}

void IOWrapper::Init() {
    IObject::Init();
    onReleaseFilter.AddInteractors({ID::GROUND, ID::WALL, ID::OBSTRUCTAREA, ID::TRASH});
    // The order of the child transforms becomes the index used in saves. Nested entities are not
    // collected, nor are inactive or disabled children, so switching one off before Init shifts
    // the index of those after it.
    entities.clear();
    for (engine::Transform* c : transform()->children()) {
        IEntity* e = c->gameObject()->GetComponent<IEntity>();
        if (e && e != this && c->gameObject()->activeInHierarchy() && e->enabled())
            entities.emplace_back(e);
    }
}

void IOWrapper::InitInCreateMode() {
    isStatic = staticInCreator;
    isPlayMode = false;
    if (InteractiveSystem* system = OwnSystem())
        system->RegisterTouchCollider(TouchCollider(), this);
}

void IOWrapper::InitInPlayMode() {
    isPlayMode = true;
    isStatic = true;
    InteractiveSystem* system = OwnSystem();
    if (!system)
        return;
    // The group's touch collider goes first, so that it does not catch touches meant for the
    // parts, which then receive the room.
    system->UnRegisterTouchCollider(TouchCollider());
    for (engine::Ref<IEntity>& e : entities)
        if (IEntity* entity = e.Get())
            entity->SetISystem(system);
}

void IOWrapper::OnRegistered() {
    IObject::OnRegistered();
    // The room registers the touch collider after the mode's initialisation; in play mode the group is
    // not touched itself, its parts are.
    if (isPlayMode)
        if (InteractiveSystem* system = OwnSystem())
            system->UnRegisterTouchCollider(TouchCollider());
}

// A part that takes nothing in build mode is cut off from the room. For one that does, the
// entities below it get the room too, so that nested surfaces or containers work with it.
void IOWrapper::InitIEntityForCreateMode(IEntity* e) {
    if (!e)
        return;
    InteractiveSystem* system = OwnSystem();
    if (!TakesThingsInBuildMode(e)) {
        e->SetISystem(nullptr);
        return;
    }
    e->SetISystem(system);
    for (IEntity* below : e->gameObject()->GetComponentsInChildren<IEntity>(false))
        if (below != e)
            below->SetISystem(system);
}

IObject* IOWrapper::OnPointerDown(engine::Vector2 worldPoint, int pointerId) {
    // Returning nullptr declines the touch, both in play mode and for a group fixed in the
    // creator.
    return Declines() ? nullptr : IObject::OnPointerDown(worldPoint, pointerId);
}

IObject* IOWrapper::OnPointerDrag(engine::Vector2 worldPoint, int pointerId) {
    return Declines() ? nullptr : IObject::OnPointerDrag(worldPoint, pointerId);
}

IObject* IOWrapper::OnPointerUp(engine::Vector2 worldPoint, int pointerId) {
    return Declines() ? nullptr : IObject::OnPointerUp(worldPoint, pointerId);
}

void IOWrapper::HidePaletteWhenReached(float nextRight) {
    if (!IsSelected())
        return;
    IBuildPalette* palette = IBuildPalette::Of(*this);
    // The palette hides one unit before the edge reaches it: with CreatorPaletteLeft at 5, a right
    // edge at 4.2 gives 5.2 and hides it, while 3.9 does not.
    if (palette && nextRight + 1.0f > CreatorPaletteLeft && palette->Showing() == State::Visible)
        palette->TogglePalette(State::Hidden);
}

void IOWrapper::OnMoved(engine::Vector2 moveVector) {
    IObject::OnMoved(moveVector);
    HidePaletteWhenReached(Right() + moveVector.x);
}

void IOWrapper::OnReleased() {
    IObject::OnReleased();
    if (!isPlayMode)
        for (engine::Ref<IEntity>& e : entities)
            InitIEntityForCreateMode(e.Get());
    // The palette comes back only if it was visible before the drag, so one that was already
    // hidden stays hidden.
    if (IBuildPalette* palette = IBuildPalette::Of(*this); palette && palette->ShownBeforeDrag() == State::Visible)
        palette->TogglePalette(State::Visible);
}

engine::Json IOWrapper::ToJSON(engine::Json node) {
    node = IObject::ToJSON(std::move(node));
    // An empty or non-object result from the base is passed on as it is; adding children would
    // turn it into a node with content.
    if (!node.is_object() || node.empty())
        return node;
    engine::Json children = engine::Json::array();
    for (engine::Ref<IEntity>& e : entities) {
        IEntity* entity = e.Get();
        engine::Json written = entity ? entity->ToJSON(nullptr) : engine::Json(nullptr);
        // A JSON null keeps the place, so entity i always finds element i.
        children.push_back(written.is_object() && !written.empty() ? std::move(written) : engine::Json(nullptr));
    }
    node["children"] = std::move(children);
    return node;
}

void IOWrapper::FromJSON(const engine::Json* node) {
    IObject::FromJSON(node);
    const engine::Json* children = node ? engine::FindMember(*node, "children") : nullptr;
    if (!children)
        return;
    if (!children->is_array()) {
        engine::Log::Warning("IOWrapper: \"children\" of " + gameObject()->name() + " is not a list; none restored");
        NestedRestore::NoteCut();
        return;
    }
    // Stops at the shorter of the two lists: surplus saved elements are ignored, and surplus
    // entities are left as they are.
    for (size_t i = 0; i < children->size() && i < entities.size(); ++i) {
        IEntity* entity = entities[i].Get();
        if (!entity)
            continue;
        // The room has to be set before FromJSON, because a container among the entities creates
        // its saved contents in the room it has at that moment.
        entity->SetISystem(ISystem());
        const engine::Json& element = (*children)[i];
        NoteHeldLeftOut(*entity, element);
        // A null placeholder still leads to a call, with nullptr, so an entity's FromJSON must
        // accept having no node.
        entity->FromJSON(element.is_null() ? nullptr : &element);
    }
}

} // namespace wobo
