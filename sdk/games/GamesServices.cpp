/*
 * Answers sign-in and achievement calls from session flags in State and a Record kept in a JSON
 * file. Activate has to come before either sign-in, and a sign-in has to succeed before
 * achievements can be loaded, unlocked or shown. Current reads the file on first use, and the
 * methods that change the record call Save afterwards. Each call settles its status from the flags
 * and the network, or from the overlay's answer, and passes it to the caller's handler through
 * Later, which posts it to the main thread.
 */
#include "sdk/games/GamesServices.h"

#include "engine/base/Log.h"
#include "engine/base/Statics.h"
#include "engine/data/FileSystem.h"
#include "engine/data/JsonHelpers.h"
#include "engine/platform/Application.h"
#include "sdk/MainThread.h"
#include "sdk/ServicesConfig.h"
#include "sdk/games/GamesOverlay.h"

#include <algorithm>
#include <set>

namespace sdk {

namespace {

// The service's record of this device: whether the player signed in here, and what it holds unlocked.
struct Record {
    // Outlives the session, unlike State::authenticated, which starts false and has to be earned
    // again by a sign-in.
    bool signedIn = false;
    // A set, so an id is held once and the file and UnlockedOnService list ids in sorted order.
    std::set<std::string> unlocked;
};

// The read flag means the file has been tried, not that it was usable.
struct State {
    bool debug = false;
    bool activated = false;
    bool authenticated = false;
    bool read = false;
    // The file on disk could not be used: it is kept aside before the first write over it.
    bool keepAside = false;
    Record record;
};

// A fresh State also clears the read flag, so the next Current goes back to the disk.
State& TheState() {
    static State state;
    engine::Statics::Register(&state, [] { state = State{}; });
    return state;
}

void Debug(const std::string& line) {
    if (TheState().debug)
        engine::Log::Info("[Games services] " + line);
}

// Any kind of connection counts as online.
bool Online() {
    return engine::Application::internetReachability() != engine::NetworkReachability::NotReachable;
}

std::string StatePath(engine::FileSystem& fs) {
    return fs.persistentDataPath() + "/" + GamesServices::kStateFile;
}

// Why the document is not a record, or nothing when it is one.
std::optional<std::string> ReadRecord(const engine::Json& document, Record& record) {
    if (!document.is_object())
        return "not a JSON object";
    // Missing members keep their defaults, so {} is a valid record: signed out, nothing unlocked.
    // A member of the wrong type rejects the whole document.
    if (auto it = document.find("signedIn"); it != document.end()) {
        if (!it->is_boolean())
            return "\"signedIn\" is not true or false";
        record.signedIn = it->get<bool>();
    }
    if (auto it = document.find("unlocked"); it != document.end()) {
        if (!it->is_array())
            return "\"unlocked\" is not a list";
        // Ids ahead of a bad one are already in the record when this fails, so the caller must not
        // use the record after an error.
        for (const engine::Json& id : *it) {
            if (!id.is_string() || id.get<std::string>().empty())
                return "\"unlocked\" holds something other than achievement ids";
            record.unlocked.insert(id.get<std::string>());
        }
    }
    return std::nullopt;
}

// Read once per engine; a file that cannot be used reads as an empty record.
Record& Current() {
    State& s = TheState();
    if (s.read)
        return s.record;
    // Set before the attempt, so a bad file is tried and logged once rather than on each call.
    s.read = true;
    engine::FileSystem* fs = engine::FileSystem::Current();
    if (!fs)
        return s.record;
    const std::string path = StatePath(*fs);
    // No file is the normal first run: no warning, and nothing to keep aside.
    if (!fs->Exists(path))
        return s.record;
    // Collects the reason from whichever step fails: reading, parsing or checking the contents.
    std::string why;
    const engine::JsonLimits limits;
    std::optional<std::string> text = fs->ReadText(path, &why, limits.maxBytes);
    std::optional<engine::Json> document = text ? engine::ParseJson(*text, &why, limits) : std::nullopt;
    // Filled apart from State, so a half-read record never replaces the empty one.
    Record record;
    // A document that parses but is no record is dropped here, so it takes the same path below as
    // unreadable text.
    if (document)
        if (std::optional<std::string> bad = ReadRecord(*document, record))
            why = *bad, document.reset();
    if (!document) {
        engine::Log::Warning("Games services record " + path + " is unusable (" + why +
                             "); the player starts signed out with nothing unlocked");
        // The file stays untouched for now; the copy is made by the first Save.
        s.keepAside = true;
        return s.record;
    }
    s.record = std::move(record);
    return s.record;
}

// Written whole and atomically; an unusable file is kept aside first, and when that cannot be done
// (a full disk) it is not replaced.
void Save() {
    State& s = TheState();
    engine::FileSystem* fs = engine::FileSystem::Current();
    if (!fs)
        return;
    const std::string path = StatePath(*fs);
    if (s.keepAside) {
        std::string error;
        std::optional<std::string> kept = fs->KeepCopyAside(path, &error);
        if (!kept) {
            engine::Log::Error("Games services record " + path + " could not be kept aside (" + error +
                               "); it is not written over");
            return;
        }
        engine::Log::Warning("Games services record kept aside as " + *kept);
        // Cleared once the copy exists, so later saves write directly. After a failed copy the
        // flag stays set and the next Save tries again, while the changes live in memory.
        s.keepAside = false;
    }
    // Starts as an explicit array so that an empty set is written as []. A default value would be
    // null, which ReadRecord rejects as not a list.
    engine::Json unlocked = engine::Json::array();
    for (const std::string& id : s.record.unlocked)
        unlocked.push_back(id);
    fs->WriteText(path, engine::DumpJson(engine::Json{{"signedIn", s.record.signedIn}, {"unlocked", unlocked}}, 2));
}

// The game's achievements as the settings list them; malformed entries are logged and left out.
std::vector<Achievement> Definitions() {
    std::vector<Achievement> list;
    const engine::Json& entries = ServicesConfig::Get().Value("gamesServices.achievements");
    // A null setting means a game without achievements, which is no reason for a warning.
    if (entries.is_null())
        return list;
    if (!entries.is_array()) {
        engine::Log::Warning("Services setting \"gamesServices.achievements\" is not a list; no achievements");
        return list;
    }
    for (const engine::Json& entry : entries) {
        // Stays null for an entry that is not an object or has no "id", so one test below covers
        // those along with an id of the wrong type or an empty one.
        const engine::Json* id = entry.is_object() && entry.contains("id") ? &entry["id"] : nullptr;
        if (!id || !id->is_string() || id->get<std::string>().empty()) {
            engine::Log::Warning("Services setting \"gamesServices.achievements\" holds an entry without an id; "
                                 "it is left out");
            continue;
        }
        Achievement achievement;
        achievement.id = id->get<std::string>();
        // A missing or non-text name falls back to the id, so {"id": "first_win"} is shown as
        // "first_win".
        achievement.name =
            entry.contains("name") && entry["name"].is_string() ? entry["name"].get<std::string>() : achievement.id;
        list.push_back(std::move(achievement));
    }
    return list;
}

// Builds the list from the settings again on each call, so it follows their present contents.
bool Defined(const std::string& id) {
    const std::vector<Achievement> list = Definitions();
    return std::any_of(list.begin(), list.end(), [&](const Achievement& a) { return a.id == id; });
}

// Posting keeps a caller's handler from running inside the call that it was passed to. The
// callable must be copyable, as std::function requires.
template <typename F> void Later(F call) {
    MainThread::Post(std::function<void()>(std::move(call)));
}

} // namespace

void GamesServices::SetDebugLogging(bool enabled) {
    TheState().debug = enabled;
}

// Reads the record now, so trouble with the file is logged at start rather than at the first
// sign-in.
void GamesServices::Activate() {
    TheState().activated = true;
    Current();
    Debug("activated");
}

bool GamesServices::IsActivated() {
    return TheState().activated;
}

// The checks run in order of precedence: not activated and offline at once gives InternalError.
// This path never opens a screen; SignInRequired leaves it to the caller to try the manual
// sign-in.
void GamesServices::Authenticate(std::function<void(SignInStatus)> onResult) {
    SignInStatus status = SignInStatus::Success;
    if (!TheState().activated)
        status = SignInStatus::InternalError;
    else if (!Online())
        status = SignInStatus::NetworkError;
    else if (!Current().signedIn && !ServicesConfig::Get().Bool("gamesServices.autoSignIn", false))
        status = SignInStatus::SignInRequired;
    Debug(std::string("silent sign-in: ") + StatusName(status));
    // The status is fixed at the call, but the session flag changes in the posted step, so
    // IsAuthenticated has not changed yet when Authenticate returns.
    Later([onResult = std::move(onResult), status] {
        State& s = TheState();
        if (status == SignInStatus::Success && !s.authenticated) {
            s.authenticated = true;
            // Reached through the automatic setting on a device without a sign-in. Recording it
            // lets later silent sign-ins succeed even with the setting off.
            if (!Current().signedIn) {
                Current().signedIn = true;
                Save();
            }
        }
        if (onResult)
            onResult(status);
    });
}

// The handler is captured by value in answer, which the overlay keeps until the player decides.
void GamesServices::ManuallyAuthenticate(std::function<void(SignInStatus)> onResult) {
    auto answer = [onResult](SignInStatus status) {
        Later([onResult, status] {
            if (onResult)
                onResult(status);
        });
    };
    if (!TheState().activated)
        return answer(SignInStatus::InternalError);
    if (!Online()) {
        // The player asked for something: a friendly note rather than nothing at all.
        GamesOverlay::OpenOfflineNote();
        // Does not wait for the note to be closed.
        return answer(SignInStatus::NetworkError);
    }
    // Tests the session, not the record: a player signed in on an earlier run is still asked if no
    // silent sign-in has succeeded in this one.
    if (TheState().authenticated)
        return answer(SignInStatus::Success);
    Debug("manual sign-in: asking the player");
    // The flags and the file are updated before the answer is posted, so the caller's handler sees
    // IsAuthenticated as true. The cross, the back key and a replaced overlay all arrive as false
    // and become Canceled.
    GamesOverlay::OpenSignIn([answer](bool signIn) {
        if (signIn) {
            TheState().authenticated = true;
            Current().signedIn = true;
            Save();
        }
        Debug(signIn ? "manual sign-in: signed in" : "manual sign-in: canceled");
        answer(signIn ? SignInStatus::Success : SignInStatus::Canceled);
    });
}

bool GamesServices::IsAuthenticated() {
    return TheState().authenticated;
}

// The unlocked ids stay in the record, so signing in again brings them back.
void GamesServices::SignOut() {
    TheState().authenticated = false;
    Current().signedIn = false;
    Save();
}

// No value means signed out or offline, while an empty list means the game defines no
// achievements.
void GamesServices::LoadAchievements(std::function<void(std::optional<std::vector<Achievement>>)> onLoaded) {
    std::optional<std::vector<Achievement>> list;
    if (TheState().authenticated && Online()) {
        list = Definitions();
        for (Achievement& achievement : *list)
            achievement.completed = Current().unlocked.count(achievement.id) > 0;
    }
    // Has to come before the next statement, which moves the list away.
    Debug(list ? "achievements loaded: " + std::to_string(list->size()) : std::string("achievements not loaded"));
    Later([onLoaded = std::move(onLoaded), list = std::move(list)] {
        if (onLoaded)
            onLoaded(list);
    });
}

// Asking again for an id already unlocked still answers true; false means signed out, offline or
// an id missing from the settings.
void GamesServices::UnlockAchievement(const std::string& id, std::function<void(bool)> onDone) {
    bool unlocked = false;
    if (!TheState().authenticated || !Online()) {
        Debug("unlock of " + id + " refused: not signed in or offline");
    } else if (!Defined(id)) {
        engine::Log::Warning("Games services: no achievement \"" + id + "\" in this game; nothing unlocked");
    } else {
        unlocked = true;
        // The insert reports whether the id is new, so a repeat does not write the file again.
        if (Current().unlocked.insert(id).second)
            Save();
        Debug("unlocked " + id);
    }
    Later([onDone = std::move(onDone), unlocked] {
        if (onDone)
            onDone(unlocked);
    });
}

// On failure the handler gets the reason and no screen opens, not even the offline note. Otherwise
// it hears Valid when the screen goes away, including when another overlay takes its place.
void GamesServices::ShowAchievementsUI(std::function<void(UIStatus)> onClosed) {
    auto answer = [onClosed](UIStatus status) {
        Later([onClosed, status] {
            if (onClosed)
                onClosed(status);
        });
    };
    if (!TheState().authenticated)
        return answer(UIStatus::NotAuthorized);
    if (!Online())
        return answer(UIStatus::NetworkError);
    // The rows are a snapshot; an unlock while the screen is up does not change them.
    std::vector<GamesOverlay::Row> rows;
    for (const Achievement& achievement : Definitions())
        rows.push_back({achievement.id, achievement.name, Current().unlocked.count(achievement.id) > 0});
    GamesOverlay::OpenAchievements(rows, [answer] { answer(UIStatus::Valid); });
}

// Needs neither a sign-in nor a network, and returns a copy.
std::vector<std::string> GamesServices::UnlockedOnService() {
    const Record& record = Current();
    return {record.unlocked.begin(), record.unlocked.end()};
}

// No default label, so a compiler can warn about a status left out; the last return covers values
// outside the enum.
const char* GamesServices::StatusName(SignInStatus status) {
    switch (status) {
    case SignInStatus::Success:
        return "Success";
    case SignInStatus::SignInRequired:
        return "SignInRequired";
    case SignInStatus::Canceled:
        return "Canceled";
    case SignInStatus::NetworkError:
        return "NetworkError";
    case SignInStatus::InternalError:
        return "InternalError";
    }
    return "InternalError";
}

const char* GamesServices::StatusName(UIStatus status) {
    switch (status) {
    case UIStatus::Valid:
        return "Valid";
    case UIStatus::Canceled:
        return "Canceled";
    case UIStatus::NotAuthorized:
        return "NotAuthorized";
    case UIStatus::NetworkError:
        return "NetworkError";
    case UIStatus::InternalError:
        return "InternalError";
    }
    return "InternalError";
}

} // namespace sdk
