#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

class FileSystem;

// Packaged text resources, named without extension ("Storage/CharacterPalette"): the text of
// <packaged>/resources/<name>.txt, or of <name>.json when there is no .txt.
class TextResources {
public:
    explicit TextResources(FileSystem& fileSystem);

    const std::string& rootPath() const { return rootPath_; }

    // Nothing, with a log line, for an unsafe name or a resource that is not there.
    std::optional<std::string> Load(std::string_view name) const;

private:
    FileSystem& fileSystem_;
    std::string rootPath_;
};

} // namespace engine
