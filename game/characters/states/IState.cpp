/*
 * Names a state after its game object, so renaming the object changes both the name it is matched
 * by and the saved "name".
 */
#include "game/characters/states/IState.h"

#include "engine/object/GameObject.h"

namespace wobo {

const std::string& IState::Name() const {
    return gameObject()->name();
}

engine::Json IState::ToJSON() {
    engine::Json node = engine::Json::object();
    node["name"] = Name();
    return node;
}

} // namespace wobo
