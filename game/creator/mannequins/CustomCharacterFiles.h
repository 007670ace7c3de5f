#pragma once

#include "game/core/game/CharacterType.h"

#include <string>
#include <string_view>

namespace wobo {

// Where the creator keeps its characters: one folder per character type below the storage root, each
// character in "<folder>SLOT_<n>", its clothes in "BodyWear/<guid>".
class CustomCharacterFiles {
public:
    // "CustomAdultCharacters/", "CustomnewBornCharacters/", ... ("CustomCharacters/" for the others).
    static std::string FolderOf(CharacterType type);
    // "<folder>SLOT_<n>" for the lowest n whose file does not exist.
    static std::string NewSlotGuid(std::string_view folder);
    // Whether key is a file directly in folder.
    static bool IsInFolder(std::string_view key, std::string_view folder);
    // key when it lies in folder (or is empty); otherwise a fresh slot of folder, so a figure carried over
    // from another type's session is saved where its own type's grid finds it.
    static std::string KeyForFolder(const std::string& key, std::string_view folder);
    // "BodyWear/" followed by a GUID in its 36-character form, and nothing else.
    static bool IsBodyWearPath(std::string_view path);
};

} // namespace wobo
