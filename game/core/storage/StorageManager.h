#pragma once

#include "engine/base/Json.h"
#include "engine/render/Image.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class FileSystem;
}

namespace wobo {

class ReadOperation;

// The one place the game touches its save files. Callers name files relative to the storage root
// ("CharacterPalette.json", "premade_rooms/Kitchen.json"); such names often come out of save files
// themselves, so every one is kept inside the root and anything else is refused with a log line.
//
// Text files are JSON, read through the engine's bounded reader: a file that does not parse, or that is
// larger or deeper than any save could be, reads as the caller's default and is left on disk untouched.
// The first write over it keeps the old bytes beside it under the first free name of "<file>.corrupt",
// "<file>.corrupt.2", ...; when that copy cannot be written (a full disk) the file is not replaced.
class StorageManager {
public:
    // <persistent data>/Storage/ : every write goes here.
    static const std::string& ExternalLocation();
    // <packaged data>/Storage/ : read-only defaults for frame-stepped reads.
    static const std::string& InternalLocation();
    // "Storage/" : the packaged text resources that serve synchronous reads as defaults.
    static const std::string& ResourcesLocation();

    // Whole-file writes through a temporary file and a rename, so a crash never leaves half a file.
    // False (logged) when the path is refused or the write failed; the old file is then unchanged.
    static bool Write(const std::string& file, std::string_view data);
    static bool Write(const std::string& file, std::span<const std::uint8_t> data);
    // Writes of this engine's run that did not land (refused or failed), for the run's last word.
    static int FailedWriteCount();

    // The stored text, else the packaged text resource "Storage/<file without extension>", else the default.
    static std::string ReadNow(const std::string& file, const std::string& defaultData);
    // The same with no default: nothing when neither is there.
    static std::optional<std::string> ReadNow(const std::string& file);
    // The stored bytes; nothing when the file is missing or unreadable.
    static std::optional<std::vector<std::uint8_t>> ReadBytesNow(const std::string& file);
    // The longest side of a picture read from the storage folder: the game writes none over 768 pixels.
    static constexpr int kMaxPictureSide = 4096;
    // A stored PNG or JPEG picture, decoded; nothing (with the reason in error) when it is missing,
    // unreadable, or larger than kMaxPictureSide a side. The size is taken from the file's header first,
    // so a small file that names a huge picture is refused before it is decoded.
    static std::optional<engine::Image> ReadPictureNow(const std::string& file, std::string* error = nullptr);
    // A read for a frame-stepped routine to wait on; it does nothing until its Read() runs.
    static std::shared_ptr<ReadOperation> Read(const std::string& file,
                                               std::optional<std::string> defaultData = std::nullopt);

    // For a stored file that parses but that its reader cannot use whole: the next write over it keeps
    // the old bytes beside it, as for a file that does not parse.
    static void KeepAsideBeforeNextWrite(const std::string& file);

    // In the storage root or among the packaged copies.
    static bool IsFileExist(const std::string& path);
    // True when a stored file was deleted.
    static bool Delete(const std::string& filePath);
    // Every file directly in the storage root; sub-folders and what they hold stay.
    static void EraseEverything();
    // Every file below the folder (the storage root or a folder inside it); the folders stay.
    static void EraseEverything(const std::string& path);
    // Fewer than two files directly in the storage root (also when it does not exist yet).
    static bool IsStorageEmpty();
    // prepend + k + append for the next k of the stored counter "lastGeneratedIndex" that names no file.
    static std::string GetNewFileName(const std::string& prepend, const std::string& append);
    // The stored file, else the packaged copy; nothing (logged) when neither exists.
    static std::optional<std::string> GetFullPath(const std::string& file);
    // Moves the storage root; the packaged locations stay.
    static void Init(const std::string& storageLocation);
    // Creates every folder of path up to its last "/".
    static void TouchPath(const std::string& path);

    // The largest save file read; a larger one is refused unread, as corrupt.
    static std::size_t MaxFileBytes();

private:
    friend class ReadOperation;

    struct StoredJson {
        std::string text;
        engine::Json document;
    };

    // The running engine's file system; nullptr (logged) when no engine runs.
    static engine::FileSystem* Files();
    // The stored file's absolute path, or nothing (logged) for a path that would leave the root.
    static std::optional<std::string> StoredPath(const std::string& file, std::string_view purpose);
    static std::optional<std::string> PackagedPath(const std::string& file);
    // The text and its document when it parses as JSON; nothing (logged) otherwise.
    static std::optional<StoredJson> ReadJsonFile(const std::string& path, bool stored);
    static std::optional<StoredJson> ReadResource(const std::string& file);
    // ReadNow's lookup, keeping the document it parsed.
    static std::optional<StoredJson> ReadJsonNow(const std::string& file);
    static bool WriteStored(const std::string& file, std::string_view data);
    // False (logged) when a file marked unreadable could not be kept aside: it must not be replaced.
    static bool KeepUnreadableCopy(const std::string& path);
};

} // namespace wobo
