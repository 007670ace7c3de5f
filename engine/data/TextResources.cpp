/*
 * Loads packaged text by name. The name is first resolved against the root folder, and one that
 * ResolveInside rejects goes no further; then the extensions are tried in order and the first
 * existing file decides the result.
 */
#include "engine/data/TextResources.h"

#include "engine/base/Log.h"
#include "engine/data/FileSystem.h"

namespace engine {

TextResources::TextResources(FileSystem& fileSystem)
    : fileSystem_(fileSystem), rootPath_(fileSystem.packagedDataPath() + "/resources") {}

std::optional<std::string> TextResources::Load(std::string_view name) const {
    std::optional<std::string> base = FileSystem::ResolveInside(rootPath_, name);
    if (!base) {
        Log::Error("Refusing the text resource name \"" + std::string(name) + "\"");
        return std::nullopt;
    }
    for (const char* extension : {".txt", ".json"}) {
        std::string path = *base + extension;
        if (!fileSystem_.Exists(path))
            continue;
        std::string error;
        std::optional<std::string> text = fileSystem_.ReadText(path, &error);
        if (!text)
            Log::Warning("Could not read the text resource " + path + ": " + error);
        // Returned even when reading failed: an unreadable .txt does not fall back to the .json.
        return text;
    }
    Log::Warning("No text resource \"" + std::string(name) + "\" in " + rootPath_);
    return std::nullopt;
}

} // namespace engine
