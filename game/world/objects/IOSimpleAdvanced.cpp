/*
 * Saves and restores an object together with the entities it is built from. Entries match children
 * by index alone, so changing the order of iEntityChildren gives saved data to the wrong child.
 */
#include "game/world/objects/IOSimpleAdvanced.h"

#include "engine/base/Log.h"
#include "engine/data/JsonHelpers.h"
#include "engine/object/GameObject.h"
#include "game/world/room/InteractiveSystem.h"

namespace wobo {

void IOSimpleAdvanced::Init() {
    IOSimple::Init();
    // Must follow the base Init, which adds these three targets.
    onReleaseFilter.RemoveInteractors({ID::CHARACTER_HAND, ID::BASKET, ID::CHAIR});
    for (engine::Ref<IEntity>& child : iEntityChildren)
        if (IEntity* entity = child.Get())
            entity->SetISystem(ISystem());
}

engine::Json IOSimpleAdvanced::ToJSON(engine::Json node) {
    node = IOSimple::ToJSON(std::move(node));
    // The children need an object to be stored in, whatever the base returned.
    if (!node.is_object())
        node = engine::Json::object();
    engine::Json children = engine::Json::array();
    for (engine::Ref<IEntity>& child : iEntityChildren) {
        IEntity* entity = child.Get();
        // A child without a node keeps its slot, so the ones after it restore from their own entries.
        children.push_back(entity ? entity->ToJSON(nullptr) : engine::Json(nullptr));
    }
    node["children"] = std::move(children);
    return node;
}

void IOSimpleAdvanced::FromJSON(const engine::Json* node) {
    IOSimple::FromJSON(node);
    if (!node)
        return;
    const engine::Json* children = engine::FindMember(*node, "children");
    if (children && !children->is_array()) {
        engine::Log::Warning("IOSimpleAdvanced: \"children\" of " + gameObject()->name() + " is not a list");
        NestedRestore::NoteCut();
        children = nullptr;
    }
    for (size_t i = 0; i < iEntityChildren.size(); ++i) {
        IEntity* entity = iEntityChildren[i].Get();
        if (!entity)
            continue;
        // The child gets its room before it restores, since its FromJSON may need it.
        entity->SetISystem(ISystem());
        const engine::Json* entry = children && i < children->size() ? &(*children)[i] : nullptr;
        if (entry)
            NoteHeldLeftOut(*entity, *entry);
        // A child with no entry, or a null one, is still called, with null: with three children
        // and two saved entries, the third gets null.
        entity->FromJSON(entry && !entry->is_null() ? entry : nullptr);
    }
}

} // namespace wobo
