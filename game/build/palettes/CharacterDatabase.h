#pragma once

namespace wobo {

class PaletteObject;

// The room's character records, kept in "CharacterPalette.json". Until the characters come a palette
// holds none, so nothing is saved.
class CharacterDatabase {
public:
    virtual ~CharacterDatabase() = default;
    virtual void SaveCharacterState(PaletteObject* character) = 0;
};

} // namespace wobo
