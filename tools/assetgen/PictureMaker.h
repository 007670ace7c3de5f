#pragma once

#include "tools/assetgen/Recipe.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace assetgen {

// Flat shapes with smooth edges, drawn into straight (not premultiplied) RGBA rows, top row first.
class PictureMaker {
public:
    static std::vector<uint8_t> Render(const PictureSpec& picture);
    // PNG file bytes; nothing, with the reason in error, when SDL_image cannot encode.
    static std::optional<std::vector<uint8_t>> EncodePng(const std::vector<uint8_t>& rgba, int width, int height,
                                                         std::string& error);
};

} // namespace assetgen
