#include "game/world/room/ISystemHandler.h"

#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"
#include "game/world/room/InteractiveSystem.h"
#include "game/world/objects/IEntity.h"

#include <vector>

namespace wobo {

namespace {
// Depth first, each object before its children, inactive ones too; the camera's subtree holds the
// palettes, which keep their own initialisation.
void Collect(engine::Transform* at, const engine::Transform* skip, std::vector<engine::Ref<IEntity>>& out) {
    if (at == skip)
        return;
    if (IEntity* entity = at->gameObject()->GetComponent<IEntity>())
        out.emplace_back(entity);
    for (engine::Transform* child : at->children())
        Collect(child, skip, out);
}
} // namespace

engine::Routine ISystemHandler::SwitchTo(ISystemHandler* next) {
    if (!next || !iSystem)
        co_return;
    std::vector<engine::Ref<IEntity>> entities;
    engine::Camera* camera = iSystem->Camera();
    Collect(iSystem->transform(), camera ? camera->transform() : nullptr, entities);
    for (const engine::Ref<IEntity>& entity : entities)
        if (IEntity* e = entity.Get())
            InteractiveSystem::InitIEntityForMode(*next, e);
    co_await OnExit(next);
    co_await next->OnEnter(this);
}

} // namespace wobo
