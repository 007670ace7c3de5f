#pragma once

#include <string>
#include <vector>

namespace engine {
class GameObject;
} // namespace engine

namespace wobo {

class IState;

// What a character tells its state manager: its state names in order (a name's index is its state's
// index in the manager) and which state component an authored state object gets.
class IStateManagerDelegate {
public:
    virtual ~IStateManagerDelegate() = default;
    virtual const std::vector<std::string>& GetStates() const = 0;
    virtual IState* AddStateComponent(engine::GameObject& stateObject) = 0;

protected:
    IStateManagerDelegate() = default;
    IStateManagerDelegate(const IStateManagerDelegate&) = default;
    IStateManagerDelegate& operator=(const IStateManagerDelegate&) = default;
};

} // namespace wobo
