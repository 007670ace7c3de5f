#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <string>
#include <vector>

namespace wobo {

class IState;
class IStateManagerDelegate;
class PaletteObject;

// A character's states: one state component per state name, in the order of the owner's GetStates, and
// the current one. A switch exits the current state and enters the next; a switch to the current one
// does nothing.
class StateManager : public engine::Component {
public:
    engine::Ref<IState> currentState;
    engine::Ref<PaletteObject> character;
    std::vector<engine::Ref<IState>> IStates;
    IStateManagerDelegate* target = nullptr;
    bool isInitialized = false;

    StateManager() = default;
    // The states are references into the character's own tree; the copy's point at its own copies.
    StateManager(const StateManager& other) : Component(other), character(other.character), IStates(other.IStates) {}

    // The owner's state names; none before Init.
    std::vector<std::string> StateNames() const;
    IState* CurrentState() const;

    // Binds the owner and initialises each state for it.
    void Init();
    // By name; a name not in the list is index -1, which leaves no state current.
    void SetState(const std::string& name);
    void SetState(int index);
    // None for a negative index or one past the list.
    IState* GetState(int index) const;
    // Leaves the current state without exiting it (a resumed character starts again from "Stand").
    void ForgetCurrentState() { currentState = nullptr; }
};

} // namespace wobo
