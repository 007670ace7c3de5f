/*
 * Turns the lines of a "~"-separated table into per-column maps for one language. The constructor
 * finds the language's position in the first line, reads the column count and names from the
 * second, then takes from every later row the block of cells belonging to that language. Each cell
 * passes through ValueOf, which picks the stored type by column name. Structural errors throw out
 * of the constructor, while a font or sprite that cannot be had only becomes an empty value.
 */
#include "game/services/localization/LocalizationData.h"

#include "engine/base/Log.h"
#include "engine/data/FileSystem.h"
#include "engine/data/TextResources.h"
#include "engine/platform/Engine.h"
#include "engine/render/SpriteLibrary.h"

#include <charconv>
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>
#include <set>
#include <stdexcept>

namespace wobo {

namespace {

constexpr std::string_view kWhiteSpace = " \t\r\n\v\f";

int ParseColumnCount(const std::string& cell) {
    std::string text = LocalizationData::Trim(cell, LocalizationData::trimChars);
    int count = 0;
    // from_chars stops at the first character it cannot use, so the end pointer must reach the end
    // of the text: "2" with quotes round it is trimmed and gives 2, while "2x" stops early and is
    // rejected.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        throw std::runtime_error("the column line's first cell \"" + cell + "\" is not an integer");
    // A negative count has to stop here: -1 cast to size_t and increased by 1 wraps to 0, so the
    // header size check in the constructor would let it through.
    if (count < 0)
        throw std::runtime_error("the column line gives a negative column count " + text);
    return count;
}

} // namespace

std::vector<std::string> LocalizationData::Split(std::string_view line, char by) {
    std::vector<std::string> cells;
    size_t start = 0;
    // Empty cells are kept, so positions stay aligned: "a~~b" gives "a", "", "b". Even an empty
    // line gives one cell, which is why callers may read cell 0 unchecked.
    while (true) {
        size_t at = line.find(by, start);
        cells.emplace_back(line.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos)
            return cells;
        start = at + 1;
    }
}

// Strips only the two ends; the same characters inside the text stay. Text made up wholly of chars
// gives an empty string.
std::string LocalizationData::Trim(std::string_view text, std::string_view chars) {
    size_t first = text.find_first_not_of(chars);
    if (first == std::string_view::npos)
        return {};
    size_t last = text.find_last_not_of(chars);
    return std::string(text.substr(first, last - first + 1));
}

LocalizationData::LocalizationData(const std::vector<std::string>& lines, const std::string& language) {
    if (lines.size() < 2)
        throw std::runtime_error("the table has no column line");

    // Only non-empty cells advance the index, because a language name stands over a block of
    // several columns: "Key~English~~French~" puts English at 1 and French at 2. The first cell
    // needs a label, since that label takes index 0.
    int index = 0;
    for (const std::string& cell : Split(lines[0], separator)) {
        if (cell.empty())
            continue;
        // Platform language names differ only in case from the table's, and are never padded.
        if (std::equal(cell.begin(), cell.end(), language.begin(), language.end(),
                       [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) ==
                                                   std::tolower(static_cast<unsigned char>(b)); })) {
            languageIndex_ = index;
            break;
        }
        ++index;
    }

    std::vector<std::string> header = Split(lines[1], separator);
    int count = ParseColumnCount(header[0]);
    if (header.size() < static_cast<size_t>(count) + 1)
        throw std::runtime_error("the column line names fewer than " + std::to_string(count) + " columns");
    std::vector<std::string> columns;
    // Only the first block of names is read; the other languages' blocks are taken to have the
    // same columns in the same order.
    for (int i = 1; i <= count; ++i) {
        std::string name = Trim(header[i], trimChars);
        if (data.count(name))
            throw std::runtime_error("the column \"" + name + "\" is named twice");
        // Creates the column even if no row fills it, and lets the duplicate test above see the
        // name.
        data[name];
        columns.push_back(std::move(name));
    }

    // Cells counted from 0 here: the key is cell 0, the first language starts at cell 1.
    size_t first = static_cast<size_t>(count) * static_cast<size_t>(std::max(languageIndex_ - 1, 0)) + 1;
    std::set<std::string> seen;
    for (size_t row = 2; row < lines.size(); ++row) {
        std::vector<std::string> cells = Split(lines[row], separator);
        std::string key = Trim(cells[0], kWhiteSpace);
        // Skips blank lines, such as the empty last one that Split gives after a final newline.
        if (key.empty())
            continue;
        // Keys are tracked apart from the maps because a key whose cells are all empty leaves no
        // entry there, and emplace would silently keep the first of two values.
        if (!seen.insert(key).second)
            throw std::runtime_error("the key \"" + key + "\" occurs twice");
        // With two columns and language index 2, first is 2 * 1 + 1 = 3, so cells 3 and 4 are read
        // and the row needs 5. An absent language (-1) gives first = 1, the table's first
        // language.
        if (cells.size() < first + static_cast<size_t>(count))
            throw std::runtime_error("line " + std::to_string(row + 1) + " (\"" + key + "\") has " +
                                     std::to_string(cells.size()) + " cells, " + language + " needs " +
                                     std::to_string(first + count));
        for (int c = 0; c < count; ++c) {
            std::map<std::string, LocalizedValue>& column = data[columns[c]];
            std::string cell = Trim(cells[first + c], trimChars);
            if (!cell.empty())
                column.emplace(key, ValueOf(columns[c], cell));
        }
    }
}

LocalizedValue LocalizationData::ValueOf(const std::string& column, const std::string& cell) {
    if (column == "Font") {
        // The library falls back to a system font for any name; only a packaged font counts here.
        engine::Engine* current = engine::Engine::Current();
        std::optional<std::string> packaged =
            current ? engine::FileSystem::ResolveInside(current->fileSystem().packagedDataPath() + "/fonts", cell)
                    : std::nullopt;
        std::error_code ec;
        // The cell names the font without its extension. The error_code overload makes a failed
        // file query count as "not there" instead of throwing and losing the whole table.
        if (packaged && std::filesystem::is_regular_file(*packaged + ".ttf", ec))
            return LocalizedFont{cell};
        engine::Log::Warning("LocalizationManager: no packaged font \"" + cell + "\"");
        // An empty value is no LocalizedFont, so a lookup passes over it and goes on to the
        // English table.
        return std::monostate{};
    }
    if (column == "Sprite") {
        engine::Engine* current = engine::Engine::Current();
        if (!current)
            return std::monostate{};
        std::optional<std::string> path = engine::FileSystem::ResolveInside(current->textResources().rootPath(), cell);
        if (!path)
            return std::monostate{};
        // A cell may leave the extension out: "flag" loads "flag.png", while "flag.jpg" is kept as
        // written.
        if (!std::filesystem::path(*path).has_extension())
            *path += ".png";
        return current->sprites().LoadFile(*path);
    }
    return cell;
}

} // namespace wobo
