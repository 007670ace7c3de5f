/*
 * Keeps the list of toggles that exclude one another and enforces the choice among them. Toggles
 * add and remove themselves; when one turns on, NotifyToggleOn switches the rest off through their
 * own Set, so their marks and events follow. Queries and changes alike work on the list that Live
 * builds.
 */
#include "engine/ui/ToggleGroup.h"

#include "engine/ui/Toggle.h"

#include <algorithm>

namespace engine {

// Returns a separate list, so a listener that registers or unregisters a toggle does not disturb
// the loop of a caller. Order of registration is kept, which decides what counts as first.
std::vector<Toggle*> ToggleGroup::Live() const {
    std::vector<Toggle*> out;
    for (const Ref<Toggle>& ref : toggles_)
        if (Toggle* t = ref.Get(); t && !t->IsDestroyed())
            out.push_back(t);
    return out;
}

void ToggleGroup::Register(Toggle* toggle) {
    // Emptied references are swept out here, and the search keeps a toggle from being listed twice
    // when SetGroup and OnEnable both register it.
    std::erase_if(toggles_, [](const Ref<Toggle>& r) { return !r; });
    if (std::find(toggles_.begin(), toggles_.end(), toggle) == toggles_.end())
        toggles_.emplace_back(toggle);
}

void ToggleGroup::Unregister(Toggle* toggle) {
    std::erase_if(toggles_, [toggle](const Ref<Toggle>& r) { return !r || r.Get() == toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool notify) {
    for (Toggle* t : Live())
        if (t != toggle && t->isOn_)
            t->Set(false, notify);
}

bool ToggleGroup::AnyTogglesOn() const {
    return GetFirstActiveToggle() != nullptr;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : Live())
        if (t->isOn_)
            out.push_back(t);
    return out;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
    for (Toggle* t : Live())
        if (t->isOn_)
            return t;
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    bool was = allowSwitchOff;
    // Toggle::Set refuses to switch off the last one on unless this flag is set, so it is raised
    // for the loop and then put back.
    allowSwitchOff = true;
    for (Toggle* t : Live())
        t->Set(false, notify);
    allowSwitchOff = was;
}

void ToggleGroup::EnsureValidState() {
    std::vector<Toggle*> live = Live();
    if (live.empty())
        return;
    Toggle* first = GetFirstActiveToggle();
    if (!first && !allowSwitchOff) {
        live.front()->SetIsOn(true);
        return;
    }
    // The first one stays on throughout, so the others pass the check in Toggle::Set even when
    // switching off is not allowed.
    for (Toggle* t : ActiveToggles())
        if (t != first)
            t->SetIsOn(false);
}

void ToggleGroup::Start() {
    EnsureValidState();
}

} // namespace engine
