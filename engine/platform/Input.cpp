#include "engine/platform/Input.h"

namespace engine {

namespace {
Input* gCurrent = nullptr;
} // namespace

Input::Input() : previous_(gCurrent) {
    gCurrent = this;
}

Input::~Input() {
    if (gCurrent == this)
        gCurrent = previous_;
}

Input& Input::Current() {
    if (!gCurrent) {
        static Input fallback{Unregistered{}};
        return fallback;
    }
    return *gCurrent;
}

void Input::BeginFrame() {
    frameEvents_ = std::move(queuedEvents_);
    queuedEvents_.clear();
    backKeyDown_ = backKeyQueued_;
    backKeyQueued_ = false;
    frameText_ = std::move(queuedText_);
    queuedText_.clear();
    // Input a receiver queues goes to the next frame, so this list holds still while we walk it.
    for (const PointerEvent& event : frameEvents_) {
        if (!receiver_)
            break;
        Receiver receiver = receiver_; // the receiver may replace itself
        receiver(event);
    }
}

void Input::EndFrame() {
    frameEvents_.clear();
    frameText_.clear();
    backKeyDown_ = false;
}

} // namespace engine
