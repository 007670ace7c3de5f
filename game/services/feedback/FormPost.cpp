/*
 * Sends a form and lets a routine wait for the answer frame by frame. The waiting routine alone
 * owns a small record of the request; the callback marks it done, and destroying it unfinished
 * cancels the request.
 */
#include "game/services/feedback/FormPost.h"

#include "engine/base/Log.h"
#include "engine/platform/Engine.h"

namespace wobo {

namespace {

// Ties the request to the routine's frame: when the frame goes before an answer came, the
// destructor cancels. An id of 0 means no request was started.
struct PendingPost {
    engine::WebRequests::Id id = 0;
    bool done = false;
    ~PendingPost() {
        if (!done && id != 0)
            if (engine::Engine* running = engine::Engine::Current())
                running->web().Cancel(id);
    }
};

} // namespace

engine::Routine PostFormAndWait(std::string url, engine::WebRequests::FormFields fields,
                                std::shared_ptr<engine::WebResponse> answer) {
    engine::Engine* running = engine::Engine::Current();
    if (!running || !answer)
        co_return;
    auto pending = std::make_shared<PendingPost>();
    // The callback must hold the record weakly; a strong reference would keep it alive after the
    // routine was dropped, and the cancel would not run.
    std::weak_ptr<PendingPost> weak = pending;
    pending->id = running->web().PostForm(url, fields, [weak, answer](const engine::WebResponse& response) {
        if (std::shared_ptr<PendingPost> post = weak.lock()) {
            post->done = true;
            *answer = response;
        }
    });
    // Polled, not awaited through a capturing predicate: the compiler frees such captures twice.
    while (!pending->done)
        co_await engine::NextFrame{};
}

void LogPostResult(const engine::WebResponse& answer) {
    // An answer without error text is logged by its status, for example "HTTP 404".
    if (answer.ok)
        engine::Log::Info("Form upload complete!");
    else
        engine::Log::Warning(answer.error.empty() ? "HTTP " + std::to_string(answer.status) : answer.error);
}

} // namespace wobo
