#pragma once

#include "engine/render/Sprite.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace wobo {

// A font cell: the font name, kept only when its file is there.
struct LocalizedFont {
    std::string name;
    bool operator==(const LocalizedFont&) const = default;
};

// One cell's value; monostate or a null sprite stands for a path that could not be loaded.
using LocalizedValue = std::variant<std::monostate, std::string, LocalizedFont, std::shared_ptr<engine::Sprite>>;

// One language of the "~"-separated table, parsed whole. Throws std::runtime_error on a malformed
// table, so one bad line leaves nothing half-read.
class LocalizationData {
public:
    static constexpr char separator = '~';
    static constexpr std::string_view trimChars = " \"";

    LocalizationData(const std::vector<std::string>& lines, const std::string& language);

    // Column name -> key -> value; a key with an empty cell has no entry.
    std::map<std::string, std::map<std::string, LocalizedValue>> data;

    // Position of the language among the non-empty cells of line 1 (the label is 0); -1 when absent.
    int languageIndex() const { return languageIndex_; }

    static std::vector<std::string> Split(std::string_view line, char by);
    static std::string Trim(std::string_view text, std::string_view chars);

private:
    static LocalizedValue ValueOf(const std::string& column, const std::string& cell);

    int languageIndex_ = -1;
};

} // namespace wobo
