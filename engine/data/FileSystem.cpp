/*
 * Reads, writes, lists and resolves files with POSIX calls and std::filesystem, reporting failure
 * through return values. WriteText, WriteBytes and Copy each pass a filler to WriteAtomically,
 * which owns the temporary file, runs the filler through a TempFileWriter and renames the result
 * over the target. The temporary name ties writing to cleanup: TempPathFor builds it and
 * TempWriterPid takes it apart again, so the two must change together. The current instance, the
 * name counter and the two test limits are plain globals shared by all FileSystem objects.
 */
#include "engine/data/FileSystem.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace stdfs = std::filesystem;

namespace {

FileSystem* gCurrent = nullptr;
// A limit for each temporary file, compared with that file's own byte count and not used up by
// earlier writes.
std::optional<std::size_t> gWriteFault;
// Shared by all writes and reduced by WriteAtomically after each success.
std::optional<std::size_t> gFreeSpace;
unsigned gTempCounter = 0;

// Call it straight after the failing call, before another one can change errno.
std::string ErrnoText() {
    return std::strerror(errno);
}

void SetError(std::string* error, const std::string& text) {
    if (error)
        *error = text;
}

// Keeps the descriptor closed on every early return.
class FileDescriptor {
public:
    // Takes ownership of fd. A negative value from a failed open is allowed and is never closed.
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() { Close(); }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // Callable more than once: later calls do nothing and return true. Use it instead of the
    // destructor where a close error matters, since the destructor discards the result.
    bool Close() {
        if (fd_ < 0)
            return true;
        int result = ::close(fd_);
        // Forgotten even when close fails; closing the number again could hit a descriptor opened
        // since.
        fd_ = -1;
        return result == 0;
    }

private:
    int fd_;
};

// Same folder as the target so the rename never crosses file systems; pid and counter keep it unique.
std::string TempPathFor(const stdfs::path& target) {
    // In process 42, the first write to "/save/a.json" uses "/save/.a.json.tmp-42-1".
    std::string name =
        "." + target.filename().string() + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(++gTempCounter);
    return (target.parent_path() / name).string();
}

// O_EXCL refuses a name that already exists, so another writer's file is never opened. Only that
// case is retried, with the next counter value; any other error returns at once. On failure errno
// is left for the caller and tempPath still holds the last name tried.
int OpenTemp(const stdfs::path& target, std::string& tempPath) {
    for (int attempt = 0; attempt < 16; ++attempt) {
        tempPath = TempPathFor(target);
        int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// Best effort: makes the rename itself durable.
void SyncFolder(const stdfs::path& folder) {
    // A bare file name has an empty parent path, which means the current folder.
    std::string name = folder.empty() ? "." : folder.string();
    FileDescriptor fd(::open(name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.valid())
        ::fsync(fd.get());
}

// ".<name>.tmp-<pid>-<counter>", as TempPathFor makes them; the pid when the name is one.
std::optional<long> TempWriterPid(const std::string& name) {
    // The search runs from the end because the target's own name may contain ".tmp-". In
    // ".a.json.tmp-42-1" the mark is at 7, the tail is "42-1" and the result is 42. A mark below 2
    // would leave no target name after the dot.
    const size_t mark = name.rfind(".tmp-");
    if (name.size() < 2 || name.front() != '.' || mark == std::string::npos || mark < 2)
        return std::nullopt;
    const std::string tail = name.substr(mark + 5);
    const size_t dash = tail.find('-');
    if (dash == 0 || dash == std::string::npos || dash + 1 == tail.size())
        return std::nullopt;
    auto digits = [](std::string_view s) {
        return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    // At most nine digits are accepted for the pid, so std::stol cannot overflow even where long
    // has 32 bits.
    if (!digits(std::string_view(tail).substr(0, dash)) || !digits(std::string_view(tail).substr(dash + 1)) || dash > 9)
        return std::nullopt;
    return std::stol(tail.substr(0, dash));
}

// A writer of another process that still runs may be in the middle of its write.
bool WriterStillRuns(long pid) {
    // A file bearing this process's own pid is taken for a leftover of an earlier process with the
    // same number. Cleanup must therefore not run while this process is writing below the same
    // folder. Zero and negative values are excluded because kill gives them a meaning of their
    // own, such as a process group.
    if (pid <= 0 || pid == static_cast<long>(::getpid()))
        return false;
    // Signal 0 delivers nothing and only tests whether the process exists. EPERM means it does but
    // belongs to another user.
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

// Directory iteration has no specified order, so sorting makes the lists repeatable.
std::vector<std::string> Sorted(std::vector<std::string> paths) {
    std::sort(paths.begin(), paths.end());
    return paths;
}

} // namespace

// Writes one temporary file, in as many pieces as its filler gives, holding the whole file to the test
// hooks' limits.
class FileSystem::TempFileWriter {
public:
    // Borrows the descriptor; WriteAtomically closes it.
    explicit TempFileWriter(int fd) : fd_(fd) {}

    bool Write(const char* data, std::size_t size, std::string& reason) {
        // Checked before any byte of the piece is written: with 100 bytes free and 60 written, a
        // piece of 50 is refused whole.
        if (gFreeSpace && written_ + size > *gFreeSpace) {
            reason = std::strerror(ENOSPC);
            return false;
        }
        std::size_t limit = size;
        // With a fault at 100 and 60 bytes written, a piece of 50 gets a limit of 40: those bytes
        // really reach the file before the failure is reported, as in a write that breaks off
        // midway. A file of exactly 100 bytes still succeeds.
        if (gWriteFault)
            limit = written_ >= *gWriteFault ? 0 : std::min(size, *gWriteFault - written_);
        std::size_t done = 0;
        // write may take fewer bytes than asked, so the loop continues from where it stopped.
        while (done < limit) {
            ssize_t n = ::write(fd_, data + done, limit - done);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                reason = ErrnoText();
                return false;
            }
            done += static_cast<std::size_t>(n);
        }
        written_ += done;
        if (limit < size) {
            reason = "simulated write failure after " + std::to_string(written_) + " bytes";
            return false;
        }
        return true;
    }

    std::size_t written() const { return written_; }

private:
    int fd_;
    std::size_t written_ = 0;
};

FileSystem::FileSystem(std::string persistentDataPath, std::string packagedDataPath)
    : persistentDataPath_(std::move(persistentDataPath)), packagedDataPath_(std::move(packagedDataPath)) {
    // Tests the member because the parameter has already been moved from.
    if (!persistentDataPath_.empty())
        RemoveInterruptedWrites(persistentDataPath_);
}

FileSystem* FileSystem::Current() {
    return gCurrent;
}

// Stores the pointer without taking ownership, so the object must outlive its time as the current
// one.
void FileSystem::SetCurrent(FileSystem* fileSystem) {
    gCurrent = fileSystem;
}

std::optional<std::string> FileSystem::ReadText(const std::string& path, std::string* error,
                                                std::size_t maxBytes) const {
    std::optional<std::vector<std::uint8_t>> bytes = ReadBytes(path, error, maxBytes);
    if (!bytes)
        return std::nullopt;
    std::string text(bytes->begin(), bytes->end());
    // rfind with position 0 looks only at the start of the text. The mark's three bytes have
    // already counted towards maxBytes.
    if (text.rfind("\xEF\xBB\xBF", 0) == 0)
        text.erase(0, 3);
    return text;
}

std::optional<std::vector<std::uint8_t>> FileSystem::ReadBytes(const std::string& path, std::string* error,
                                                               std::size_t maxBytes) const {
    std::error_code ec;
    // Asked before opening, so a folder gets a clear message and a named pipe cannot block the
    // open.
    if (!stdfs::is_regular_file(path, ec)) {
        SetError(error, stdfs::exists(path, ec) ? "not a regular file" : "no such file");
        return std::nullopt;
    }
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd.valid()) {
        SetError(error, ErrnoText());
        return std::nullopt;
    }
    auto tooLarge = [&] {
        SetError(error, "larger than the " + std::to_string(maxBytes) + " bytes it may have");
        return std::nullopt;
    };
    struct stat info {};
    // The reported size serves only for an early refusal and the reservation below. Some files,
    // such as those under /proc on Linux, report 0 and still have content, so the loop reads until
    // read returns 0.
    if (::fstat(fd.get(), &info) == 0 && static_cast<std::uint64_t>(info.st_size) > maxBytes)
        return tooLarge();
    std::vector<std::uint8_t> out;
    if (info.st_size > 0)
        out.reserve(static_cast<std::size_t>(info.st_size));
    std::uint8_t buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd.get(), buffer, sizeof(buffer));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            SetError(error, ErrnoText());
            return std::nullopt;
        }
        if (n == 0)
            return out;
        // A file that grows while it is read is held to the bound as well.
        if (out.size() + static_cast<std::size_t>(n) > maxBytes)
            return tooLarge();
        out.insert(out.end(), buffer, buffer + n);
    }
}

