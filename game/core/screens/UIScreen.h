#pragma once

#include "engine/object/Component.h"

namespace wobo {

// Base of every overlay screen: a UI object made from a template on demand, current while the
// screen manager says so, and by default gone once it stops being current.
class UIScreen : public engine::Component {
public:
    // Prepares a freshly made screen; it is not current yet.
    virtual void Init() = 0;
    // Becomes current; prev is the screen it replaces, or null.
    virtual void OnEnter(UIScreen* prev) = 0;
    // Every frame while current.
    virtual void UIUpdate() = 0;
    // Stops being current; next is its successor, or null. Destroys the screen's object.
    virtual void OnExit(UIScreen* next);
    // The back action reached it; true when taken. Closes the screen.
    virtual bool OnBack();

    // For buttons: closes the screen when it is the current one.
    void Close();

protected:
    UIScreen() = default;
    UIScreen(const UIScreen&) = default;
};

} // namespace wobo
