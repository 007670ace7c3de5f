/*
 * Builds a replay script in memory from the callbacks of a running session. Frames without input
 * are only counted, and the count becomes one "frames N" line when something else has to be
 * written; frames with input become lines of their own. Every line appended after the header
 * therefore follows a FlushFrames call, or the replay would apply it too early. Text joins the
 * header, the lines, the open count and the final hash.
 */
#include "app/SessionRecorder.h"

#include "engine/object/StateHash.h"
#include "engine/platform/Engine.h"
#include "engine/render/Screen.h"

#include <charconv>

namespace wobo {

namespace {

// The shortest text that reads back as the same float (-0 included), so a replay gets the very positions.
std::string Coordinate(float v) {
    // The shortest form of a float stays well under 32 characters, as in -1.1754944e-38, so the
    // "0" fallback is only a guard.
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
    return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

// With prefix "queue-", pointer 0 going down at (12.5, 40) gives "queue-down 0 12.5 40"; an empty
// prefix gives the form that also steps the frame.
std::string PointerLine(const char* prefix, const engine::PointerEvent& e) {
    const char* phase = e.phase == engine::PointerPhase::Down   ? "down"
                        : e.phase == engine::PointerPhase::Move ? "move"
                                                                : "up";
    return std::string(prefix) + phase + " " + std::to_string(e.pointerId) + " " + Coordinate(e.position.x) + " " +
           Coordinate(e.position.y);
}

} // namespace

SessionRecorder::SessionRecorder(engine::Engine& engine, engine::DateTime start, std::string replayArguments)
    : engine_(engine), width_(engine::Screen::width()), height_(engine::Screen::height()) {
    header_ = "# A window session recorded by wobo --record, on a " + std::to_string(width_) + "x" +
              std::to_string(height_) +
              " screen.\n"
              "# Replay it from the data folder the session started with (empty, for a first start):\n"
              "#   wobo --headless --script FILE" +
              replayArguments +
              "\n"
              "set-time " +
              start.ToIsoString() + "\n";
}

void SessionRecorder::FlushFrames() {
    if (pendingFrames_ > 0)
        lines_.push_back("frames " + std::to_string(pendingFrames_));
    pendingFrames_ = 0;
}

void SessionRecorder::FrameInput(const std::vector<engine::PointerEvent>& pointers, bool backKey) {
    ++frames_;
    // The idle frames before the change are flushed first, so the note stands where it happened.
    if (engine::Screen::width() != width_ || engine::Screen::height() != height_) {
        FlushFrames();
        width_ = engine::Screen::width();
        height_ = engine::Screen::height();
        lines_.push_back("# the window became " + std::to_string(width_) + "x" + std::to_string(height_) +
                         " here; a replay keeps its one size");
        resized_ = true;
    }
    if (pointers.empty() && !backKey) {
        // Three idle frames and then a press come out as "frames 3" followed by the "down" line.
        ++pendingFrames_;
        return;
    }
    FlushFrames();
    // Everything but the last is queued; the last steps the frame that takes them all.
    if (pointers.empty()) {
        lines_.push_back("back");
        return;
    }
    // The back key can't come last here, because the final pointer line has to step the frame.
    // Back with a down and a move gives queue-back, queue-down, move.
    if (backKey)
        lines_.push_back("queue-back");
    for (size_t i = 0; i + 1 < pointers.size(); ++i)
        lines_.push_back(PointerLine("queue-", pointers[i]));
    lines_.push_back(PointerLine("", pointers.back()));
}

void SessionRecorder::Paused(bool paused) {
    FlushFrames();
    lines_.push_back(paused ? "pause" : "resume");
}

void SessionRecorder::Quitting() {
    // A repeated call keeps the first hash.
    if (!finalHash_)
        finalHash_ = engine::StateHash::Of(engine_.world());
}

std::string SessionRecorder::Text() const {
    std::string text = header_;
    for (const std::string& line : lines_)
        text += line + "\n";
    // The open count is written without being reset, so Text can be called in mid-session and
    // recording goes on unchanged. It must precede the hash, which describes the state after those
    // frames.
    if (pendingFrames_ > 0)
        text += "frames " + std::to_string(pendingFrames_) + "\n";
    if (finalHash_)
        text += "expect-hash " + engine::StateHash::ToHex(*finalHash_) + "\n";
    return text;
}

} // namespace wobo