// The lambda holds a view, not a copy; that is enough because WriteAtomically runs it before
// returning.
bool FileSystem::WriteText(const std::string& path, std::string_view text, std::string* error) {
    return WriteAtomically(
        path, [text](TempFileWriter& out, std::string& reason) { return out.Write(text.data(), text.size(), reason); },
        error);
}

bool FileSystem::WriteBytes(const std::string& path, std::span<const std::uint8_t> bytes, std::string* error) {
    return WriteAtomically(
        path,
        [bytes](TempFileWriter& out, std::string& reason) {
            return out.Write(reinterpret_cast<const char*>(bytes.data()), bytes.size(), reason);
        },
        error);
}

bool FileSystem::Copy(const std::string& from, const std::string& to, std::string* error) {
    auto fail = [&](const std::string& reason) {
        SetError(error, reason);
        Log::Error("Could not copy " + from + " to " + to + ": " + reason);
        return false;
    };
    std::error_code ec;
    if (!stdfs::is_regular_file(from, ec))
        return fail(stdfs::exists(from, ec) ? "not a regular file" : "no such file");
    // Opened before the write begins, so an unreadable source leaves the target and its folders
    // untouched. The descriptor stays on the old file even when both paths are the same, since the
    // target is replaced only at the end.
    FileDescriptor source(::open(from.c_str(), O_RDONLY | O_CLOEXEC));
    if (!source.valid())
        return fail(ErrnoText());
    // A piece at a time, so a copy of any size costs one buffer of memory.
    return WriteAtomically(
        to,
        [&source](TempFileWriter& out, std::string& reason) {
            std::vector<char> buffer(std::size_t{1} << 16);
            for (;;) {
                ssize_t n = ::read(source.get(), buffer.data(), buffer.size());
                if (n < 0 && errno == EINTR)
                    continue;
                // The reason says that reading failed, because WriteAtomically logs it as a
                // failure to write the target.
                if (n < 0) {
                    reason = "reading it failed: " + ErrnoText();
                    return false;
                }
                if (n == 0)
                    return true;
                if (!out.Write(buffer.data(), static_cast<std::size_t>(n), reason))
                    return false;
            }
        },
        error);
}

