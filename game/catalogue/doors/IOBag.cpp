#include "game/catalogue/doors/IOBag.h"

#include "engine/data/JsonHelpers.h"

namespace wobo {

void IOBag::Init() {
    IOAnimatedDoor::Init();
    // A bag does not go into a basket.
    onReleaseFilter.RemoveInteractors({ID::BASKET});
    // What belongs in the bag is part of the room: it is touched (when the bag is open) and saved in the bag.
    for (const engine::Ref<IObject>& ref : childObjects)
        if (IObject* object = ref.Get())
            object->SetISystem(ISystem());
}

engine::Json IOBag::ToJSON(engine::Json node) {
    node = IOSimpleTap::ToJSON(std::move(node));
    if (!node.is_object())
        node = engine::Json::object();
    node["state"] = std::to_string(currentState);
    engine::Json children = engine::Json::array();
    for (const engine::Ref<IObject>& ref : childObjects)
        if (IObject* object = ref.Get()) {
            engine::Json written = object->ToJSON(nullptr);
            if (written.is_object() && !written.empty())
                children.push_back(std::move(written));
        }
    node["children"] = std::move(children);
    return node;
}

void IOBag::FromJSON(const engine::Json* node) {
    if (!node || !node->is_object() || node->empty())
        return;
    const engine::Json* children = engine::FindMember(*node, "children");
    if (children && children->is_array()) {
        NestedRestore nesting;
        if (!nesting.TooDeep(gameObject()->name())) {
            size_t at = 0;
            for (const engine::Json& element : *children) {
                if (at >= childObjects.size())
                    break;
                if (IObject* object = childObjects[at].Get()) {
                    object->SetISystem(ISystem());
                    object->SetLocalPosition(LocalPositionFromNode(element, object->transform()->parent(),
                                                                   object->LocalPosition()));
                    object->FromJSON(&element);
                }
                ++at;
            }
        }
    }
    // The state comes back even for a bag with nothing listed in it.
    IOAnimatedDoor::FromJSON(node);
}

} // namespace wobo
