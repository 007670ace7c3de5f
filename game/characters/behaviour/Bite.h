#pragma once

#include "engine/base/Color.h"
#include "engine/base/Vector3.h"

#include <string>

namespace engine {
class GameObject;
} // namespace engine

namespace wobo {

class IEntity;
class IOEatable;

// A bite as every mouth takes it, people's, babies' and pets' alike.
struct Bite {
    static constexpr float kEatTime = 0.25f;
    // How much nearer the viewer than the mouth the food is eaten.
    static constexpr float kEatDepth = 0.5f;

    // Moves the food to the point, scales it away and lets it go from the room.
    static void EatFood(IOEatable& food, engine::Vector3 at);
    // The bite's sound and a copy of the effect under the mouth at the local point, in the food's colour.
    static void PlayEffect(IEntity& mouth, const std::string& audio, engine::GameObject* effect, engine::Color color,
                           engine::Vector3 localAt);
};

} // namespace wobo
