/*
 * Switches a character between states by name or by index. The two lists run in parallel: a name's
 * place in the owner's GetStates is the index of its state in IStates. Init has to run before
 * names resolve, because it finds the delegate that supplies them.
 */
#include "game/characters/states/StateManager.h"

#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "game/characters/behaviour/PaletteObject.h"
#include "game/characters/states/IState.h"
#include "game/characters/states/IStateManagerDelegate.h"

#include <algorithm>

namespace wobo {

std::vector<std::string> StateManager::StateNames() const {
    return target ? target->GetStates() : std::vector<std::string>{};
}

IState* StateManager::CurrentState() const {
    return currentState.Get();
}

void StateManager::Init() {
    PaletteObject* owner = character.Get();
    target = dynamic_cast<IStateManagerDelegate*>(owner);
    if (!target) {
        engine::Log::Error("StateManager: the character of " + gameObject()->name() +
                           " does not name its states; it keeps none");
        return;
    }
    const std::vector<std::string>& names = target->GetStates();
    // The shorter list sets the bound: with five names and three states, only indices 0 to 2 are
    // initialised.
    for (size_t i = 0; i < names.size() && i < IStates.size(); ++i)
        if (IState* state = IStates[i].Get())
            state->OnInit(owner);
    isInitialized = true;
}

void StateManager::SetState(const std::string& name) {
    const std::vector<std::string> names = StateNames();
    const auto at = std::find(names.begin(), names.end(), name);
    SetState(at == names.end() ? -1 : static_cast<int>(at - names.begin()));
}

void StateManager::SetState(int index) {
    IState* next = GetState(index);
    IState* previous = currentState.Get();
    if (next == previous)
        return;
    // OnExit or OnEnter may destroy this manager, so the reference is tested after each of them
    // before a member is touched again.
    engine::Ref<StateManager> self(this);
    if (previous)
        previous->OnExit(next);
    if (!self)
        return;
    if (next)
        next->OnEnter(previous);
    // Recorded last: while OnEnter runs, CurrentState still gives the previous state.
    if (self)
        currentState = next;
}

IState* StateManager::GetState(int index) const {
    if (index < 0 || index >= static_cast<int>(IStates.size()))
        return nullptr;
    return IStates[static_cast<size_t>(index)].Get();
}

} // namespace wobo
