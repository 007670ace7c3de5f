#include "game/characters/wear/WearableHandler.h"

#include "engine/data/JsonHelpers.h"
#include "game/world/objects/IOSimple.h"

namespace wobo {

engine::Json WearableHandler::ToJSON() {
    if (IOSimple* worn = current.Get())
        return engine::Json{{"guid", worn->PreferredGuid()}};
    if (node.is_object() && engine::FindMember(node, "guid"))
        return node;
    return engine::Json{{"guid", "none"}};
}

void WearableHandler::FromJSON(const engine::Json* slotNode) {
    if (!slotNode || !slotNode->is_object() || !engine::GetString(*slotNode, "guid"))
        return;
    node = *slotNode;
}

bool WearableHandler::Apply(IOSimple* /*item*/) {
    return false;
}

void WearableHandler::OnRemoveExternally(IOSimple* item) {
    if (item && current.Get() == item)
        current = nullptr;
}

engine::Json BodyWearHandler::ToJSON() {
    if (IOSimple* worn = current.Get())
        return engine::Json{{"guid", worn->PreferredGuid()}};
    if (node.is_object() && engine::FindMember(node, "guid"))
        return node;
    return engine::Json::object();
}

bool BodyWearHandler::Apply(IOSimple* item, bool /*playVfx*/) {
    return WearableHandler::Apply(item);
}

} // namespace wobo
