/*
 * Keeps one factory per room mode, makes handlers from them, and moves a room from one handler to
 * another. A factory has to be provided before a room is constructed, since the room makes both
 * its handlers in its constructor; an empty slot yields a handler that leaves the camera where it
 * is. A switch prepares the entities outside the camera's subtree for the next mode before the old
 * handler leaves.
 */
#include "game/world/room/ISystemHandler.h"

#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"
#include "game/world/room/InteractiveSystem.h"
#include "game/world/objects/IEntity.h"

#include <array>
#include <vector>

namespace wobo {

namespace {
// A mode nobody provided: the room runs without its controls.
class NoSystemHandler final : public ISystemHandler {
public:
    engine::Routine OnSceneLoaded(ConfigNode, std::shared_ptr<engine::Json>) override { co_return; }
    engine::Routine OnSceneUnload(std::shared_ptr<engine::Json>) override { co_return; }
    engine::Vector3 UpdateCamera(engine::Vector3 cameraPosition) override { return cameraPosition; }
    engine::Routine OnEnter(ISystemHandler*) override { co_return; }
    engine::Routine OnExit(ISystemHandler*) override { co_return; }
    void InitIEntity(IEntity*) override {}
};

// A function-local static is built on first use, so a Provide call made during static
// initialisation finds the table ready, with both slots null.
std::array<ISystemHandler::Factory, 2>& Factories() {
    static std::array<ISystemHandler::Factory, 2> factories{};
    return factories;
}

size_t Slot(wobo::SystemHandlerMode mode) {
    return mode == wobo::SystemHandlerMode::Gameplay ? 0 : 1;
}

// Depth first, each object before its children, inactive ones too; the camera's subtree holds the
// palettes, which keep their own initialisation.
void CollectEntities(engine::Transform* at, const engine::Transform* skip, std::vector<engine::Ref<IEntity>>& out) {
    if (at == skip)
        return;
    if (IEntity* entity = at->gameObject()->GetComponent<IEntity>())
        out.emplace_back(entity);
    for (engine::Transform* child : at->children())
        CollectEntities(child, skip, out);
}
} // namespace

bool ISystemHandler::Provide(wobo::SystemHandlerMode mode, Factory make) {
    Factories()[Slot(mode)] = make;
    return true;
}

std::unique_ptr<ISystemHandler> ISystemHandler::Make(wobo::SystemHandlerMode mode) {
    const Factory make = Factories()[Slot(mode)];
    return make ? make() : std::make_unique<NoSystemHandler>();
}

// Ends without calling OnExit or OnEnter when next or iSystem is null. The entities are gathered
// as references first, so one destroyed by another's initialisation is passed over.
engine::Routine ISystemHandler::SwitchTo(ISystemHandler* next) {
    if (!next || !iSystem)
        co_return;
    std::vector<engine::Ref<IEntity>> entities;
    engine::Camera* camera = iSystem->Camera();
    // With no camera the skipped transform is null, which matches no object, so the whole room is
    // walked.
    CollectEntities(iSystem->transform(), camera ? camera->transform() : nullptr, entities);
    for (const engine::Ref<IEntity>& entity : entities)
        if (IEntity* e = entity.Get())
            InteractiveSystem::InitIEntityForMode(*next, e);
    co_await OnExit(next);
    co_await next->OnEnter(this);
}

} // namespace wobo
