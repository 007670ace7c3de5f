#include "game/world/objects/NotifyOnTap.h"

#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"

namespace wobo {

// Showing or hiding it does not register it with the room; it only sends its message.
void NotifyOnTap::OnEnable() {
    SendUpwards();
}
void NotifyOnTap::OnDisable() {
    SendUpwards();
}

void NotifyOnTap::SendUpwards() {
    if (Callback_Function.empty())
        return;
    engine::TypeRegistry& registry = engine::TypeRegistry::Instance();
    for (engine::Transform* at = transform(); at; at = at->parent())
        for (const std::unique_ptr<engine::Component>& component : at->gameObject()->components())
            if (component && registry.HasOperation(*component, Callback_Function))
                registry.Call(*component, Callback_Function);
}

} // namespace wobo
