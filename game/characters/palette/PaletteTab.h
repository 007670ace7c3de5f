#pragma once

#include <string>
#include <vector>

namespace wobo {

// The ordered keys one palette category shows.
class PaletteTab {
public:
    std::vector<std::string> characters;

    virtual ~PaletteTab() = default;
    // Appends the key unless it is there already; true when appended.
    virtual bool Add(const std::string& guid);
    virtual bool AddAll(const std::vector<std::string>& guids);
    // Removes the first occurrence; true when one was removed.
    virtual bool Remove(const std::string& guid);
    virtual void RemoveAll(const std::vector<std::string>& guids);
};

} // namespace wobo