std::optional<std::string> FileSystem::KeepCopyAside(const std::string& path, std::string* error, Aside how) {
    constexpr int kMostCopies = 1000;
    std::string copy = path + ".corrupt";
    int n = 1;
    // Exists sees only regular files, so folders are asked for separately. n starts at 1, which
    // makes ".corrupt.2" the second name and ".corrupt.1000" the last one tried.
    while (Exists(copy) || DirectoryExists(copy)) {
        if (++n > kMostCopies) {
            SetError(error, "every name up to " + copy + " is taken");
            Log::Error("Could not keep a copy of " + path + ": every name up to " + copy + " is taken");
            return std::nullopt;
        }
        copy = path + ".corrupt." + std::to_string(n);
    }
    if (how == Aside::Copy)
        return Copy(path, copy, error) ? std::optional<std::string>(copy) : std::nullopt;
    std::error_code ec;
    // On POSIX a rename replaces an existing file silently; the name search above is what protects
    // earlier copies.
    std::filesystem::rename(path, copy, ec);
    if (ec) {
        SetError(error, ec.message());
        return std::nullopt;
    }
    return copy;
}

std::size_t FileSystem::RemoveInterruptedWrites(const std::string& folder) {
    std::size_t removed = 0;
    std::error_code ec;
    stdfs::recursive_directory_iterator it(folder, stdfs::directory_options::skip_permission_denied, ec);
    // A folder that cannot be opened sets ec and skips the loop. The checks inside use their own
    // error codes, so trouble with one entry does not end the walk.
    for (; !ec && it != stdfs::recursive_directory_iterator(); it.increment(ec)) {
        std::error_code typeError;
        // is_regular_file follows links, so links are excluded first.
        if (it->is_symlink(typeError) || !it->is_regular_file(typeError))
            continue;
        std::optional<long> pid = TempWriterPid(it->path().filename().string());
        if (!pid || WriterStillRuns(*pid))
            continue;
        std::error_code removeError;
        if (stdfs::remove(it->path(), removeError)) {
            Log::Info("Removed " + it->path().string() + ", left by a write that was cut short");
            ++removed;
        }
    }
    return removed;
}

