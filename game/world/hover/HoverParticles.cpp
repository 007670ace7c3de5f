/*
 * Turns the hover table's templates for one tool kind into stopped copies that belong to a single
 * action. Without a system or a table the result is empty, which VfxHoverAction treats as nothing
 * to act on.
 */
#include "game/world/hover/HoverParticles.h"

#include "engine/object/GameObject.h"
#include "engine/object/ObjectWorld.h"
#include "game/world/room/InteractiveSystem.h"
#include "game/world/hover/HoverAction.h"
#include "game/world/hover/HoverDataScriptable.h"

namespace wobo {

HoverVfxTable BuildHoverParticles(HoverAction& action, InteractiveSystem* system, HoverID entityID,
                                  engine::Vector3 spawnPosition) {
    HoverVfxTable table;
    const HoverDataScriptable* data = system ? system->HoverTable() : nullptr;
    if (!data)
        return table;
    for (const auto& [kind, effect] : data->GetInteractorVfxData(entityID)) {
        if (!effect) {
            // The kind is kept with a null particle because VfxHoverAction::OnEnter refuses kinds
            // that are absent from the map.
            table.emplace(kind, nullptr);
            continue;
        }
        engine::GameObject* copy = engine::Instantiate(*effect->gameObject(), action.transform());
        copy->SetActive(true);
        // Set after parenting, so the offset is measured from the action's object and moves with
        // it.
        copy->transform()->SetLocalPosition(spawnPosition);
        engine::ParticleSystem* particles = copy->GetComponent<engine::ParticleSystem>();
        if (particles) {
            // It plays only while the tool is over its kind.
            particles->playOnAwake = false;
            particles->Stop(true);
        }
        table.emplace(kind, particles);
    }
    return table;
}

} // namespace wobo
