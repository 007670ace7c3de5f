/*
 * Turns asset GUIDs and image paths into shared sprites, keeping a separate cache for each kind of
 * key. A cache miss goes to Read, which decodes the image, builds a sprite covering all of it, and
 * then lets ApplySettings overwrite single fields from the settings file. Failed reads are cached
 * as null too. Constructing a library makes it current, and ResolveSprite is the route by which
 * components reach it without holding a reference.
 */
#include "engine/render/SpriteLibrary.h"

#include "engine/base/Log.h"
#include "engine/base/Statics.h"
#include "engine/data/AssetBundles.h"
#include "engine/data/FileSystem.h"
#include "engine/data/JsonHelpers.h"

#include <algorithm>
#include <cctype>

namespace engine {

namespace {

SpriteLibrary* gCurrent = nullptr;
bool gNoLibraryLogged = false;

std::string LowerCase(std::string_view text) {
    std::string out(text);
    // The cast to unsigned char is needed because std::tolower is undefined for negative values,
    // which a plain char may hold.
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string SettingsPathFor(const std::string& imagePath) {
    size_t slash = imagePath.rfind('/');
    size_t dot = imagePath.rfind('.');
    // A dot before the last slash belongs to a folder, not to an extension: "ui/hero.png" gives
    // "ui/hero.sprite.json", but "v1.2/hero" gives "v1.2/hero.sprite.json".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return imagePath + ".sprite.json";
    return imagePath.substr(0, dot) + ".sprite.json";
}

// Accepts an array of exactly n numbers. On failure out may already be partly overwritten, so
// callers use it only after true.
bool ReadNumbers(const Json& node, float* out, size_t n) {
    if (!node.is_array() || node.size() != n)
        return false;
    for (size_t i = 0; i < n; ++i) {
        std::optional<float> v = FloatFromJson(node[i]);
        if (!v)
            return false;
        out[i] = *v;
    }
    return true;
}

// Settings members one by one: a bad one is reported and left at its default, the rest still apply.
void ApplySettings(Sprite& sprite, const Json& root, const std::string& path) {
    auto bad = [&path](const char* key, const char* expected) {
        Log::Warning("Sprite settings " + path + ": \"" + key + "\" is not " + expected + "; using the default");
    };
    // Checked first because the member lookups below expect an object.
    if (!root.is_object()) {
        Log::Warning("Sprite settings " + path + " is not a JSON object; using the defaults");
        return;
    }
    float v[4];
    if (const Json* pivot = FindMember(root, "pivot")) {
        if (ReadNumbers(*pivot, v, 2))
            sprite.pivot = {v[0], v[1]};
        else
            bad("pivot", "[x, y]");
    }
    if (const Json* ppu = FindMember(root, "pixelsPerUnit")) {
        std::optional<float> value = FloatFromJson(*ppu);
        if (value && *value > 0.0f)
            sprite.pixelsPerUnit = *value;
        else
            bad("pixelsPerUnit", "a positive number");
    }
    // The texture must already be set here, as its size limits the rect.
    float texW = static_cast<float>(sprite.texture->width());
    float texH = static_cast<float>(sprite.texture->height());
    if (const Json* rect = FindMember(root, "rect")) {
        if (ReadNumbers(*rect, v, 4) && v[2] > 0.0f && v[3] > 0.0f) {
            // The corner is clamped first, then the size is cut to the room left. In a 100x50
            // image, [80, 10, 40, 20] becomes [80, 10, 20, 20] and is warned about because the
            // width changed.
            Rect r{std::clamp(v[0], 0.0f, texW), std::clamp(v[1], 0.0f, texH), v[2], v[3]};
            r.width = std::min(r.width, texW - r.x);
            r.height = std::min(r.height, texH - r.y);
            if (r.width <= 0.0f || r.height <= 0.0f || r.x != v[0] || r.y != v[1] || r.width != v[2] ||
                r.height != v[3])
                Log::Warning("Sprite settings " + path + ": \"rect\" reaches outside the " +
                             std::to_string(sprite.texture->width()) + "x" + std::to_string(sprite.texture->height()) +
                             " image; clipped to it");
            // A rect wholly outside is clipped to no area, for example x = 100 in an image 100
            // wide; the sprite then keeps the full image rect given by Create.
            if (r.width > 0.0f && r.height > 0.0f)
                sprite.rect = r;
        } else {
            bad("rect", "[x, y, w, h] with a positive size");
        }
    }
    if (const Json* border = FindMember(root, "border")) {
        // Only the sign is checked here; borders larger than the rect are accepted and get limited
        // when the sprite is sliced.
        if (ReadNumbers(*border, v, 4) && std::all_of(v, v + 4, [](float f) { return f >= 0.0f; }))
            sprite.border = {v[0], v[1], v[2], v[3]};
        else
            bad("border", "[left, bottom, right, top] of non-negative pixels");
    }
}

} // namespace

SpriteLibrary::SpriteLibrary(AssetBundles& bundles, FileSystem& fileSystem)
    : bundles_(bundles), fileSystem_(fileSystem), previous_(gCurrent) {
    gCurrent = this;
}

SpriteLibrary::~SpriteLibrary() {
    // A library that is no longer current leaves gCurrent alone, so destroying an older one does
    // not unseat a newer one.
    if (gCurrent == this)
        gCurrent = previous_;
}

SpriteLibrary* SpriteLibrary::Current() {
    return gCurrent;
}

void SpriteLibrary::Clear() {
    // Only the library's own references are dropped; sprites still held elsewhere live on, and a
    // later read makes a separate object. Remembered failures go too, so missing files are tried
    // again.
    byGuid_.clear();
    byPath_.clear();
}

std::shared_ptr<Sprite> SpriteLibrary::Get(std::string_view guid) {
    // Lower case makes GUIDs that differ only in letter case share one cache entry, and the
    // sprite's guid field takes this form as well.
    std::string key = LowerCase(guid);
    if (auto it = byGuid_.find(key); it != byGuid_.end())
        return it->second;
    std::shared_ptr<Sprite> sprite;
    if (const AssetBundles::Asset* asset = bundles_.Find(key)) {
        sprite = Read(asset->path, "sprite " + key);
        if (sprite)
            sprite->guid = key;
    } else {
        Log::Error("Missing sprite: no loaded bundle names the GUID " + key);
    }
    // Stored even when null, so a failure is neither read nor logged a second time.
    byGuid_[key] = sprite;
    return sprite;
}

// The path is used as the key exactly as given. The sprite's guid stays empty, since no asset
// names it.
std::shared_ptr<Sprite> SpriteLibrary::LoadFile(const std::string& imagePath) {
    if (auto it = byPath_.find(imagePath); it != byPath_.end())
        return it->second;
    std::shared_ptr<Sprite> sprite = Read(imagePath, "sprite file");
    byPath_[imagePath] = sprite;
    return sprite;
}

// Gives nullptr only when the image itself cannot be read or decoded; trouble with the settings
// still yields a usable sprite. Caching is left to the callers.
std::shared_ptr<Sprite> SpriteLibrary::Read(const std::string& imagePath, const std::string& label) {
    std::string error;
    std::optional<std::vector<uint8_t>> bytes = fileSystem_.ReadBytes(imagePath, &error);
    if (!bytes) {
        Log::Error("Missing " + label + ": cannot read " + imagePath + " (" + error + ")");
        return nullptr;
    }
    std::optional<Image> image = Image::Decode(*bytes, &error);
    if (!image) {
        Log::Error("Unusable " + label + ": " + imagePath + " is " + error);
        return nullptr;
    }
    size_t slash = imagePath.rfind('/');
    // Takes the file name without folder or last extension: "art/hero.idle.png" gives "hero.idle".
    std::string name = imagePath.substr(slash == std::string::npos ? 0 : slash + 1);
    name = name.substr(0, name.rfind('.'));
    std::shared_ptr<Sprite> sprite = Sprite::Create(Texture::Create(std::move(*image), name));
    sprite->name = name;

    std::string settingsPath = SettingsPathFor(imagePath);
    if (!fileSystem_.Exists(settingsPath))
        return sprite;
    std::optional<std::string> text = fileSystem_.ReadText(settingsPath, &error);
    // Parsing is skipped when the read failed, so error still holds the reason from whichever step
    // went wrong.
    std::optional<Json> root = text ? ParseJson(*text, &error) : std::nullopt;
    if (!root) {
        Log::Warning("Sprite settings " + settingsPath + " cannot be read (" + error + "); using the defaults");
        return sprite;
    }
    ApplySettings(*sprite, *root, settingsPath);
    return sprite;
}

std::shared_ptr<Sprite> SpriteLibrary::Placeholder() {
    // Four pixels at 4 pixels per unit make the square exactly one unit wide.
    static std::shared_ptr<Sprite> placeholder =
        Sprite::Create(Texture::Solid(4, 4, Color(1, 0, 1, 1), "placeholder"), {}, {0.5f, 0.5f}, 4.0f);
    return placeholder;
}

std::shared_ptr<Sprite> ResolveSprite(const AssetRef& ref) {
    if (ref.empty())
        return nullptr;
    if (SpriteLibrary* library = SpriteLibrary::Current())
        return library->Get(ref.guid);
    if (!gNoLibraryLogged) {
        gNoLibraryLogged = true;
        // Registered when the flag is first set, so that a statics reset lets the message appear
        // again.
        Statics::Register(&gNoLibraryLogged, [] { gNoLibraryLogged = false; });
        Log::Error("Missing sprite " + ref.guid + ": there is no sprite library to read it from");
    }
    return nullptr;
}

} // namespace engine
