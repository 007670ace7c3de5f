/*
 * Relays an animation event by name: both senders list the objects to reach, one going down the
 * hierarchy and the other up, and hand the list to Dispatch with the prefixed operation name.
 * Dispatch looks that name up in the type registry, so a component takes part by having the
 * operation, with no subscription.
 */
#include "game/core/util/AnimationEventsDelegate.h"

#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/TypeRegistry.h"

#include <exception>
#include <vector>

namespace wobo {

namespace {
void CollectActive(engine::GameObject* go, std::vector<engine::GameObject*>& out) {
    // An inactive object ends its whole branch, as nothing below it can be active in the
    // hierarchy.
    if (!go->activeInHierarchy())
        return;
    out.push_back(go);
    for (engine::Transform* child : go->transform()->children())
        CollectActive(child->gameObject(), out);
}
} // namespace

void AnimationEventsDelegate::SendEvent(std::string eventName) {
    std::vector<engine::GameObject*> objects;
    CollectActive(gameObject(), objects);
    // An event "Step" calls the operation "AE_Step".
    Dispatch(objects, kPrefix + eventName);
}

void AnimationEventsDelegate::SendEventUpwards(std::string eventName) {
    std::vector<engine::GameObject*> objects;
    for (engine::Transform* t = transform(); t; t = t->parent())
        objects.push_back(t->gameObject());
    Dispatch(objects, kPrefix + eventName);
}

// Receivers are gathered first: one may destroy or add objects while it runs. Components are
// called enabled or not, as animation events reach them either way.
void AnimationEventsDelegate::Dispatch(const std::vector<engine::GameObject*>& objects, const std::string& operation) {
    const engine::TypeRegistry& registry = engine::TypeRegistry::Instance();
    // Held as Ref and looked up again before each call, since an earlier receiver may have
    // destroyed a later one.
    std::vector<engine::Ref<engine::Component>> receivers;
    for (engine::GameObject* go : objects)
        for (const auto& c : go->components())
            if (!c->IsDestroyed() && registry.HasOperation(*c, operation))
                receivers.emplace_back(c.get());
    for (const auto& receiver : receivers) {
        engine::Component* c = receiver.Get();
        if (!c || c->IsDestroyed())
            continue;
        // A receiver that throws is logged, and the ones after it still get the event.
        try {
            registry.Call(*c, operation);
        } catch (const std::exception& e) {
            engine::Log::Error(operation + " on " + c->TypeName() + " of \"" + c->gameObject()->name() +
                               "\" failed: " + e.what());
        } catch (...) {
            engine::Log::Error(operation + " on " + c->TypeName() + " of \"" + c->gameObject()->name() + "\" failed");
        }
    }
}

} // namespace wobo
