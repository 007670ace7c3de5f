/*
 * Starts one web request and keeps its answer in a state shared with the waiting routine.
 */
#include "game/services/promotion/WebFetch.h"

#include "engine/platform/Engine.h"

namespace wobo {

WebFetch::WebFetch(const std::string& url, double timeoutSeconds) : state_(std::make_shared<State>()) {
    engine::Engine* running = engine::Engine::Current();
    // Without an engine the fetch is done at once with an error, so no routine waits forever.
    if (!running) {
        state_->done = true;
        state_->response.error = "no engine is running";
        return;
    }
    // A weak pointer lets a late answer find the state gone.
    std::weak_ptr<State> weak = state_;
    id_ = running->web().Get(
        url,
        [weak](const engine::WebResponse& response) {
            if (std::shared_ptr<State> state = weak.lock()) {
                state->response = response;
                state->done = true;
            }
        },
        timeoutSeconds);
}

WebFetch::~WebFetch() {
    if (state_->done || id_ == 0)
        return;
    if (engine::Engine* running = engine::Engine::Current())
        running->web().Cancel(id_);
}

} // namespace wobo
