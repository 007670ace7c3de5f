#pragma once

#include <string>

namespace wobo {

// The character creator's scene. Until the creator is built it only keeps the custom-character folder
// of the character type it last opened, which in-room characters name their custom files by.
class CharacterCreatorInteractiveSystem {
public:
    // Empty until the creator has opened a folder in this run.
    static const std::string& CustomCharacterPath();
    static void SetCustomCharacterPath(std::string folder);
};

} // namespace wobo
