#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Where a run may put a file it writes for its user (a dump, a screenshot): a name relative to a
// folder it owns, kept inside that folder. Whatever lies at that place on disk must be a regular
// file that may be replaced, or nothing yet; a folder on the way must be a real folder, not a link,
// so a link planted in the folder cannot carry the write elsewhere.
class OutputPath {
public:
    // root + "/" + relative, or nothing with the reason in `error`: an absolute name, a ".." segment,
    // a backslash or NUL, no name at all, or something on disk that is not a regular file (a device,
    // a folder, a link) where the file or one of its folders would go.
    static std::optional<std::string> Resolve(const std::string& root, std::string_view relative,
                                              std::string* error = nullptr);
};

} // namespace engine
