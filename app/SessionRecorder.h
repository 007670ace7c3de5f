#pragma once

#include "engine/base/DateTime.h"
#include "engine/platform/FrameObserver.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace wobo {

// Writes a window session down as a scenario script while it is played: each frame's input as the
// frame took it (one pointer or back key as down, move, up or back; more in one frame as queue-…
// lines before the last), pauses and resumes, the frames between them, and at the end an
// expect-hash line with the state the session ended in. Played with --headless --script, it
// steps the same frames with the same input and checks that the state comes out the same.
class SessionRecorder : public engine::FrameObserver {
public:
    // replayArguments: what a replay must add to "--headless --script FILE" (--scene NAME, ...),
    // for the header. The recording starts at `start` on the calendar.
    SessionRecorder(engine::Engine& engine, engine::DateTime start, std::string replayArguments);

    void FrameInput(const std::vector<engine::PointerEvent>& pointers, bool backKey) override;
    void Paused(bool paused) override;
    void Quitting() override;

    // The script so far; once the run quit, it ends with the final state's expect-hash.
    std::string Text() const;
    int frames() const { return frames_; }
    // Whether the screen changed size during the session (a replay steps at one size).
    bool resized() const { return resized_; }

private:
    void FlushFrames();

    engine::Engine& engine_;
    std::string header_;
    std::vector<std::string> lines_;
    int pendingFrames_ = 0;
    int frames_ = 0;
    int width_ = 0;
    int height_ = 0;
    bool resized_ = false;
    std::optional<uint64_t> finalHash_;
};

} // namespace wobo
