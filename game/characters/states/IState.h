#pragma once

#include "engine/base/Json.h"
#include "engine/object/Component.h"

#include <string>

namespace wobo {

class PaletteObject;

// One state of a character (stand, sit, sleep, ...), on a child object named after the state.
class IState : public engine::Component {
public:
    // The state object's name, which is the state's name.
    const std::string& Name() const;

    // --- in slot order; the base does nothing ------------------------------------------------------
    virtual void OnInit(PaletteObject* parent) { (void)parent; }
    virtual void OnEnter(IState* prevState) { (void)prevState; }
    virtual void OnExit(IState* nextState) { (void)nextState; }
    virtual void OnReset() {}
    // {"name": the state's name}.
    virtual engine::Json ToJSON();
    virtual void FromJSON(const engine::Json* node) { (void)node; }
    virtual void OnTap() {}
};

} // namespace wobo
