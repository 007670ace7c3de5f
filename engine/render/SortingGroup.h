#pragma once

#include "engine/object/Component.h"
#include "engine/render/SortingLayers.h"

#include <string>

namespace engine {

// Makes every renderer under this object sort as one unit at this layer and order; inside the
// group they sort by their own layer, order and depth.
class SortingGroup : public Component {
public:
    SortingGroup() : Component(ComponentKind::SortingGroup) {}

    std::string sortingLayerName = SortingLayers::kDefault;
    int sortingOrder = 0;
};

} // namespace engine
