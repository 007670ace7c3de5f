#pragma once

#include "engine/object/Ref.h"

#include <vector>

namespace wobo {

class IObject;

// The objects a shelf or table top holds, kept farthest first with their sibling indices to match.
class SurfaceChildren {
public:
    void Add(IObject* object);
    // For an object made just now, which cannot be listed yet: no search of the list.
    void AddNew(IObject* object);
    bool Remove(IObject* object);
    bool Contains(IObject* object) const;
    // Larger world z first; every listed child's sibling index set to its place.
    void Sort();
    std::vector<IObject*> Items() const;

private:
    std::vector<engine::Ref<IObject>> items_;
};

} // namespace wobo
