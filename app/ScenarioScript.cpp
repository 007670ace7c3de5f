/*
 * Reads a scenario script into checked commands and plays them against a running engine. Parsing
 * goes line by line: a table gives the command's shape, ParseLine converts the arguments, and
 * errors pile up with their line numbers instead of stopping at the first. Run refuses a script
 * with errors; otherwise it hands the commands in order to a Player, which queues input, steps
 * frames, writes dumps and screenshots and tests expectations. Player also observes the engine, to
 * keep the state hash from the moment the game quits. The first failure or quit ends the script,
 * and Run quits the engine before returning.
 */
#include "app/ScenarioScript.h"

#include "engine/data/FileSystem.h"
#include "engine/data/JsonHelpers.h"
#include "engine/data/OutputPath.h"
#include "engine/object/StateHash.h"
#include "engine/physics/Collider2D.h"
#include "engine/platform/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneFile.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <ostream>
#include <sstream>

namespace wobo {

using engine::PointerPhase;
using Kind = ScriptCommand::Kind;

namespace {

// One row of the command table. A new command needs a Kind, a row here and a case in Player::Play;
// it needs a case in ParseLine too if its words must be converted or checked.
struct Syntax {
    std::string_view name;
    Kind kind;
    std::string_view usage;
    // Text that runs to the end of the line counts as one: expect-position has 3, for X, Y and
    // PATH.
    int arguments;   // the number of words after the command
    bool restOfLine; // the last argument is everything after the words before it
};

// ParseLine finds a command by comparing its first word with the names here, case included. The
// usage text is quoted back in messages about a wrong number of arguments.
constexpr Syntax kSyntaxes[] = {
    {"frames", Kind::Frames, "frames N", 1, false},
    {"seconds", Kind::Seconds, "seconds S", 1, false},
    {"down", Kind::Down, "down ID X Y", 3, false},
    {"move", Kind::Move, "move ID X Y", 3, false},
    {"up", Kind::Up, "up ID X Y", 3, false},
    {"tap", Kind::Tap, "tap X Y", 2, false},
    {"drag", Kind::Drag, "drag X1 Y1 X2 Y2 STEPS", 5, false},
    {"back", Kind::Back, "back", 0, false},
    {"queue-down", Kind::QueueDown, "queue-down ID X Y", 3, false},
    {"queue-move", Kind::QueueMove, "queue-move ID X Y", 3, false},
    {"queue-up", Kind::QueueUp, "queue-up ID X Y", 3, false},
    {"queue-back", Kind::QueueBack, "queue-back", 0, false},
    {"pause", Kind::Pause, "pause", 0, false},
    {"resume", Kind::Resume, "resume", 0, false},
    {"click", Kind::Click, "click PATH", 1, true},
    {"tap-object", Kind::TapObject, "tap-object PATH", 1, true},
    {"type", Kind::Type, "type TEXT", 1, true},
    {"screenshot", Kind::Screenshot, "screenshot FILE.png", 1, true},
    {"dump", Kind::Dump, "dump FILE.json", 1, true},
    {"expect-scene", Kind::ExpectScene, "expect-scene NAME", 1, true},
    {"expect-active", Kind::ExpectActive, "expect-active PATH", 1, true},
    {"expect-inactive", Kind::ExpectInactive, "expect-inactive PATH", 1, true},
    {"expect-missing", Kind::ExpectMissing, "expect-missing PATH", 1, true},
    {"expect-position", Kind::ExpectPosition, "expect-position X Y PATH", 3, true},
    {"expect-count", Kind::ExpectCount, "expect-count N PATH", 2, true},
    {"expect-file", Kind::ExpectFile, "expect-file FILE TEXT", 2, true},
    {"expect-peak-memory", Kind::ExpectPeakMemory, "expect-peak-memory MB", 1, false},
    {"expect-hash", Kind::ExpectHash, "expect-hash HEX", 1, false},
    {"set-time", Kind::SetTime, "set-time YYYY-MM-DDTHH:MM:SS", 1, false},
    {"quit", Kind::Quit, "quit", 0, false},
};

// Far more than any scenario needs; keeps a typo like "frames 10000000000" from running for hours.
constexpr long long kMaxFrames = 10'000'000;

// The carriage return is included so that scripts with CRLF line ends parse the same. The newline
// isn't, because Parse has already split on it.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// Returns a view into the same characters, without a copy; text made of blanks alone comes back
// empty.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back()))
        s.remove_suffix(1);
    return s;
}

// Runs of blanks separate words, so "tap  10 20" gives three. The words are views into the line
// and last only as long as the script's text; ParseLine copies what it keeps.
std::vector<std::string_view> Words(std::string_view s) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && IsSpace(s[i]))
            ++i;
        size_t start = i;
        while (i < s.size() && !IsSpace(s[i]))
            ++i;
        if (i > start)
            words.push_back(s.substr(start, i - start));
    }
    return words;
}

