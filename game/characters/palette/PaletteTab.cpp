/*
 * Keeps an ordered list of character keys, adding at the end and leaving the order of the rest
 * alone on removal.
 */
#include "game/characters/palette/PaletteTab.h"

#include <algorithm>

namespace wobo {

bool PaletteTab::Add(const std::string& guid) {
    if (std::find(characters.begin(), characters.end(), guid) != characters.end())
        return false;
    characters.push_back(guid);
    return true;
}

// True even when nothing was appended: adding a and b to a list holding a gives a, b.
bool PaletteTab::AddAll(const std::vector<std::string>& guids) {
    for (const std::string& guid : guids)
        Add(guid);
    return true;
}

bool PaletteTab::Remove(const std::string& guid) {
    auto it = std::find(characters.begin(), characters.end(), guid);
    if (it == characters.end())
        return false;
    characters.erase(it);
    return true;
}

void PaletteTab::RemoveAll(const std::vector<std::string>& guids) {
    for (const std::string& guid : guids)
        Remove(guid);
}

} // namespace wobo
