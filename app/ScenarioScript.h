#pragma once

#include "engine/base/DateTime.h"
#include "engine/base/Vector2.h"

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Engine;
}

namespace wobo {

// One line of a scenario script.
struct ScriptCommand {
    enum class Kind {
        Frames,
        Seconds,
        Down,
        Move,
        Up,
        Tap,
        Drag,
        Back,
        QueueDown,
        QueueMove,
        QueueUp,
        QueueBack,
        Pause,
        Resume,
        Click,
        TapObject,
        Type,
        Screenshot,
        Dump,
        ExpectScene,
        ExpectActive,
        ExpectInactive,
        ExpectMissing,
        ExpectPosition,
        ExpectCount,
        ExpectFile,
        ExpectPeakMemory,
        ExpectHash,
        SetTime,
        Quit,
    };
    Kind kind = Kind::Frames;
    int line = 0;
    int count = 0; // frames, pointer id, drag steps, megabytes
    double seconds = 0.0;
    engine::Vector2 from; // the pointer position; where a drag starts
    engine::Vector2 to;   // where a drag ends
    std::string text;     // object path, file name or scene name
    std::string expected; // the text a file must hold
    engine::DateTime time;
    uint64_t hash = 0; // the state hash expect-hash wants
};

// A scenario script: one command a line, "#" starts a comment line, blank lines are skipped.
//
//   frames N              step N frames
//   seconds S             step S seconds of frames
//   down ID X Y           pointer ID goes down at (X, Y), then a frame; move and up alike
//   tap X Y               pointer 0 down, a frame, up, a frame
//   drag X1 Y1 X2 Y2 N    down, a frame, N moves toward (X2, Y2) with a frame each, up, a frame
//   back                  the back key, then a frame
//   queue-down ID X Y     as down, move, up and back, but without the frame: the next command that
//   queue-move, queue-up, queue-back   steps a frame hands it everything queued (a recorded frame
//                         that took several events)
//   pause, resume         the application goes to the background and comes back
//   click PATH            press the UI button at that object path
//   tap-object PATH       tap the middle of that object's collider (or sprite) as the main camera shows it
//   type TEXT             the keyboard types TEXT (the rest of the line), then a frame
//   screenshot FILE.png   the current frame as a picture
//   dump FILE             the loaded scenes' objects as JSON, with their state hash
//   expect-scene NAME     stop with a failure unless NAME is the active scene
//   expect-active PATH    stop with a failure unless the object is active (expect-inactive alike)
//   expect-missing PATH   stop with a failure when there is an object at the path
//   expect-position X Y PATH   ... unless the object's world position is (X, Y), within 0.01
//   expect-count N PATH   ... unless exactly N active children of PATH's parent bear its last name
//   expect-file FILE TEXT ... unless the data-folder file holds TEXT
//   expect-peak-memory MB ... unless the process never had more than MB megabytes resident so far
//   expect-hash HEX       ... unless the world's state hash (engine::StateHash) is HEX
//   set-time ISO          the local date-time, as YYYY-MM-DDTHH:MM:SS
//   quit                  quit now; the end of the script quits too
//
// Coordinates are screen pixels from the bottom left. Relative file names are inside the data folder.
// Arguments that name things (PATH, FILE, NAME) are the rest of the line, so they may hold spaces.
class ScenarioScript {
public:
    // Reads every line before anything runs; every bad line is reported as "FILE:LINE: reason".
    static ScenarioScript Parse(std::string_view text, std::string fileName);
    // Far more than a script of every command written out by hand.
    static constexpr size_t kMaxBytes = 4u << 20;

    // The same for a file; an unreadable file, one that is no regular file (a folder, a device) or
    // one over kMaxBytes is one error.
    static ScenarioScript Load(const std::string& path);

    bool ok() const { return errors_.empty(); }
    const std::vector<std::string>& errors() const { return errors_; }
    const std::vector<ScriptCommand>& commands() const { return commands_; }
    const std::string& fileName() const { return fileName_; }

    // Plays the script on the engine and quits it at the end. 0 when it ran through (or the game quit
    // on its own), 1 when an expectation failed or a file could not be written; the reason goes to err.
    int Run(engine::Engine& engine, std::ostream& out, std::ostream& err) const;

private:
    void ParseLine(std::string_view line, int number);
    void Error(int line, const std::string& reason);

    std::string fileName_;
    std::vector<ScriptCommand> commands_;
    std::vector<std::string> errors_;
};

} // namespace wobo
