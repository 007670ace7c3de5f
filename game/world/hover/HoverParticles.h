#pragma once

#include "engine/base/Vector3.h"
#include "engine/object/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "game/world/hover/HoverID.h"

#include <map>

namespace wobo {

class InteractiveSystem;
class HoverAction;

// Kind -> the copy of its particle template that plays over it. A kind whose template is missing
// stays listed with no particle: the tool still acts there, only without an effect.
using HoverVfxTable = std::map<int, engine::Ref<engine::ParticleSystem>>;

// Copies of the room's particle templates of that tool kind, made under the action's object at
// spawnPosition (local) and stopped.
HoverVfxTable BuildHoverParticles(HoverAction& action, InteractiveSystem* system, HoverID entityID,
                                  engine::Vector3 spawnPosition);

} // namespace wobo
