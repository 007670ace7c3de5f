/*
 * Holds references to a surface's children and, on Sort, puts them in order and copies that order
 * to their sibling indices. Adding does not sort, so the caller has to call Sort once its
 * additions are done. An entry whose object is gone may stay until Remove or Sort clears it, and
 * Items passes over it.
 */
#include "game/world/surfaces/SurfaceChildren.h"

#include "game/world/objects/IObject.h"

#include <algorithm>

namespace wobo {

void SurfaceChildren::Add(IObject* object) {
    if (object && !Contains(object))
        items_.emplace_back(object);
}

void SurfaceChildren::AddNew(IObject* object) {
    if (object)
        items_.emplace_back(object);
}

bool SurfaceChildren::Remove(IObject* object) {
    const auto before = items_.size();
    std::erase_if(items_, [object](const engine::Ref<IObject>& r) { return !r || r.Get() == object; });
    return items_.size() != before;
}

bool SurfaceChildren::Contains(IObject* object) const {
    return std::any_of(items_.begin(), items_.end(),
                       [object](const engine::Ref<IObject>& r) { return r.Get() == object; });
}

void SurfaceChildren::Sort() {
    // Dead entries go first, because the comparison and the loop below dereference every entry.
    // Objects that compare equal keep their order in the list.
    std::erase_if(items_, [](const engine::Ref<IObject>& r) { return !r; });
    std::stable_sort(items_.begin(), items_.end(),
                     [](const engine::Ref<IObject>& a, const engine::Ref<IObject>& b) { return a->CompareTo(*b) < 0; });
    for (size_t i = 0; i < items_.size(); ++i)
        items_[i]->transform()->SetSiblingIndex(static_cast<int>(i));
}

std::vector<IObject*> SurfaceChildren::Items() const {
    std::vector<IObject*> out;
    for (const engine::Ref<IObject>& r : items_)
        if (IObject* o = r.Get())
            out.push_back(o);
    return out;
}

} // namespace wobo
