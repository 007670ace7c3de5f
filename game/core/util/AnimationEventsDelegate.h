#pragma once

#include "engine/object/Component.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace wobo {

// Sits on animated objects and relays their animation events to the operations named
// "AE_" + event name of the components around it.
class AnimationEventsDelegate : public engine::Component {
public:
    static constexpr const char* kPrefix = "AE_";

    // This object and every active object below it, depth first.
    void SendEvent(std::string eventName);
    // This object and every object above it, nearest first.
    void SendEventUpwards(std::string eventName);

private:
    static void Dispatch(const std::vector<engine::GameObject*>& objects, const std::string& operation);
};

} // namespace wobo
