#pragma once

#include <functional>

namespace sdk {

// The stand-ins answer on the engine's main thread, at the start of the next frame, as the phone's
// SDKs do once told to raise their events there. Calls posted with no engine running are dropped.
class MainThread {
public:
    static void Post(std::function<void()> call);
};

} // namespace sdk
