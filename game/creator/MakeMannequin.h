#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <vector>

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace wobo {

// Settings for laying out drag-preview mannequins in the editor; nothing runs at play time.
class MakeMannequin : public engine::Component {
public:
    engine::Ref<engine::GameObject> mannequin;
    engine::Ref<engine::Transform> parent;
    engine::Ref<engine::Transform> parent2;
    int columnCount = 10;
    float spacingX = 5.0f;
    float spacingY = 5.0f;
    std::vector<engine::Ref<engine::GameObject>> spawnedObjects;
};

} // namespace wobo
