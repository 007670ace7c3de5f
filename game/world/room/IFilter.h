#pragma once

#include <initializer_list>
#include <set>
#include <vector>

namespace wobo {

// The release filter: the kinds an entity may be handed to when it is let go or while it hovers.
// Each entity owns its own.
class IFilter {
public:
    void Reset() { interactors.clear(); }
    void AddInteractors(std::initializer_list<int> ids) { interactors.insert(ids.begin(), ids.end()); }
    void AddInteractors(const std::vector<int>& ids) { interactors.insert(ids.begin(), ids.end()); }
    void RemoveInteractors(std::initializer_list<int> ids) {
        for (int id : ids)
            interactors.erase(id);
    }
    void RemoveInteractors(const std::vector<int>& ids) {
        for (int id : ids)
            interactors.erase(id);
    }
    bool IsMatch(int id) const { return interactors.count(id) != 0; }
    bool IsEmpty() const { return interactors.empty(); }

    std::set<int> interactors;
};

} // namespace wobo
