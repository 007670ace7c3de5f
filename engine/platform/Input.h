#pragma once

#include "engine/base/Vector2.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class PointerPhase { Down, Move, Up };

// One touch or mouse event. Positions are screen pixels with the origin at the bottom left.
struct PointerEvent {
    PointerPhase phase = PointerPhase::Down;
    int pointerId = 0;
    Vector2 position;
};

// Input as the backends deliver it. Backends queue events whenever they have them; the frame takes the
// queue at its start, so everything queued between two frames belongs to the next one and game code sees
// one stable list for the whole frame. Game code uses the static functions, on the engine's instance.
class Input {
public:
    using Receiver = std::function<void(const PointerEvent&)>;

    Input();
    ~Input();
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    static Input& Current();

    // --- for game code -----------------------------------------------------------
    // Whether the back key went down this frame.
    static bool GetBackKeyDown() { return Current().backKeyDown_; }
    static const std::vector<PointerEvent>& pointerEvents() { return Current().frameEvents_; }
    // The text typed this frame, UTF-8; each backspace is a "\b".
    static const std::string& inputString() { return Current().frameText_; }
    // Called with each pointer event of a frame as the frame starts. One receiver; setting another
    // replaces it, an empty function removes it.
    static void SetReceiver(Receiver receiver) { Current().receiver_ = std::move(receiver); }

    // --- for backends ------------------------------------------------------------
    void QueuePointer(PointerEvent event) { queuedEvents_.push_back(event); }
    void QueuePointer(PointerPhase phase, int pointerId, Vector2 position) {
        QueuePointer(PointerEvent{phase, pointerId, position});
    }
    void QueueBackKey() { backKeyQueued_ = true; }
    void QueueText(std::string_view text) { queuedText_ += text; }
    int queuedCount() const { return static_cast<int>(queuedEvents_.size()); }
    // This frame's input, as the static accessors give it to game code.
    const std::vector<PointerEvent>& frameEvents() const { return frameEvents_; }
    bool backKeyDown() const { return backKeyDown_; }

    // --- for the frame -----------------------------------------------------------
    // Makes the queue this frame's input and hands each pointer event to the receiver.
    void BeginFrame();
    // Forgets this frame's input.
    void EndFrame();

private:
    struct Unregistered {};
    explicit Input(Unregistered) {}

    std::vector<PointerEvent> queuedEvents_;
    std::vector<PointerEvent> frameEvents_;
    std::string queuedText_;
    std::string frameText_;
    bool backKeyQueued_ = false;
    bool backKeyDown_ = false;
    Receiver receiver_;
    Input* previous_ = nullptr;
};

} // namespace engine
