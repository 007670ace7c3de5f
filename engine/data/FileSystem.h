#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The files the game may touch: a persistent data folder it owns and a packaged folder it only reads.
// Every operation takes an absolute path and never throws; reads report failure through the optional
// (and `error`, for the caller's log line), writes log their own failure since none is ever expected.
class FileSystem {
public:
    // Temporary files that writes of an earlier run left when they were cut short are removed from the
    // persistent folder here, at start.
    FileSystem(std::string persistentDataPath, std::string packagedDataPath);

    const std::string& persistentDataPath() const { return persistentDataPath_; }
    const std::string& packagedDataPath() const { return packagedDataPath_; }

    // The instance the engine runs with; nullptr when none is set.
    static FileSystem* Current();
    static void SetCurrent(FileSystem* fileSystem);

    // A UTF-8 byte order mark at the start is dropped. A file larger than maxBytes is refused unread.
    std::optional<std::string> ReadText(const std::string& path, std::string* error = nullptr,
                                        std::size_t maxBytes = SIZE_MAX) const;
    std::optional<std::vector<std::uint8_t>> ReadBytes(const std::string& path, std::string* error = nullptr,
                                                       std::size_t maxBytes = SIZE_MAX) const;

    // Whole-file writes: parent folders are created, the data goes to a temporary file beside the target,
    // is flushed to disk and renamed over the target. A failure leaves the old file as it was.
    bool WriteText(const std::string& path, std::string_view text, std::string* error = nullptr);
    bool WriteBytes(const std::string& path, std::span<const std::uint8_t> bytes, std::string* error = nullptr);
    // Copies through the same atomic write, streamed: the file is never held in memory whole.
    bool Copy(const std::string& from, const std::string& to, std::string* error = nullptr);
    // Keeps a file its reader could not use under the first free name of "<path>.corrupt",
    // "<path>.corrupt.2", ..., so an earlier copy is never replaced; gives that name, or nothing (with
    // `error`) when it could not be kept. A copy leaves the file in place until its writer replaces it,
    // and fails on a full disk; a move needs neither memory nor disk space.
    enum class Aside { Copy, Move };
    std::optional<std::string> KeepCopyAside(const std::string& path, std::string* error = nullptr,
                                             Aside how = Aside::Copy);
    // Removes the temporary files below the folder that writes cut short left behind, except those of
    // another process that is still running; gives how many were removed.
    std::size_t RemoveInterruptedWrites(const std::string& folder);

    // True when the file is gone afterwards (also when it never existed). Folders are not deleted.
    bool Delete(const std::string& path);
    bool Exists(const std::string& path) const;
    bool DirectoryExists(const std::string& path) const;
    bool CreateDirectories(const std::string& path);

    // Regular files directly in the folder, as full paths sorted by name; empty when it does not exist.
    std::vector<std::string> ListFiles(const std::string& folder) const;
    // Regular files anywhere below the folder, sorted by full path.
    std::vector<std::string> ListFilesRecursive(const std::string& folder) const;

    // root + "/" + relative with "." and empty segments dropped, or nothing when relative could leave
    // root: absolute, any ".." segment, a backslash, a NUL, or nothing left to name.
    static std::optional<std::string> ResolveInside(const std::string& root, std::string_view relative);

    // Makes every later write fail after this many bytes of the temporary file; nullopt switches it off.
    static void SetWriteFaultForTesting(std::optional<std::size_t> failAfterBytes);
    // A disk with this many bytes left: each write that succeeds uses up its size, and one that does not
    // fit fails as on a full disk. nullopt switches it off.
    static void SetFreeSpaceForTesting(std::optional<std::size_t> bytes);

private:
    class TempFileWriter;
    // Fills the temporary file through the writer; false (with the reason) abandons the write.
    using Filler = std::function<bool(TempFileWriter&, std::string& reason)>;
    bool WriteAtomically(const std::string& path, const Filler& fill, std::string* error);

    std::string persistentDataPath_;
    std::string packagedDataPath_;
};

} // namespace engine
