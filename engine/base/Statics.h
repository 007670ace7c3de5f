#pragma once

#include <functional>

namespace engine {

// Game classes keep single instances and statics, but none may outlive the engine that
// holds them: each registers a reset here, and the engine's shutdown runs them all.
class Statics {
public:
    // One reset per key; registering a key again replaces its reset.
    static void Register(const void* key, std::function<void()> reset);
    static void RunResets();
};

} // namespace engine