std::optional<long long> WholeNumber(std::string_view word) {
    long long value = 0;
    auto [ptr, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    // The number must take up the whole word: "12a", "+5", an empty word and a value too large for
    // long long give nothing. "-3" is accepted here and left to the caller's lower limit.
    if (ec != std::errc() || ptr != word.data() + word.size())
        return std::nullopt;
    return value;
}

std::optional<double> Number(std::string_view word) {
    double value = 0.0;
    auto [ptr, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    // from_chars also reads "inf" and "nan", which would slip through or upset later range checks,
    // so only finite values are let out.
    if (ec != std::errc() || ptr != word.data() + word.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::string Quoted(std::string_view s) {
    return "\"" + std::string(s) + "\"";
}

bool EndsWith(std::string_view s, std::string_view suffix) {
    // The length is compared first, as the subtraction would wrap around for text shorter than the
    // suffix. Case counts: "a.PNG" doesn't end in ".png".
    return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

// Scripts name files inside the data folder only; what they write may replace a regular file there
// and nothing else.
bool NamesAFileInside(const std::string& name) {
    // Only the name is judged here, against a fixed root, because the real data folder isn't known
    // while parsing. Player resolves the name again against the engine's folder before it reads or
    // writes.
    return engine::FileSystem::ResolveInside("/data", name).has_value();
}

} // namespace

ScenarioScript ScenarioScript::Parse(std::string_view text, std::string fileName) {
    ScenarioScript script;
    script.fileName_ = std::move(fileName);
    int number = 0;
    size_t start = 0;
    // The test includes start == size, so a last line without a newline is read, and text ending
    // in a newline gives one more, empty line that is skipped. For "a\nb" the lines start at 0 and
    // 2, and start = 4 ends the loop.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        script.ParseLine(text.substr(start, end - start), ++number);
        start = end + 1;
    }
    return script;
}

ScenarioScript ScenarioScript::Load(const std::string& path) {
    // A file that can't be loaded becomes a script with one error and no commands, so callers
    // handle it just like a script with bad lines.
    auto failed = [&path](const std::string& reason) {
        ScenarioScript script;
        script.fileName_ = path;
        script.errors_.push_back(path + ": " + reason);
        return script;
    };
    // A folder reads as an empty script and a device may never end: only a file of script size.
    std::error_code error;
    // status follows symbolic links, so a link to a regular file is accepted.
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (error || !std::filesystem::exists(status))
        return failed("cannot read the script");
    if (!std::filesystem::is_regular_file(status))
        return failed("is not a script file (a regular file) but a folder or a device");
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return failed("cannot read the script");
    // One byte more than the limit is asked for: getting it proves the file too large without
    // reading the rest.
    std::string text(kMaxBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A file shorter than the buffer sets the end and fail bits, which is the normal case; only
    // the bad bit means that reading broke down.
    if (in.bad())
        return failed("cannot read the script");
    text.resize(static_cast<size_t>(in.gcount()));
    if (text.size() > kMaxBytes)
        return failed("is larger than a script can be (" + std::to_string(kMaxBytes / 1024 / 1024) + " MB)");
    return Parse(text, path);
}

void ScenarioScript::Error(int line, const std::string& reason) {
    errors_.push_back(fileName_ + ":" + std::to_string(line) + ": " + reason);
}

// Adds one command, or reports what is wrong and adds none. Comments are recognised only at the
// start of a line: "click Shop # door" looks for an object at "Shop # door".
void ScenarioScript::ParseLine(std::string_view raw, int number) {
    std::string_view line = Trim(raw);
    if (line.empty() || line.front() == '#')
        return;
    std::vector<std::string_view> words = Words(line);
    const Syntax* syntax = nullptr;
    for (const Syntax& s : kSyntaxes)
        if (s.name == words[0])
            syntax = &s;
    if (!syntax) {
        Error(number, "unknown command " + Quoted(words[0]));
        return;
    }
    ScriptCommand command;
    command.kind = syntax->kind;
    command.line = number;
    std::string usage = " (usage: " + std::string(syntax->usage) + ")";

    if (syntax->restOfLine) {
        // More words than arguments are fine here, since the last argument may hold spaces; the
        // other commands must match their number exactly.
        if (static_cast<int>(words.size()) - 1 < syntax->arguments) {
            Error(number, std::string(syntax->name) + " needs " +
                              (syntax->arguments == 1 ? std::string("an argument")
                                                      : std::to_string(syntax->arguments) + " arguments") +
                              usage);
            return;
        }
        // The words before the last argument; the last one keeps its inner spaces.
        std::string_view rest = line.substr(words[0].size());
        for (int i = 1; i < syntax->arguments; ++i)
            rest = Trim(rest).substr(words[i].size());
        command.text = std::string(Trim(rest));
    } else if (static_cast<int>(words.size()) - 1 != syntax->arguments) {
        Error(number, std::string(syntax->name) + " takes " + std::to_string(syntax->arguments) +
                          (syntax->arguments == 1 ? " argument" : " arguments") + ", got " +
                          std::to_string(words.size() - 1) + usage);
        return;
    }

    // Each reader reports its own bad word and gives nothing.
    auto count = [&](std::string_view word, const char* what, long long min) -> std::optional<int> {
        std::optional<long long> n = WholeNumber(word);
        if (!n || *n < min || *n > kMaxFrames) {
            Error(number, std::string(syntax->name) + ": " + what + " must be a whole number from " +
                              std::to_string(min) + " to " + std::to_string(kMaxFrames) + ", got " + Quoted(word));
            return std::nullopt;
        }
        return static_cast<int>(*n);
    };
    auto coordinate = [&](std::string_view word) -> std::optional<float> {
        std::optional<double> v = Number(word);
        // Negative values and points outside the screen are allowed; the limit only stops absurd
        // sizes.
        if (!v || std::fabs(*v) > 1e7) {
            Error(number, std::string(syntax->name) + ": " + Quoted(word) + " is not a screen coordinate in pixels");
            return std::nullopt;
        }
        return static_cast<float>(*v);
    };
    auto position = [&](std::string_view x, std::string_view y) -> std::optional<engine::Vector2> {
        // Both words are read before either is tested, so a line with two bad coordinates reports
        // both.
        std::optional<float> px = coordinate(x);
        std::optional<float> py = coordinate(y);
        if (!px || !py)
            return std::nullopt;
        return engine::Vector2{*px, *py};
    };

    // Converts the arguments that need it and stores them in the command's shared fields, whose
    // meaning depends on the kind: count may be frames, a pointer ID, drag steps, objects or
    // megabytes. Leaving through return drops the command.
    switch (command.kind) {
    case Kind::Frames: {
        std::optional<int> n = count(words[1], "N", 0);
        if (!n)
            return;
        command.count = *n;
        break;
    }
    case Kind::Seconds: {
        std::optional<double> s = Number(words[1]);
        // The limit is kMaxFrames at 60 frames a second, about 166,667 seconds.
        if (!s || *s < 0.0 || *s > kMaxFrames / 60.0) {
            Error(number, "seconds: S must be a number of seconds from 0, got " + Quoted(words[1]));
            return;
        }
        command.seconds = *s;
        break;
    }
    case Kind::Down:
    case Kind::Move:
    case Kind::Up:
    case Kind::QueueDown:
    case Kind::QueueMove:
    case Kind::QueueUp: {
        std::optional<int> id = count(words[1], "ID", 0);
        std::optional<engine::Vector2> at = position(words[2], words[3]);
        if (!id || !at)
            return;
        command.count = *id;
        command.from = *at;
        break;
    }
    case Kind::Tap: {
        std::optional<engine::Vector2> at = position(words[1], words[2]);
        if (!at)
            return;
        command.from = *at;
        break;
    }
    case Kind::Drag: {
        std::optional<engine::Vector2> from = position(words[1], words[2]);
        std::optional<engine::Vector2> to = position(words[3], words[4]);
        // At least one step, because Play divides by this count to place the moves.
        std::optional<int> steps = count(words[5], "STEPS", 1);
        if (!from || !to || !steps)
            return;
        command.from = *from;
        command.to = *to;
        command.count = *steps;
        break;
    }
    case Kind::Screenshot:
    case Kind::Dump: {
        // The suffix is asked of screenshots only; a dump may have another ending.
        if (command.kind == Kind::Screenshot && !EndsWith(command.text, ".png")) {
            Error(number, "screenshot: the file name must end in .png, got " + Quoted(command.text));
            return;
        }
        if (!NamesAFileInside(command.text)) {
            Error(number, std::string(syntax->name) + ": " + Quoted(command.text) +
                              " leaves the data folder; use a name inside it");
            return;
        }
        break;
    }
    case Kind::ExpectPosition: {
        std::optional<double> x = Number(words[1]);
        std::optional<double> y = Number(words[2]);
        if (!x || !y) {
            Error(number, "expect-position: X and Y must be numbers (world units)" + usage);
            return;
        }
        // Here the target field holds a position in world units, not a screen point, so the pixel
        // limit of the coordinate reader doesn't apply.
        command.to = engine::Vector2{static_cast<float>(*x), static_cast<float>(*y)};
        break;
    }
    case Kind::ExpectCount: {
        std::optional<int> n = count(words[1], "N", 0);
        if (!n)
            return;
        command.count = *n;
        break;
    }
    case Kind::ExpectFile: {
        // The rest of the line was stored as text, so it must move to expected before the file
        // name takes its place. "expect-file a.json two words" ends with text "a.json" and
        // expected "two words"; the file name itself can't contain spaces.
        command.expected = command.text;
        command.text = std::string(words[1]);
        if (!NamesAFileInside(command.text)) {
            Error(number, "expect-file: " + Quoted(command.text) + " leaves the data folder");
            return;
        }
        break;
    }
    case Kind::ExpectPeakMemory: {
        std::optional<int> megabytes = count(words[1], "MB", 1);
        if (!megabytes)
            return;
        command.count = *megabytes;
        break;
    }
    case Kind::ExpectHash: {
        if (!engine::StateHash::FromHex(words[1], command.hash)) {
            Error(number, "expect-hash: " + Quoted(words[1]) + " is not a state hash (up to 16 hexadecimal digits)");
            return;
        }
        break;
    }
    case Kind::SetTime: {
        std::optional<engine::DateTime> time = engine::DateTime::ParseIso(words[1]);
        if (!time) {
            Error(number, "set-time: " + Quoted(words[1]) + " is not a date-time YYYY-MM-DDTHH:MM:SS");
            return;
        }
        command.time = *time;
        break;
    }
    // The remaining commands either have no arguments or take their text as it stands, such as an
    // object's path, which can't be checked until the game runs.
    default:
        break;
    }
    commands_.push_back(std::move(command));
}

namespace {

// Plays commands on one engine; every step checks whether the game quit under us. It keeps the
// state hash of the moment the game began to quit, for an expect-hash right after that quit.
class Player : public engine::FrameObserver {
public:
    Player(engine::Engine& engine, const std::string& fileName, std::ostream& out, std::ostream& err)
        : engine_(engine), fileName_(fileName), out_(out), err_(err) {}

    // Steps up to n frames and stops at once with false when the game quits; zero frames succeed
    // without a step.
    bool Frames(long long n) {
        for (long long i = 0; i < n; ++i)
            if (!engine_.Step())
                return false;
        return true;
    }
    // The event is queued first and one frame is stepped, so that the game meets it before the
    // next command. Two calls therefore put a press and its release in separate frames.
    bool Pointer(PointerPhase phase, int id, engine::Vector2 at) {
        engine_.input().QueuePointer(phase, id, at);
        return Frames(1);
    }
    // false once the game has quit; result_ says how the run ends.
    bool Play(const ScriptCommand& c);
    // An expect-hash after the game quit on its own: the state it was in as it began to quit.
    // (The state now when the quit came before this run.)
    void ExpectHashAtQuit(const ScriptCommand& c) {
        ExpectHash(c, quitHash_ ? *quitHash_ : engine::StateHash::Of(engine_.world()));
    }

    // Only the quit matters to a player; input and pauses are ignored.
    void FrameInput(const std::vector<engine::PointerEvent>&, bool) override {}
    void Paused(bool) override {}
    void Quitting() override { quitHash_ = engine::StateHash::Of(engine_.world()); }

    int result() const { return result_; }

private:
    std::string Where(const ScriptCommand& c) const { return fileName_ + ":" + std::to_string(c.line) + ": "; }
    // The false it returns is passed on by the command and ends the script. Setting result_ is
    // what tells a failure from a quit, which also gives false but leaves 0.
    bool Fail(const ScriptCommand& c, const std::string& reason) {
        err_ << Where(c) << reason << "\n";
        result_ = 1;
        return false;
    }
    bool Dump(const ScriptCommand& c);
    bool Screenshot(const ScriptCommand& c);
    bool TapObject(const ScriptCommand& c);
    bool ExpectActive(const ScriptCommand& c, bool active);
    bool ExpectMissing(const ScriptCommand& c);
    bool ExpectPosition(const ScriptCommand& c);
    bool ExpectCount(const ScriptCommand& c);
    bool ExpectFile(const ScriptCommand& c);
    bool ExpectPeakMemory(const ScriptCommand& c);
    // The hash to test is handed in, so the same comparison serves the present state and the one
    // kept from the quit.
    bool ExpectHash(const ScriptCommand& c, uint64_t actual) {
        if (actual == c.hash)
            return true;
        return Fail(c, "expect-hash: expected the state hash " + engine::StateHash::ToHex(c.hash) + ", but it is " +
                           engine::StateHash::ToHex(actual));
    }

    engine::Engine& engine_;
    // A reference to the script's own name, so the script must outlive the player; Run keeps both
    // within one call.
    const std::string& fileName_;
    std::ostream& out_;
    std::ostream& err_;
    // The exit code of the run: 0 until something fails, then 1 for good.
    int result_ = 0;
    // Empty until the engine reports that it is quitting.
    std::optional<uint64_t> quitHash_;
};

// True means go on with the next command. False means stop, after a failure, the quit command or
// the game's own quit; Run tells these apart by result() and the command's kind.
bool Player::Play(const ScriptCommand& c) {
    switch (c.kind) {
    case Kind::Frames:
        return Frames(c.count);
    case Kind::Seconds: {
        // Rounds to the nearest frame, but a time above zero takes at least one. With a frameTime
        // of 1/60, 0.5 seconds gives 30 frames, and 0.001 rounds to 0 and is raised to 1.
        long long frames = std::llround(c.seconds / engine_.config().frameTime);
        return Frames(frames == 0 && c.seconds > 0.0 ? 1 : frames);
    }
    case Kind::Down:
        return Pointer(PointerPhase::Down, c.count, c.from);
    case Kind::Move:
        return Pointer(PointerPhase::Move, c.count, c.from);
    case Kind::Up:
        return Pointer(PointerPhase::Up, c.count, c.from);
    case Kind::Tap:
        return Pointer(PointerPhase::Down, 0, c.from) && Pointer(PointerPhase::Up, 0, c.from);
    // Takes the steps plus two frames, for the press and the release. From X 0 to 100 in 4 steps,
    // the moves land on 25, 50, 75 and 100; counting starts at 1 because the press is already at
    // the start point.
    case Kind::Drag: {
        if (!Pointer(PointerPhase::Down, 0, c.from))
            return false;
        for (int i = 1; i <= c.count; ++i)
            if (!Pointer(PointerPhase::Move, 0,
                         engine::Vector2::Lerp(c.from, c.to, static_cast<float>(i) / static_cast<float>(c.count))))
                return false;
        return Pointer(PointerPhase::Up, 0, c.to);
    }
    case Kind::Back:
        engine_.input().QueueBackKey();
        return Frames(1);
    // The queue commands step no frame, so several events can be gathered, two fingers pressing
    // together for instance, until a later command steps the engine.
    case Kind::QueueDown:
        engine_.input().QueuePointer(PointerPhase::Down, c.count, c.from);
        return true;
    case Kind::QueueMove:
        engine_.input().QueuePointer(PointerPhase::Move, c.count, c.from);
        return true;
    case Kind::QueueUp:
        engine_.input().QueuePointer(PointerPhase::Up, c.count, c.from);
        return true;
    case Kind::QueueBack:
        engine_.input().QueueBackKey();
        return true;
    // Pausing and resuming step no frame either; what follows in the script decides when time
    // moves on.
    case Kind::Pause:
        engine_.Pause();
        return true;
    case Kind::Resume:
        engine_.Resume();
        return true;
    case Kind::Click: {
        // Unlike a tap, this goes straight to the event system by the object's path, without a
        // screen position or pointer events in the queue.
        std::string why;
        if (!engine_.eventSystem().Click(c.text, &why))
            return Fail(c, "click: " + why);
        // The click's consequences (a scene load asked for, say) start with the next frame.
        return Frames(1);
    }
    case Kind::TapObject:
        return TapObject(c);
    case Kind::Type:
        engine_.input().QueueText(c.text);
        return Frames(1);
    case Kind::Screenshot:
        return Screenshot(c);
    case Kind::Dump:
        return Dump(c);
    case Kind::ExpectScene: {
        engine::Scene* active = engine_.scenes().GetActiveScene();
        // Having no active scene is a failure of its own and is reported as "none", not as a scene
        // with an empty name.
        std::string name = active ? active->name() : std::string();
        if (active && name == c.text)
            return true;
        return Fail(c, "expect-scene: expected the active scene to be \"" + c.text + "\", but it is " +
                           (active ? "\"" + name + "\"" : std::string("none")));
    }
    case Kind::ExpectActive:
    case Kind::ExpectInactive:
        return ExpectActive(c, c.kind == Kind::ExpectActive);
    case Kind::ExpectMissing:
        return ExpectMissing(c);
    case Kind::ExpectPosition:
        return ExpectPosition(c);
    case Kind::ExpectCount:
        return ExpectCount(c);
    case Kind::ExpectFile:
        return ExpectFile(c);
    case Kind::ExpectPeakMemory:
        return ExpectPeakMemory(c);
    case Kind::ExpectHash:
        return ExpectHash(c, engine::StateHash::Of(engine_.world()));
    case Kind::SetTime:
        // Changes the engine's clock at once, with no frame in between, so the next step already
        // sees the new time.
        engine_.clock().SetNow(c.time);
        return true;
    case Kind::Quit:
        // Returns false with result_ still 0; Run recognises the command by its kind and doesn't
        // report a game that quit early.
        engine_.Quit();
        return false;
    }
    return true;
}

bool Player::Dump(const ScriptCommand& c) {
    std::string why;
    // Parsing has checked the name's form; this gives the full path in the real data folder and
    // can still refuse it, with the reason in why.
    std::optional<std::string> path = engine::OutputPath::Resolve(engine_.config().dataDir, c.text, &why);
    if (!path)
        return Fail(c, "dump: cannot write " + Quoted(c.text) + ": " + why);
    // The hash first, so a reader sees at a glance whether two dumps hold the same state.
    const std::string hash = engine::StateHash::ToHex(engine::StateHash::Of(engine_.world()));
    engine::Json dump = engine::Json::object();
    dump["stateHash"] = hash;
    dump.update(engine::SceneFile::DumpScenes(engine_.world()));
    std::string text = engine::DumpJson(dump, 2) + "\n";
    std::string error;
    if (!engine_.fileSystem().WriteText(*path, text, &error))
        return Fail(c, "dump: cannot write " + *path + ": " + error);
    out_ << "dump: wrote " << *path << " (state hash " << hash << ")\n";
    return true;
}

bool Player::Screenshot(const ScriptCommand& c) {
    std::string why;
    std::optional<std::string> path = engine::OutputPath::Resolve(engine_.config().dataDir, c.text, &why);
    if (!path)
        return Fail(c, "screenshot: cannot write " + Quoted(c.text) + ": " + why);
    engine::Renderer* renderer = engine_.renderer();
    // There may be no renderer to draw with; the command then fails instead of being skipped.
    if (!renderer)
        return Fail(c, "screenshot: no renderer could be made");
    // Headless runs draw only when asked: this frame's state, as the window would show it.
    renderer->RenderFrame();
    if (!renderer->Screenshot(*path))
        return Fail(c, "screenshot: cannot write " + *path);
    out_ << "screenshot: wrote " << *path << "\n";
    return true;
}

// "Root/Child": a root object of any loaded scene, then children by name, inactive ones included.
engine::GameObject* FindByPath(engine::ObjectWorld& world, std::string_view path) {
    // Without a slash the position is npos, and the root's name is then the whole path.
    size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    for (engine::Scene* scene : world.scenes()) {
        engine::GameObject* root = scene->FindRoot(rootName);
        if (!root)
            continue;
        if (slash == std::string_view::npos)
            return root;
        // A root that lacks the child doesn't end the search: a scene further on may have a root
        // of the same name that holds it.
        if (engine::Transform* t = root->transform()->Find(path.substr(slash + 1)))
            return t->gameObject();
    }
    return nullptr;
}

// A tap where a finger would touch the object: the middle of its touch box, or of its picture when it
// has none, as the main camera shows it.
bool Player::TapObject(const ScriptCommand& c) {
    engine::GameObject* go = FindByPath(engine_.world(), c.text);
    if (!go)
        return Fail(c, "tap-object: no object at " + Quoted(c.text));
    if (!go->activeInHierarchy())
        return Fail(c, "tap-object: " + Quoted(c.text) + " is inactive");
    engine::Bounds bounds;
    // A disabled collider or sprite is passed over, so an object with its collider switched off is
    // tapped at its picture.
    if (auto* collider = go->GetComponent<engine::Collider2D>(); collider && collider->enabled())
        bounds = collider->bounds();
    else if (auto* sprite = go->GetComponent<engine::SpriteRenderer>(); sprite && sprite->enabled())
        bounds = sprite->bounds();
    else
        return Fail(c, "tap-object: " + Quoted(c.text) + " has neither a collider nor a sprite to tap");
    engine::Camera* camera = engine::Camera::main();
    if (!camera)
        return Fail(c, "tap-object: there is no main camera");
    const engine::Vector3 at = camera->WorldToScreenPoint(bounds.center);
    const auto width = static_cast<float>(camera->pixelWidth());
    const auto height = static_cast<float>(camera->pixelHeight());
    // The right and upper limits are excluded: on a screen 1280 wide, x = 1279.5 is inside and
    // 1280 is not. Written as a negated test, so that a NaN coordinate counts as off screen too.
    if (!(at.x >= 0.0f && at.x < width && at.y >= 0.0f && at.y < height))
        return Fail(c, "tap-object: " + Quoted(c.text) + " is off screen, at (" + std::to_string(std::lround(at.x)) +
                           ", " + std::to_string(std::lround(at.y)) + ") of " + std::to_string(camera->pixelWidth()) +
                           "x" + std::to_string(camera->pixelHeight()));
    const engine::Vector2 point{at.x, at.y};
    // Pointer 0 presses in one frame and lifts in the next. The point isn't worked out again, even
    // if the object moves in between.
    return Pointer(PointerPhase::Down, 0, point) && Pointer(PointerPhase::Up, 0, point);
}

bool Player::ExpectActive(const ScriptCommand& c, bool active) {
    const char* name = active ? "expect-active" : "expect-inactive";
    engine::GameObject* go = FindByPath(engine_.world(), c.text);
    // A missing object fails both commands, so expect-inactive can't pass because of a misspelt
    // path.
    if (!go)
        return Fail(c, std::string(name) + ": no object at " + Quoted(c.text));
    if (go->activeInHierarchy() == active)
        return true;
    return Fail(c, std::string(name) + ": " + Quoted(c.text) + " is " + (active ? "inactive" : "active"));
}

bool Player::ExpectMissing(const ScriptCommand& c) {
    // The search covers inactive objects, so one that is merely switched off still counts as being
    // there.
    if (FindByPath(engine_.world(), c.text))
        return Fail(c, "expect-missing: there is an object at " + Quoted(c.text));
    return true;
}

bool Player::ExpectPosition(const ScriptCommand& c) {
    // In world units, for each axis on its own; Z isn't compared. With 2 expected, 2.005 passes
    // and 2.02 fails.
    constexpr float kTolerance = 0.01f;
    engine::GameObject* go = FindByPath(engine_.world(), c.text);
    if (!go)
        return Fail(c, "expect-position: no object at " + Quoted(c.text));
    const engine::Vector3 p = go->transform()->position();
    if (std::fabs(p.x - c.to.x) <= kTolerance && std::fabs(p.y - c.to.y) <= kTolerance)
        return true;
    std::ostringstream why;
    why << "expect-position: " << Quoted(c.text) << " is at (" << p.x << ", " << p.y << "), expected (" << c.to.x
        << ", " << c.to.y << ")";
    return Fail(c, why.str());
}

bool Player::ExpectCount(const ScriptCommand& c) {
    // The last slash parts the parent from the name to count: "Town/Cars/Car" counts the children
    // of "Town/Cars" named "Car". A root object has no parent in the path and can't be counted.
    const size_t slash = c.text.rfind('/');
    if (slash == std::string::npos)
        return Fail(c, "expect-count: " + Quoted(c.text) + " names no parent object");
    // The parent must exist even when the expected count is 0, so a wrong path isn't taken for an
    // empty place.
    engine::GameObject* parent = FindByPath(engine_.world(), std::string_view(c.text).substr(0, slash));
    if (!parent)
        return Fail(c, "expect-count: no object at " + Quoted(c.text.substr(0, slash)));
    const std::string name = c.text.substr(slash + 1);
    int found = 0;
    // Adds 1 for each direct child with exactly this name that is active in the hierarchy; under
    // an inactive parent the count is therefore 0.
    for (engine::Transform* child : parent->transform()->children())
        found += child->gameObject()->name() == name && child->gameObject()->activeInHierarchy();
    if (found == c.count)
        return true;
    return Fail(c, "expect-count: " + std::to_string(found) + " active objects at " + Quoted(c.text) + ", expected " +
                       std::to_string(c.count));
}

bool Player::ExpectFile(const ScriptCommand& c) {
    std::optional<std::string> path = engine::FileSystem::ResolveInside(engine_.config().dataDir, c.text);
    // Reads the file as it is on disk at this moment. An unusable name and an unreadable file end
    // in the same message.
    std::optional<std::string> text = path ? engine_.fileSystem().ReadText(*path) : std::nullopt;
    if (!text)
        return Fail(c, "expect-file: cannot read " + Quoted(c.text));
    // A plain search for the text anywhere in the file; case and spacing must match.
    if (text->find(c.expected) != std::string::npos)
        return true;
    return Fail(c, "expect-file: " + Quoted(c.text) + " does not hold " + Quoted(c.expected));
}

// The most the process has had resident since it started ("VmHWM"), in kilobytes.
std::optional<long long> PeakResidentKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    // For "VmHWM:   20480 kB" the cut begins after the 6 characters of the label and ends before "
    // kB", and trimming leaves 20480. Where the status file can't be opened, the loop doesn't run
    // and nothing is returned.
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return WholeNumber(Trim(std::string_view(line).substr(6, line.find(" kB") - 6)));
    return std::nullopt;
}

bool Player::ExpectPeakMemory(const ScriptCommand& c) {
    std::optional<long long> peak = PeakResidentKb();
    if (!peak)
        return Fail(c, "expect-peak-memory: the process's peak memory cannot be read here");
    // Converts the limit to kilobytes: 300 MB is 307,200 kB, and a peak of exactly that passes.
    // The peak belongs to the whole process, so memory used before the script began counts as
    // well.
    if (*peak <= static_cast<long long>(c.count) * 1024)
        return true;
    return Fail(c, "expect-peak-memory: the process had " + std::to_string(*peak / 1024) +
                       " MB resident at its peak, more than " + std::to_string(c.count) + " MB");
}

} // namespace

int ScenarioScript::Run(engine::Engine& engine, std::ostream& out, std::ostream& err) const {
    // A script with errors doesn't touch the engine at all: nothing is played and the game isn't
    // quit here.
    if (!ok()) {
        for (const std::string& e : errors_)
            err << e << "\n";
        return 1;
    }
    Player player(engine, fileName_, out, err);
    // Registered before the first command, so that a quit during any of them leaves its hash in
    // the player.
    engine.SetFrameObserver(&player);
    for (size_t i = 0; i < commands_.size(); ++i) {
        const ScriptCommand& command = commands_[i];
        if (player.Play(command))
            continue;
        // Reached when Play gave false without a failure or a quit command, so the game ended by
        // itself.
        if (player.result() == 0 && command.kind != Kind::Quit) {
            // A recorded session that ended by the game's own quit ends with the hash of that moment.
            size_t next = i + 1;
            // Checks the run of expect-hash lines directly after the interrupted command against
            // the hash from the quit. A mismatch sets the player's result to 1.
            for (; next < commands_.size() && commands_[next].kind == Kind::ExpectHash; ++next)
                player.ExpectHashAtQuit(commands_[next]);
            // The note is left out when at least one expect-hash follows and nothing comes after
            // those lines. Thus "frames 600" cut short by a quit, then a closing expect-hash, ends
            // without it.
            if (next == i + 1 || next < commands_.size())
                out << fileName_ << ":" << command.line << ": the game quit; the rest of the script is not run\n";
        }
        break;
    }
    // Quits on each way out of the loop, since the caller checks for failed saves as soon as this
    // returns. The observer is removed after that quit and before the player, a local object, is
    // destroyed.
    engine.Quit();
    engine.SetFrameObserver(nullptr);
    return player.result();
}

} // namespace wobo
