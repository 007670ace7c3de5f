#pragma once

#include "tools/assetgen/Recipe.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace assetgen {

// One picture of the clip-art list: a file of the clip-art folder that takes the place of the drawn
// picture of the same bundle and name, trimmed to what it shows and fitted into that picture's box.
struct ClipSpec {
    std::string name;
    std::string bundle = "core";
    std::string file;                       // relative to the clip-art folder
    std::optional<std::array<int, 4>> crop; // x, y, width, height in the file's pixels, from the top left
    bool alignBottom = true;                // standing things sit on the box's bottom edge; else centred
    bool stretch = false;                   // fills the box, its shape given up; else its shape is kept
    double margin = 0.0;                    // share of the box kept clear on each side
    bool flipX = false;
    double brightness = 1.0; // multiplies the colours
};

struct ClipList {
    std::vector<ClipSpec> pictures;
};

// Reads the list; the same tolerance as the recipe: bad entries are reported and skipped.
std::optional<ClipList> ReadClipList(const std::string& text, const std::string& fileName, int& warnings);

// The clip art made to fill a width x height box as straight RGBA rows; nothing, with the reason, when the
// file cannot be read or shows nothing.
std::optional<std::vector<uint8_t>> MakeClip(const ClipSpec& clip, const std::string& path, int width, int height,
                                             std::string& error);

} // namespace assetgen
