#pragma once

#include "game/world/objects/IObject.h"

#include <string>

namespace wobo {

// A bare object that tells its own object and its ancestors when it is shown or hidden, by calling
// the operation named Callback_Function on every component that has one.
class NotifyOnTap : public IObject {
public:
    std::string Callback_Function;

    void Init() override {}
    void OnEnable() override;
    void OnDisable() override;

private:
    void SendUpwards();
};

} // namespace wobo
