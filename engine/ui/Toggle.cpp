/*
 * Holds an on/off state, shows it by enabling a mark, and keeps it in step with an optional group.
 * Clicks and setters go through Set, which may refuse, then stores the state, updates the mark,
 * has the group turn the others off and raises the event last. Group membership follows enabling:
 * OnEnable registers, while OnDisable and OnDestroy unregister.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/ToggleGroup.h"

namespace engine {

// The copy keeps the group reference but joins the group's list only when OnEnable registers it.
Toggle::Toggle(const Toggle& other)
    : Selectable(other), IPointerClickHandler(other), graphic(other.graphic), isOn_(other.isOn_), group_(other.group_) {
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = group_.Get())
        old->Unregister(this);
    group_ = group;
    if (group && isActiveAndEnabled()) {
        group->Register(this);
        if (isOn_)
            group->NotifyToggleOn(this, true);
    }
}

void Toggle::Set(bool on, bool notify) {
    ToggleGroup* g = group_.Get();
    bool grouped = g && g->isActiveAndEnabled() && isActiveAndEnabled();
    // The last one on in a group that must keep one stays on.
    if (grouped && !on && isOn_ && !g->allowSwitchOff) {
        bool othersOn = false;
        for (Toggle* t : g->Live())
            othersOn = othersOn || (t != this && t->isOn_);
        if (!othersOn)
            return;
    }
    if (isOn_ == on)
        return;
    // Must be stored before the group is told: the group calls Set(false) on the others, and each
    // may switch off only because it finds this one already on.
    isOn_ = on;
    ShowState();
    // Listeners of the other toggles run inside the group call and may destroy this one; the
    // reference shows whether it still exists before its own event is raised.
    Ref<Toggle> self(this);
    if (grouped && on)
        g->NotifyToggleOn(this, notify);
    if (notify && self)
        onValueChanged.Invoke(on);
}

void Toggle::ShowState() {
    if (Graphic* mark = graphic.Get())
        mark->SetEnabled(isOn_);
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (IsInteractable())
        SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* g = group_.Get())
        g->Register(this);
    ShowState();
}

// Again at Start: code often sets the mark after adding the toggle.
void Toggle::Start() {
    ShowState();
}

void Toggle::OnDisable() {
    Selectable::OnDisable();
    if (ToggleGroup* g = group_.Get())
        g->Unregister(this);
}

void Toggle::OnDestroy() {
    if (ToggleGroup* g = group_.Get())
        g->Unregister(this);
}

} // namespace engine
