/*
 * Turns a relative name into a path under a root, then walks that path on disk from the top down
 * and refuses it at the first step of the wrong kind.
 */
#include "engine/data/OutputPath.h"

#include "engine/data/FileSystem.h"

#include <sys/stat.h>

#include <cerrno>

namespace engine {

namespace {
void SetError(std::string* error, std::string text) {
    if (error)
        *error = std::move(text);
}
} // namespace

std::optional<std::string> OutputPath::Resolve(const std::string& root, std::string_view relative, std::string* error) {
    std::optional<std::string> path = FileSystem::ResolveInside(root, relative);
    if (!path) {
        SetError(error, "\"" + std::string(relative) + "\" is not a name inside the data folder");
        return std::nullopt;
    }
    // Every step below the root, the file last; the root itself is the user's choice.
    std::string base = root;
    while (base.size() > 1 && base.back() == '/')
        base.pop_back();
    // For root "/data" and path "/data/a/b.txt" the steps are "/data/a", which must be a folder,
    // and the full path, which must be a regular file.
    for (size_t at = base.size() + 1; at <= path->size(); ++at) {
        if (at != path->size() && (*path)[at] != '/')
            continue;
        const std::string step = path->substr(0, at);
        const bool last = at == path->size();
        struct stat info {};
        // lstat describes a link itself, not its target, so a link fails both tests below.
        if (::lstat(step.c_str(), &info) != 0) {
            if (errno == ENOENT)
                break; // made by the write, as a folder or the file
            SetError(error, step + " cannot be examined");
            return std::nullopt;
        }
        if (last ? !S_ISREG(info.st_mode) : !S_ISDIR(info.st_mode)) {
            SetError(error, step + " is not a " + (last ? "regular file" : "folder") + "; it is left alone");
            return std::nullopt;
        }
    }
    return path;
}

} // namespace engine
