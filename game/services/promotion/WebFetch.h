#pragma once

#include "engine/platform/WebRequests.h"
#include "engine/routine/Routine.h"

#include <memory>
#include <string>

namespace wobo {

// One GET a routine waits for: `WebFetch fetch(url); co_await fetch.Done();`. The request is
// cancelled when the fetch is destroyed unanswered, so a routine stopped with its scene leaves no
// callback behind that could reach it.
class WebFetch {
public:
    explicit WebFetch(const std::string& url, double timeoutSeconds = engine::WebRequests::kDefaultTimeout);
    ~WebFetch();
    WebFetch(const WebFetch&) = delete;
    WebFetch& operator=(const WebFetch&) = delete;

    // A wait that ends once the answer (or the failure) is in.
    auto Done() const {
        std::shared_ptr<const State> state = state_;
        return engine::WaitUntil{[state] { return state->done; }};
    }
    bool done() const { return state_->done; }
    const engine::WebResponse& response() const { return state_->response; }

private:
    struct State {
        bool done = false;
        engine::WebResponse response;
    };
    std::shared_ptr<State> state_;
    engine::WebRequests::Id id_ = 0;
};

} // namespace wobo
