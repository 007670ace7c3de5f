#include "engine/data/FileSystem.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace stdfs = std::filesystem;

namespace {

FileSystem* gCurrent = nullptr;
std::optional<std::size_t> gWriteFault;
unsigned gTempCounter = 0;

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
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() { Close(); }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    bool Close() {
        if (fd_ < 0)
            return true;
        int result = ::close(fd_);
        fd_ = -1;
        return result == 0;
    }

private:
    int fd_;
};

bool WriteAll(int fd, const char* data, std::size_t size, std::string& reason) {
    std::size_t limit = gWriteFault ? std::min(size, *gWriteFault) : size;
    std::size_t done = 0;
    while (done < limit) {
        ssize_t n = ::write(fd, data + done, limit - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            reason = ErrnoText();
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    if (limit < size) {
        reason = "simulated write failure after " + std::to_string(limit) + " bytes";
        return false;
    }
    return true;
}

// Same folder as the target so the rename never crosses file systems; pid and counter keep it unique.
std::string TempPathFor(const stdfs::path& target) {
    std::string name =
        "." + target.filename().string() + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(++gTempCounter);
    return (target.parent_path() / name).string();
}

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
    std::string name = folder.empty() ? "." : folder.string();
    FileDescriptor fd(::open(name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.valid())
        ::fsync(fd.get());
}

std::vector<std::string> Sorted(std::vector<std::string> paths) {
    std::sort(paths.begin(), paths.end());
    return paths;
}

} // namespace

FileSystem::FileSystem(std::string persistentDataPath, std::string packagedDataPath)
    : persistentDataPath_(std::move(persistentDataPath)), packagedDataPath_(std::move(packagedDataPath)) {}

FileSystem* FileSystem::Current() {
    return gCurrent;
}

void FileSystem::SetCurrent(FileSystem* fileSystem) {
    gCurrent = fileSystem;
}

std::optional<std::string> FileSystem::ReadText(const std::string& path, std::string* error) const {
    std::optional<std::vector<std::uint8_t>> bytes = ReadBytes(path, error);
    if (!bytes)
        return std::nullopt;
    std::string text(bytes->begin(), bytes->end());
    if (text.rfind("\xEF\xBB\xBF", 0) == 0)
        text.erase(0, 3);
    return text;
}

std::optional<std::vector<std::uint8_t>> FileSystem::ReadBytes(const std::string& path, std::string* error) const {
    std::error_code ec;
    if (!stdfs::is_regular_file(path, ec)) {
        SetError(error, stdfs::exists(path, ec) ? "not a regular file" : "no such file");
        return std::nullopt;
    }
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd.valid()) {
        SetError(error, ErrnoText());
        return std::nullopt;
    }
    std::vector<std::uint8_t> out;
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
        out.insert(out.end(), buffer, buffer + n);
    }
}

bool FileSystem::WriteText(const std::string& path, std::string_view text, std::string* error) {
    return WriteAtomically(path, text.data(), text.size(), error);
}

bool FileSystem::WriteBytes(const std::string& path, std::span<const std::uint8_t> bytes, std::string* error) {
    return WriteAtomically(path, reinterpret_cast<const char*>(bytes.data()), bytes.size(), error);
}

bool FileSystem::Copy(const std::string& from, const std::string& to, std::string* error) {
    std::string reason;
    std::optional<std::vector<std::uint8_t>> bytes = ReadBytes(from, &reason);
    if (!bytes) {
        SetError(error, reason);
        Log::Error("Could not copy " + from + " to " + to + ": " + reason);
        return false;
    }
    return WriteBytes(to, *bytes, error);
}

bool FileSystem::WriteAtomically(const std::string& path, const char* data, std::size_t size, std::string* error) {
    stdfs::path target(path);
    std::string reason;
    std::string tempPath;
    auto fail = [&](const std::string& why) {
        if (!tempPath.empty())
            ::unlink(tempPath.c_str());
        SetError(error, why);
        Log::Error("Could not write " + path + ": " + why);
        return false;
    };
    if (!target.has_filename())
        return fail("no file name");
    if (!target.parent_path().empty() && !CreateDirectories(target.parent_path().string()))
        return fail("could not create its folder");
    FileDescriptor fd(OpenTemp(target, tempPath));
    if (!fd.valid()) {
        reason = ErrnoText();
        tempPath.clear(); // nothing was created
        return fail(reason);
    }
    if (!WriteAll(fd.get(), data, size, reason))
        return fail(reason);
    if (::fsync(fd.get()) != 0)
        return fail(ErrnoText());
    if (!fd.Close())
        return fail(ErrnoText());
    if (::rename(tempPath.c_str(), path.c_str()) != 0)
        return fail(ErrnoText());
    SyncFolder(target.parent_path());
    return true;
}

bool FileSystem::Delete(const std::string& path) {
    std::error_code ec;
    if (stdfs::is_directory(path, ec))
        return false;
    stdfs::remove(path, ec);
    return !ec;
}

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
    stdfs::create_directories(path, ec);
    return stdfs::is_directory(path, ec);
}

std::vector<std::string> FileSystem::ListFiles(const std::string& folder) const {
    std::vector<std::string> out;
    std::error_code ec;
    stdfs::directory_iterator it(folder, stdfs::directory_options::skip_permission_denied, ec);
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
    stdfs::recursive_directory_iterator it(folder, stdfs::directory_options::skip_permission_denied, ec);
    for (; !ec && it != stdfs::recursive_directory_iterator(); it.increment(ec)) {
        std::error_code typeError;
        if (it->is_regular_file(typeError))
            out.push_back(it->path().string());
    }
    return Sorted(std::move(out));
}

std::optional<std::string> FileSystem::ResolveInside(const std::string& root, std::string_view relative) {
    if (root.empty() || relative.empty() || relative.front() == '/')
        return std::nullopt;
    if (relative.find('\0') != std::string_view::npos || relative.find('\\') != std::string_view::npos)
        return std::nullopt;
    std::string joined;
    while (!relative.empty()) {
        size_t slash = relative.find('/');
        std::string_view segment = relative.substr(0, slash);
        relative = slash == std::string_view::npos ? std::string_view() : relative.substr(slash + 1);
        if (segment.empty() || segment == ".")
            continue;
        if (segment == "..")
            return std::nullopt;
        joined += "/";
        joined += segment;
    }
    if (joined.empty())
        return std::nullopt;
    std::string base = root;
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    return base + joined;
}

void FileSystem::SetWriteFaultForTesting(std::optional<std::size_t> failAfterBytes) {
    gWriteFault = failAfterBytes;
}

} // namespace engine
