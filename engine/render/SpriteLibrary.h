#pragma once

#include "engine/object/AssetRef.h"
#include "engine/render/Sprite.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

class AssetBundles;
class FileSystem;

// Sprites by asset GUID, read once each from the bundles: an image (*.png, or *.jpg) with an
// optional settings file beside it, <name>.sprite.json:
//   {"pivot": [x, y], "pixelsPerUnit": 256, "rect": [x, y, w, h], "border": [l, b, r, t]}
// rect and border in pixels, rect from the image's bottom-left corner, pivot normalised in rect.
// A GUID no bundle names or an unreadable image is logged once and gives nullptr from then on; a
// bad settings file or member is logged and its default used.
// One per engine; the last one made is Current().
class SpriteLibrary {
public:
    SpriteLibrary(AssetBundles& bundles, FileSystem& fileSystem);
    ~SpriteLibrary();
    SpriteLibrary(const SpriteLibrary&) = delete;
    SpriteLibrary& operator=(const SpriteLibrary&) = delete;

    static SpriteLibrary* Current();

    std::shared_ptr<Sprite> Get(std::string_view guid);
    // An image file outside the bundles (its settings file beside it counts too); cached by path.
    std::shared_ptr<Sprite> LoadFile(const std::string& imagePath);
    // Forgets every sprite read, so the next Get reads the files again.
    void Clear();
    int cachedCount() const { return static_cast<int>(byGuid_.size() + byPath_.size()); }

    // A 4x4 magenta square, for showing what is missing where nullptr will not do.
    static std::shared_ptr<Sprite> Placeholder();

private:
    std::shared_ptr<Sprite> Read(const std::string& imagePath, const std::string& label);

    AssetBundles& bundles_;
    FileSystem& fileSystem_;
    std::unordered_map<std::string, std::shared_ptr<Sprite>> byGuid_; // null: failed, already logged
    std::unordered_map<std::string, std::shared_ptr<Sprite>> byPath_;
    SpriteLibrary* previous_ = nullptr;
};

// The sprite an asset field names, through the current library; nullptr for an empty field, and
// nullptr (logged once) when there is no library or the sprite cannot be had.
std::shared_ptr<Sprite> ResolveSprite(const AssetRef& ref);

} // namespace engine
