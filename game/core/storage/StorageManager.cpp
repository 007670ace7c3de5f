/*
 * Reads and writes save files under one storage root, with packaged copies as a fallback for
 * reading. State fixes the folders at first use, and StoredPath turns a relative name into a path
 * inside the root. Reading marks a stored file that cannot be used in full, and WriteStored copies
 * a marked file aside before replacing it. The marks, the folders and the count of failed writes
 * share one Locations object, which is reset with the engine's statics.
 */
#include "game/core/storage/StorageManager.h"

#include "engine/base/Log.h"
#include "engine/base/Statics.h"
#include "engine/data/FileSystem.h"
#include "engine/data/JsonHelpers.h"
#include "engine/platform/Application.h"
#include "engine/platform/Engine.h"
#include "game/core/storage/ReadOperation.h"

#include <filesystem>
#include <limits>
#include <set>

namespace wobo {

namespace {

// The folders stay empty when the application gives no data path, and methods that work on the
// whole root then do nothing.
struct Locations {
    bool ready = false;
    std::string external;     // ends in "/"
    std::string externalRoot; // the same without the "/", for path confinement
    std::string internal;
    std::string internalRoot;
    // Stored files that did not parse this run; kept aside before anything replaces them.
    std::set<std::string> unreadable;
    int failedWrites = 0;
};

// Gives the object as it stands, without setting up the folders; State() does that. The reset goes
// through here so that it does not start a new setup.
Locations& RawLocations() {
    static Locations locations;
    return locations;
}

// Stops at one character, so "/a//" becomes "/a" while "/" stays as it is.
std::string WithoutTrailingSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

// Keeps both forms in step: "/data/Storage" gives "/data/Storage/" as the location and
// "/data/Storage" as the root. An empty folder clears both.
void SetExternal(Locations& locations, std::string folder) {
    if (folder.empty()) {
        locations.external.clear();
        locations.externalRoot.clear();
        return;
    }
    if (folder.back() != '/')
        folder += '/';
    locations.external = folder;
    locations.externalRoot = WithoutTrailingSlash(folder);
}

// Fixed at first use and forgotten with the engine, so the next engine's data folder is the one used.
Locations& State() {
    Locations& locations = RawLocations();
    if (locations.ready)
        return locations;
    locations.ready = true;
    const std::string& persistent = engine::Application::persistentDataPath();
    const std::string& packaged = engine::Application::packagedDataPath();
    SetExternal(locations, persistent.empty() ? std::string() : persistent + "/Storage/");
    locations.internal = packaged.empty() ? std::string() : packaged + "/Storage/";
    locations.internalRoot = WithoutTrailingSlash(locations.internal);
    // The fresh object has ready set to false, so the next State() reads the application's paths
    // again.
    engine::Statics::Register(&locations, [] { RawLocations() = Locations{}; });
    return locations;
}

// The resource name keeps the folders and loses the extension of the file name.
std::string WithoutExtension(const std::string& file) {
    // A dot counts only after the last slash: "tabs/System.json" gives "tabs/System", but
    // "v1.2/save" stays whole.
    size_t slash = file.rfind('/');
    size_t dot = file.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return file;
    return file.substr(0, dot);
}

// A view of the same bytes, not a copy, so it is valid only as long as they are.
std::string_view AsText(std::span<const std::uint8_t> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

} // namespace

const std::string& StorageManager::ExternalLocation() {
    return State().external;
}

const std::string& StorageManager::InternalLocation() {
    return State().internal;
}

const std::string& StorageManager::ResourcesLocation() {
    static const std::string location = "Storage/";
    return location;
}

engine::FileSystem* StorageManager::Files() {
    // The missing file system is logged here, so callers only need to test for null and give up.
    engine::FileSystem* files = engine::FileSystem::Current();
    if (!files)
        engine::Log::Error("StorageManager: no engine is running, so there is no file system to use");
    return files;
}

std::optional<std::string> StorageManager::StoredPath(const std::string& file, std::string_view purpose) {
    // The root is passed without its trailing slash. The purpose only words the log message, and
    // callers must stop when nothing comes back.
    std::optional<std::string> path = engine::FileSystem::ResolveInside(State().externalRoot, file);
    if (!path)
        engine::Log::Error("StorageManager refuses to " + std::string(purpose) + " \"" + file +
                           "\": save files are named relative to the storage root " + ExternalLocation() +
                           ", without \"..\"");
    return path;
}

std::optional<std::string> StorageManager::PackagedPath(const std::string& file) {
    // Fails without a log line, unlike StoredPath, since a packaged copy is only a fallback.
    return engine::FileSystem::ResolveInside(State().internalRoot, file);
}

std::size_t StorageManager::MaxFileBytes() {
    // The JSON parser's own default limit, so text it would refuse for its size is not loaded
    // first.
    return engine::JsonLimits{}.maxBytes;
}

// The stored flag tells the player's own file from a packaged one. Only a stored file is marked in
// unreadable, since only that one can be replaced by a later write.
std::optional<StorageManager::StoredJson> StorageManager::ReadJsonFile(const std::string& path, bool stored) {
    engine::FileSystem* files = Files();
    if (!files)
        return std::nullopt;
    std::string error;
    // A file too large to be a save is refused unread, so it costs no memory.
    std::optional<std::string> text = files->ReadText(path, &error, MaxFileBytes());
    if (!text) {
        engine::Log::Error("Could not read the save file " + path + " (" + error +
                           "); using the default and leaving the file as it is");
        // A failed read can also mean that the file has gone, and then there is nothing to keep
        // aside.
        if (stored && files->Exists(path))
            State().unreadable.insert(path);
        return std::nullopt;
    }
    std::size_t repeated = 0;
    std::optional<engine::Json> document = engine::ParseJson(*text, &error, {}, &repeated);
    if (!document) {
        engine::Log::Error("The save file " + path + " is not readable JSON (" + error +
                           "); using the default and leaving the file as it is");
        if (stored)
            State().unreadable.insert(path);
        return std::nullopt;
    }
    // The game never writes a key twice: what the earlier values held would be lost by the next write.
    if (repeated > 0 && stored) {
        engine::Log::Warning("The save file " + path + " names " + std::to_string(repeated) +
                             " key(s) again in the same object; the last value of each is used and the file is "
                             "kept aside before it is next written");
        State().unreadable.insert(path);
    }
    return StoredJson{std::move(*text), std::move(*document)};
}

std::optional<StorageManager::StoredJson> StorageManager::ReadResource(const std::string& file) {
    engine::Engine* running = engine::Engine::Current();
    engine::FileSystem* files = Files();
    if (!running || !files)
        return std::nullopt;
    // The resource name has no extension: "tabs/System.json" is looked up as
    // "Storage/tabs/System", which may be a .txt or a .json file on disk.
    std::string name = ResourcesLocation() + WithoutExtension(file);
    // Most saves have no packaged default; ask only for resources that are there, so that is no warning.
    std::optional<std::string> base = engine::FileSystem::ResolveInside(running->textResources().rootPath(), name);
    if (!base || (!files->Exists(*base + ".txt") && !files->Exists(*base + ".json")))
        return std::nullopt;
    std::optional<std::string> text = running->textResources().Load(name);
    if (!text)
        return std::nullopt;
    std::string error;
    std::optional<engine::Json> document = engine::ParseJson(*text, &error);
    if (!document) {
        engine::Log::Error("The packaged text resource " + name + " is not readable JSON (" + error +
                           "); using the default");
        return std::nullopt;
    }
    return StoredJson{std::move(*text), std::move(*document)};
}

void StorageManager::KeepAsideBeforeNextWrite(const std::string& file) {
    // Only marks the file; the copy is made by the next write. This lets a caller protect a file
    // that parsed but that it could not use.
    if (std::optional<std::string> path = StoredPath(file, "keep aside"); path && Files() && Files()->Exists(*path))
        State().unreadable.insert(*path);
}

// True means the write may go on: the file was not marked, it is gone, or its copy has been made.
// False must stop the write.
bool StorageManager::KeepUnreadableCopy(const std::string& path) {
    Locations& locations = State();
    auto it = locations.unreadable.find(path);
    if (it == locations.unreadable.end())
        return true;
    engine::FileSystem* files = Files();
    if (!files)
        return false;
    // The marked file has gone since it was read, so the mark is dropped and the write has nothing
    // to protect.
    if (!files->Exists(path)) {
        locations.unreadable.erase(it);
        return true;
    }
    std::string error;
    std::optional<std::string> copy = files->KeepCopyAside(path, &error);
    if (!copy) {
        // Still marked, so a later write tries again before it replaces anything.
        engine::Log::Error("Could not keep the unreadable save file " + path + " aside (" + error +
                           "); it is not replaced, and what would have gone into it is not saved");
        return false;
    }
    locations.unreadable.erase(path);
    engine::Log::Warning("Keeping the unreadable save file " + path + " as " + *copy + " before replacing it");
    return true;
}

bool StorageManager::WriteStored(const std::string& file, std::string_view data) {
    std::optional<std::string> path = StoredPath(file, "write");
    engine::FileSystem* files = Files();
    if (!path || !files)
        return false;
    // The folder is made first, because a name such as "tabs/System.json" may be the first file in
    // it.
    TouchPath(*path);
    // Must come before the write, which replaces the old content. If the copy fails, the new data
    // is given up rather than the player's old file.
    if (!KeepUnreadableCopy(*path))
        return false;
    std::string error;
    if (!files->WriteText(*path, data, &error)) {
        engine::Log::Error("Could not write the save file " + *path + ": " + error + "; the old file is unchanged");
        return false;
    }
    return true;
}

bool StorageManager::Write(const std::string& file, std::string_view data) {
    if (WriteStored(file, data))
        return true;
    // Counts each failure alike, whether the name was refused, no engine was running, the copy
    // aside failed or the write itself did.
    ++State().failedWrites;
    return false;
}

int StorageManager::FailedWriteCount() {
    // Reads the raw object, so asking for the count does not fix the folders.
    return RawLocations().failedWrites;
}

// Text writes take the bytes unchanged, so one path serves both.
bool StorageManager::Write(const std::string& file, std::span<const std::uint8_t> data) {
    return Write(file, AsText(data));
}

std::string StorageManager::ReadNow(const std::string& file, const std::string& defaultData) {
    std::optional<std::string> text = ReadNow(file);
    // The default stands in for a refused name, a missing file and an unreadable one alike; the
    // other overload lets the caller notice that nothing was read.
    return text ? std::move(*text) : defaultData;
}

std::optional<std::string> StorageManager::ReadNow(const std::string& file) {
    std::optional<StoredJson> read = ReadJsonNow(file);
    if (!read)
        return std::nullopt;
    return std::move(read->text);
}

std::optional<StorageManager::StoredJson> StorageManager::ReadJsonNow(const std::string& file) {
    std::optional<std::string> path = StoredPath(file, "read");
    engine::FileSystem* files = Files();
    if (!path || !files)
        return std::nullopt;
    // A stored file settles the result even when it cannot be read. Falling through to the
    // resource would pass a packaged default off as the player's save.
    if (files->Exists(*path))
        return ReadJsonFile(*path, true);
    return ReadResource(file);
}

std::optional<std::vector<std::uint8_t>> StorageManager::ReadBytesNow(const std::string& file) {
    std::optional<std::string> path = StoredPath(file, "read");
    engine::FileSystem* files = Files();
    // Bytes come from the stored file alone: no packaged copy is tried, and a failed read does not
    // mark the file.
    if (!path || !files || !files->Exists(*path))
        return std::nullopt;
    std::string error;
    std::optional<std::vector<std::uint8_t>> bytes = files->ReadBytes(*path, &error);
    if (!bytes)
        engine::Log::Error("Could not read the save file " + *path + ": " + error);
    return bytes;
}

std::optional<engine::Image> StorageManager::ReadPictureNow(const std::string& file, std::string* error) {
    // Lets each early return give its reason in one step; error may be null when the caller does
    // not want it.
    auto fail = [error](std::string why) -> std::optional<engine::Image> {
        if (error)
            *error = std::move(why);
        return std::nullopt;
    };
    std::optional<std::string> path = StoredPath(file, "read");
    engine::FileSystem* files = Files();
    if (!path || !files)
        return fail("it cannot be read from the storage folder");
    // Raw pixels of the largest picture allowed, with room for the file's own structure: no such PNG
    // or JPEG is larger.
    constexpr std::size_t kMaxBytes = std::size_t{4} * kMaxPictureSide * kMaxPictureSide + (std::size_t{1} << 20);
    std::string why;
    // The size limit applies to the file, while DecodeWithin below limits the sides, since a small
    // compressed file can unpack into a very large picture.
    std::optional<std::vector<std::uint8_t>> bytes = files->ReadBytes(*path, &why, kMaxBytes);
    if (!bytes)
        return fail(why);
    return engine::Image::DecodeWithin(*bytes, kMaxPictureSide, error);
}

std::shared_ptr<ReadOperation> StorageManager::Read(const std::string& file, std::optional<std::string> defaultData) {
    // The constructor is private and open to this class as a friend, so std::make_shared cannot be
    // used. Nothing is read until Read() or Start() runs.
    return std::shared_ptr<ReadOperation>(new ReadOperation(file, std::move(defaultData)));
}

bool StorageManager::IsFileExist(const std::string& path) {
    std::optional<std::string> stored = StoredPath(path, "look for");
    engine::FileSystem* files = Files();
    if (!stored || !files)
        return false;
    // The stored file is looked for first, then the packaged one. Text resources, which
    // ReadJsonNow can also draw on, are not asked.
    if (files->Exists(*stored))
        return true;
    std::optional<std::string> packaged = PackagedPath(path);
    return packaged && files->Exists(*packaged);
}

bool StorageManager::Delete(const std::string& filePath) {
    std::optional<std::string> path = StoredPath(filePath, "delete");
    engine::FileSystem* files = Files();
    if (!path || !files || !files->Exists(*path))
        return false;
    // The mark goes with the file, so a new file of the same name is not copied aside as
    // unreadable. Once the stored file is gone, reads fall back to a packaged default if there is
    // one.
    State().unreadable.erase(*path);
    return files->Delete(*path);
}

void StorageManager::EraseEverything() {
    engine::FileSystem* files = Files();
    const std::string& root = State().externalRoot;
    if (!files || root.empty() || !files->DirectoryExists(root))
        return;
    // Marks in unreadable may outlive their files here; KeepUnreadableCopy drops such a mark when
    // it finds the file gone.
    for (const std::string& path : files->ListFiles(root))
        files->Delete(path);
}

void StorageManager::EraseEverything(const std::string& path) {
    engine::FileSystem* files = Files();
    const std::string& root = State().externalRoot;
    if (!files || root.empty())
        return;
    // The erase-all screen hands over the storage root itself; anything else must lie inside it.
    std::optional<std::string> folder;
    if (!path.empty() && path.front() == '/') {
        // Normalised before the comparison, so "/data/Storage/a/../../x" is judged as "/data/x"
        // and refused.
        std::string normal = WithoutTrailingSlash(std::filesystem::path(path).lexically_normal().string());
        // The added slash matters: without it "/data/Storage2" would pass as a folder inside
        // "/data/Storage".
        if (normal == root || normal.starts_with(root + "/"))
            folder = normal;
    } else {
        // A relative path is resolved against the root under the same rule as save file names, and
        // gives nothing if it would leave it.
        folder = engine::FileSystem::ResolveInside(root, path);
    }
    if (!folder) {
        engine::Log::Error("StorageManager refuses to erase \"" + path + "\": only the storage root " +
                           ExternalLocation() + " and folders inside it can be erased");
        return;
    }
    if (!files->DirectoryExists(*folder))
        return;
    for (const std::string& file : files->ListFilesRecursive(*folder))
        files->Delete(file);
}

bool StorageManager::IsStorageEmpty() {
    engine::FileSystem* files = Files();
    const std::string& root = State().externalRoot;
    // With no file system or no root there are no saves to find, so the storage counts as empty.
    if (!files || root.empty())
        return true;
    // Temporary files of a write cut short and kept copies of unreadable files are not saves.
    size_t saves = 0;
    for (const std::string& path : files->ListFiles(root)) {
        // A path without a slash is kept whole: the search gives npos, and adding 1 wraps it to 0.
        std::string name = path.substr(path.find_last_of('/') + 1);
        bool kept = name.find(".corrupt") != std::string::npos;
        if (!name.empty() && name.front() != '.' && !kept)
            ++saves;
    }
    // A single save still counts as empty; from two on, the storage is in use.
    return saves < 2;
}

std::string StorageManager::GetNewFileName(const std::string& prepend, const std::string& append) {
    engine::Engine* running = engine::Engine::Current();
    if (!running) {
        engine::Log::Error("StorageManager: no engine is running, so no new file name can be counted");
        return prepend + "1" + append;
    }
    engine::SettingsStore& settings = running->settings();
    std::string candidate;
    // With the counter at 4, "Pic" and ".png" give "Pic5.png"; if that file exists, the next round
    // tries "Pic6.png".
    do {
        // A counter at the top of its range (or damaged below zero) starts again from 1: names already
        // taken are skipped below, so nothing is handed out twice.
        const int last = settings.GetInt("lastGeneratedIndex", 0);
        const int next = last >= 0 && last < std::numeric_limits<int>::max() ? last + 1 : 1;
        settings.SetInt("lastGeneratedIndex", next);
        // Saved before the name is handed out, so the next call moves on even if the caller has
        // not written its file yet.
        settings.Save();
        candidate = prepend + std::to_string(next) + append;
    } while (IsFileExist(candidate));
    return candidate;
}

std::optional<std::string> StorageManager::GetFullPath(const std::string& file) {
    engine::FileSystem* files = Files();
    std::optional<std::string> stored = StoredPath(file, "look for");
    if (!files || !stored)
        return std::nullopt;
    // The stored file wins over a packaged one of the same name, so the player's version is the
    // one found.
    if (files->Exists(*stored))
        return stored;
    std::optional<std::string> packaged = PackagedPath(file);
    if (packaged && files->Exists(*packaged))
        return packaged;
    engine::Log::Warning((packaged ? *packaged : InternalLocation() + file) + " Doesn't exist");
    return std::nullopt;
}

void StorageManager::Init(const std::string& storageLocation) {
    // State() must run before the folder is replaced. Otherwise its first later call would set the
    // default location over the one chosen here.
    Locations& locations = State();
    SetExternal(locations, storageLocation);
    // An empty location clears the root, and then there is no folder to make or sweep.
    if (engine::FileSystem* files = Files(); files && !locations.externalRoot.empty()) {
        files->CreateDirectories(locations.externalRoot);
        // A root outside the data folder was not swept when the engine started.
        files->RemoveInterruptedWrites(locations.externalRoot);
    }
}

void StorageManager::TouchPath(const std::string& path) {
    // For "/a/b.json" this makes "/a". A path with no slash, or with only the leading one, has no
    // folder to make.
    size_t slash = path.rfind('/');
    if (slash == std::string::npos || slash == 0)
        return;
    if (engine::FileSystem* files = Files())
        files->CreateDirectories(path.substr(0, slash));
}

} // namespace wobo