bool FileSystem::WriteAtomically(const std::string& path, const Filler& fill, std::string* error) {
    stdfs::path target(path);
    std::string reason;
    std::string tempPath;
    // Removes the temporary file on the way out. Callers pass ErrnoText() as the argument, so the
    // text is taken before unlink can change errno.
    auto fail = [&](const std::string& why) {
        if (!tempPath.empty())
            ::unlink(tempPath.c_str());
        SetError(error, why);
        Log::Error("Could not write " + path + ": " + why);
        return false;
    };
    // A path ending in a slash has no file name.
    if (!target.has_filename())
        return fail("no file name");
    if (!target.parent_path().empty() && !CreateDirectories(target.parent_path().string()))
        return fail("could not create its folder");
    FileDescriptor fd(OpenTemp(target, tempPath));
    // After EEXIST the name left in tempPath belongs to another writer's file, so it must be
    // cleared before fail could unlink it.
    if (!fd.valid()) {
        reason = ErrnoText();
        tempPath.clear(); // nothing was created
        return fail(reason);
    }
    TempFileWriter out(fd.get());
    if (!fill(out, reason))
        return fail(reason);
    // The data must reach the disk before the rename; otherwise a crash could leave the target's
    // name on an incomplete file.
    if (::fsync(fd.get()) != 0)
        return fail(ErrnoText());
    // Closed by hand because close can still report a write error, and after the rename it would
    // be too late to keep the old file.
    if (!fd.Close())
        return fail(ErrnoText());
    // The rename swaps the files in one step, so a reader opens either the old content or the new.
    if (::rename(tempPath.c_str(), path.c_str()) != 0)
        return fail(ErrnoText());
    SyncFolder(target.parent_path());
    // Cannot wrap below zero, since Write already held the total to this limit. With 100 bytes
    // left, a file of 30 leaves 70; the size of a replaced file is not given back.
    if (gFreeSpace)
        *gFreeSpace -= out.written();
    return true;
}

bool FileSystem::Delete(const std::string& path) {
    std::error_code ec;
    if (stdfs::is_directory(path, ec))
        return false;
    // Removing a file that does not exist sets no error, so it counts as success.
    stdfs::remove(path, ec);
    return !ec;
}

// Follows links; a folder, a device or a failed query all give false.
bool FileSystem::Exists(const std::string& path) const {
    std::error_code ec;
    return stdfs::is_regular_file(path, ec);
}

bool FileSystem::DirectoryExists(const std::string& path) const {
    std::error_code ec;
    return stdfs::is_directory(path, ec);
}

bool FileSystem::CreateDirectories(const std::string& path) {
    std::error_code ec;
    // The return value is ignored because it is false when the folder already existed. Asking
    // afterwards covers that case and a folder made by someone else in the meantime.
    stdfs::create_directories(path, ec);
    return stdfs::is_directory(path, ec);
}

std::vector<std::string> FileSystem::ListFiles(const std::string& folder) const {
    std::vector<std::string> out;
    std::error_code ec;
    stdfs::directory_iterator it(folder, stdfs::directory_options::skip_permission_denied, ec);
    // An error ends the walk, and the files gathered so far are returned.
    for (; !ec && it != stdfs::directory_iterator(); it.increment(ec)) {
        std::error_code typeError;
        if (it->is_regular_file(typeError))
            out.push_back(it->path().string());
    }
    return Sorted(std::move(out));
}

std::vector<std::string> FileSystem::ListFilesRecursive(const std::string& folder) const {
    std::vector<std::string> out;
    std::error_code ec;
    // Links to folders are not entered by default, so a link back to a parent cannot make the walk
    // endless.
    stdfs::recursive_directory_iterator it(folder, stdfs::directory_options::skip_permission_denied, ec);
    for (; !ec && it != stdfs::recursive_directory_iterator(); it.increment(ec)) {
        std::error_code typeError;
        if (it->is_regular_file(typeError))
            out.push_back(it->path().string());
    }
    return Sorted(std::move(out));
}

// Judges the text alone: it neither asks whether the path exists nor follows links.
std::optional<std::string> FileSystem::ResolveInside(const std::string& root, std::string_view relative) {
    if (root.empty() || relative.empty() || relative.front() == '/')
        return std::nullopt;
    // A NUL would cut the path short in the C calls, and some systems treat a backslash as a
    // separator.
    if (relative.find('\0') != std::string_view::npos || relative.find('\\') != std::string_view::npos)
        return std::nullopt;
    std::string joined;
    // Takes one segment per pass: "a//./b/" yields "/a/b".
    while (!relative.empty()) {
        size_t slash = relative.find('/');
        std::string_view segment = relative.substr(0, slash);
        relative = slash == std::string_view::npos ? std::string_view() : relative.substr(slash + 1);
        if (segment.empty() || segment == ".")
            continue;
        // Refused even where the path would stay inside, as in "a/../b".
        if (segment == "..")
            return std::nullopt;
        joined += "/";
        joined += segment;
    }
    // Input such as "." or "./" names nothing below the root.
    if (joined.empty())
        return std::nullopt;
    // Leaves exactly one slash between root and path: "/d/" with "/a/b" gives "/d/a/b", and the
    // root "/" gives "/a/b". Callers that cut the root off again count on this.
    std::string base = root;
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    return base + joined;
}

void FileSystem::SetWriteFaultForTesting(std::optional<std::size_t> failAfterBytes) {
    gWriteFault = failAfterBytes;
}

// Successful writes count this value down, so a further call sets a new amount.
void FileSystem::SetFreeSpaceForTesting(std::optional<std::size_t> bytes) {
    gFreeSpace = bytes;
}

} // namespace engine
