/*
 * Turns hand-edited JSON text into checked lists of pictures and sounds. Text that does not parse,
 * or whose root is not an object, ends the read with an error; problems below that level cost one
 * counted warning each and a default, a clamped value or a skipped entry. An entry first has its
 * name, bundle and uniqueness checked, and then a Fields object wraps its node and hands out typed
 * values. A shape's size has to be known before its other values are read, because their limits
 * and defaults come from it.
 */
#include "tools/assetgen/Recipe.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <functional>
#include <set>

namespace assetgen {

namespace {

using Json = nlohmann::ordered_json;

// These sets only decide which keys are reported as unknown. A key newly read below must be added
// here too, or it works but still draws a warning.
const std::set<std::string> kTopKeys = {"pictures", "sounds"};
const std::set<std::string> kShapeKeys = {"shape",      "fill",      "outline",  "outlineWidth", "radius", "points",
                                          "innerRatio", "thickness", "rotation", "soft",         "cut"};
// For detail layers only. A picture's own base shape is centred and fills the picture, so x and y
// on a picture are reported as unknown.
const std::set<std::string> kPlaceKeys = {"x", "y", "size", "width", "height"};
const std::set<std::string> kPictureKeys = {"name", "bundle", "size", "width", "height", "layers"};
const std::set<std::string> kSoundKeys = {"name",     "bundle", "wave",   "frequency", "sweepTo", "notes",
                                          "duration", "volume", "attack", "decay",     "seed"};

// Takes six or eight hex digits with or without a leading '#'; six mean opaque. "#FF8000" gives
// 255, 128, 0 and alpha 255.
std::optional<Rgba> ParseColour(const std::string& text) {
    std::string hex = !text.empty() && text[0] == '#' ? text.substr(1) : text;
    if (hex.size() != 6 && hex.size() != 8)
        return std::nullopt;
    // std::stoi throws when it finds no digits and accepts signs and spaces, so each character is
    // checked first. The unsigned char matters: isxdigit is undefined for negative values.
    if (!std::all_of(hex.begin(), hex.end(), [](unsigned char c) { return std::isxdigit(c); }))
        return std::nullopt;
    auto byte = [&](size_t i) { return static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)); };
    return Rgba{byte(0), byte(2), byte(4), hex.size() == 8 ? byte(6) : uint8_t{255}};
}

std::string Quoted(const std::string& s) {
    return "\"" + s + "\"";
}

} // namespace

bool IsSafeName(const std::string& name) {
    // Without slashes and without a leading dot, a name can be neither a path nor "." or "..", so
    // it stays one plain entry in its folder.
    if (name.empty() || name.size() > 100 || name[0] == '.')
        return false;
    return std::all_of(name.begin(), name.end(),
                       [](unsigned char c) { return std::isalnum(c) || c == '_' || c == '-' || c == '.'; });
}

void SpecReader::Warn(const std::string& where, const std::string& message) {
    // The count is not reset by Read, so a reader used for several texts gives their total.
    ++warnings_;
    std::fprintf(stderr, "wobo_assetgen: warning: %s: %s: %s\n", file_.c_str(), where.c_str(), message.c_str());
}

namespace {

// Member readers that report a bad value and fall back, so one typo never costs the whole file.
class Fields {
public:
    // Keeps a reference to the node, so the JSON it belongs to must outlive this object. The node
    // may be something other than an object as long as only Warn and where are used.
    Fields(const Json& node, std::string where, std::function<void(const std::string&, const std::string&)> warn)
        : node_(node), where_(std::move(where)), warn_(std::move(warn)) {}

    const std::string& where() const { return where_; }
    bool Has(const char* key) const { return node_.contains(key); }
    const Json& node() const { return node_; }
    void Warn(const std::string& message) const { warn_(where_, message); }

    // A missing key gives the fallback silently, a value of the wrong type gives it with a
    // warning, and a number out of range is moved to the nearer limit: points of 100 becomes 64.
    // The fallback itself is not checked against the limits, so callers must pass a fitting one.
    // Numbers written as strings are refused.
    double Number(const char* key, double fallback, double lo, double hi) const {
        if (!node_.contains(key))
            return fallback;
        // The const operator[] of the JSON library must not be used with a missing key, hence the
        // contains check before it here and in the other readers.
        const Json& v = node_[key];
        if (!v.is_number() || !std::isfinite(v.get<double>())) {
            Warn(std::string(key) + " is not a number; using " + Text(fallback));
            return fallback;
        }
        double d = v.get<double>();
        if (d < lo || d > hi) {
            double clamped = std::clamp(d, lo, hi);
            Warn(std::string(key) + " " + Text(d) + " is out of range [" + Text(lo) + ", " + Text(hi) + "]; using " +
                 Text(clamped));
            return clamped;
        }
        return d;
    }

    std::optional<std::string> String(const char* key) const {
        if (!node_.contains(key))
            return std::nullopt;
        if (!node_[key].is_string()) {
            Warn(std::string(key) + " is not a string; ignoring it");
            return std::nullopt;
        }
        return node_[key].get<std::string>();
    }

    // Empty both for a missing key and for a bad colour. What that means is up to the caller:
    // ReadShape keeps the default fill but draws no outline.
    std::optional<Rgba> Colour(const char* key) const {
        std::optional<std::string> text = String(key);
        if (!text)
            return std::nullopt;
        std::optional<Rgba> c = ParseColour(*text);
        if (!c)
            Warn(std::string(key) + " " + Quoted(*text) + " is not a colour (RRGGBBAA); using the default");
        return c;
    }

    // "size": n or [w, h], else "width" and "height".
    void Size(double& width, double& height, double hi) const {
        // Width and height hold the defaults on entry. When "size" is present it decides alone:
        // even a bad one keeps those defaults and does not fall back to the "width" and "height"
        // keys.
        if (node_.contains("size")) {
            const Json& s = node_["size"];
            if (s.is_number() && s.get<double>() >= 1 && s.get<double>() <= hi) {
                width = height = s.get<double>();
                return;
            }
            // Both numbers must be within 1 to hi, or neither is used. Unlike "width" and
            // "height", a size out of range is not clamped.
            if (s.is_array() && s.size() == 2 && s[0].is_number() && s[1].is_number() && s[0].get<double>() >= 1 &&
                s[1].get<double>() >= 1 && s[0].get<double>() <= hi && s[1].get<double>() <= hi) {
                width = s[0].get<double>();
                height = s[1].get<double>();
                return;
            }
            Warn("size is not a number or [width, height] from 1 to " + Text(hi) + "; using " + Text(width) + " x " +
                 Text(height));
            return;
        }
        width = Number("width", width, 1, hi);
        height = Number("height", height, 1, hi);
    }

    // Takes several sets because a picture mixes its own keys with those of a shape, and a layer
    // mixes placing keys with them.
    void UnknownKeys(const std::vector<const std::set<std::string>*>& known) const {
        for (const auto& [key, value] : node_.items()) {
            if (key.empty() || key[0] == '_')
                continue; // "_comment" and the like
            // clang 14 cannot capture a structured binding.
            const std::string& name = key;
            bool found = std::any_of(known.begin(), known.end(), [&](const auto* set) { return set->count(name); });
            if (!found)
                Warn("unknown key " + Quoted(key) + " ignored");
        }
    }

    // For messages only. %g shows six significant digits, so a large number such as a seed may
    // look rounded in a warning while the value used is exact.
    static std::string Text(double d) {
        char text[32];
        std::snprintf(text, sizeof text, "%g", d);
        return text;
    }

private:
    const Json& node_;
    std::string where_;
    std::function<void(const std::string&, const std::string&)> warn_;
};

// Matching is case-sensitive. "square" is just another word for rect and does not make the sides
// equal. A new shape also needs its name in the warning of ReadShape and a case in
// Sampler::Distance.
std::optional<Shape> ShapeNamed(const std::string& name) {
    if (name == "rect" || name == "square")
        return Shape::Rect;
    if (name == "roundrect" || name == "roundedRect" || name == "rounded_rect")
        return Shape::RoundRect;
    if (name == "circle")
        return Shape::Circle;
    if (name == "ellipse")
        return Shape::Ellipse;
    if (name == "triangle")
        return Shape::Triangle;
    if (name == "star")
        return Shape::Star;
    if (name == "ring")
        return Shape::Ring;
    return std::nullopt;
}

std::optional<Wave> WaveNamed(const std::string& name) {
    if (name == "sine")
        return Wave::Sine;
    if (name == "square")
        return Wave::Square;
    if (name == "triangle")
        return Wave::Triangle;
    if (name == "saw")
        return Wave::Saw;
    if (name == "noise")
        return Wave::Noise;
    return std::nullopt;
}

// The caller must have set the width and height of s, since most limits below are shares of the
// shorter side.
void ReadShape(const Fields& f, ShapeSpec& s) {
    if (std::optional<std::string> name = f.String("shape")) {
        if (std::optional<Shape> shape = ShapeNamed(*name))
            s.shape = *shape;
        else
            f.Warn("shape " + Quoted(*name) +
                   " is not one of rect, roundrect, circle, ellipse, triangle, star, ring; using rect");
    }
    if (std::optional<Rgba> c = f.Colour("fill"))
        s.fill = *c;
    // Assigned even when empty, unlike the fill, because an empty outline means that none is
    // drawn.
    s.outline = f.Colour("outline");
    double shorter = std::min(s.width, s.height);
    // The default is a 32nd of the shorter side but at least one pixel: 2 for 64 pixels, and 1 for
    // 20, where the share rounds to 1.
    s.outlineWidth = f.Number("outlineWidth", s.outline ? std::max(1.0, std::round(shorter / 32)) : 0.0, 0, shorter);
    if (f.Has("outlineWidth") && !s.outline)
        f.Warn("outlineWidth without an outline colour draws nothing");
    // Below zero means "derive it from the size", which Sampler does later. An explicit radius
    // stops at half the shorter side, so 40 on a 64 pixel shape becomes 32.
    s.radius = f.Number("radius", -1.0, -1.0, shorter / 2);
    // The cast drops any fraction, so 5.7 gives five points. At least three are needed for a star
    // with an area.
    s.points = static_cast<int>(f.Number("points", 5, 3, 64));
    s.innerRatio = f.Number("innerRatio", 0.5, 0.05, 1.0);
    s.thickness = f.Number("thickness", -1.0, -1.0, shorter / 2);
    s.rotation = f.Number("rotation", 0.0, -3600, 3600);
    s.soft = f.Number("soft", 0.0, 0.0, shorter / 2);
    if (f.Has("cut")) {
        if (f.node()["cut"].is_boolean())
            s.cut = f.node()["cut"].get<bool>();
        else
            f.Warn("cut is not true or false; painting the shape");
    }
}

// Empty when there is no usable name, which IsSafeName then refuses, so a missing and a malformed
// name get the same warning.
std::string EntryName(const Json& entry) {
    return entry.is_object() && entry.contains("name") && entry["name"].is_string() ? entry["name"].get<std::string>()
                                                                                    : std::string();
}

} // namespace

std::optional<Recipe> SpecReader::Read(const std::string& text, const std::string& fileName) {
    // Set before anything can warn, as Warn prints it.
    file_ = fileName;
    auto warn = [this](const std::string& where, const std::string& message) { Warn(where, message); };
    // Has to live until the end of Read: the Fields objects and the pointers returned by list all
    // refer into it.
    Json root;
    try {
        root = Json::parse(text, nullptr, true, true); // comments allowed: it is edited by hand
    } catch (const Json::parse_error& e) {
        std::fprintf(stderr, "wobo_assetgen: error: %s: not valid JSON (%s)\n", fileName.c_str(), e.what());
        return std::nullopt;
    }
    if (!root.is_object()) {
        std::fprintf(stderr, "wobo_assetgen: error: %s: not a JSON object\n", fileName.c_str());
        return std::nullopt;
    }
    Fields top(root, "top level", warn);
    top.UnknownKeys({&kTopKeys});

    Recipe recipe;
    std::set<std::string> seen;
    // Gives nothing both for an absent list, which is fine and silent, and for a value that is no
    // array, which is reported. Asking contains first also matters because operator[] on this
    // non-const root would add the missing key.
    auto list = [&](const char* key) -> const Json* {
        if (!root.contains(key))
            return nullptr;
        if (!root[key].is_array()) {
            Warn(key, "not an array; ignoring it");
            return nullptr;
        }
        return &root[key];
    };
    // Names and bundles go into file paths, so they are checked before anything else.
    auto identity = [&](const Json& entry, const std::string& where, const char* extension, std::string& name,
                        std::string& bundle) {
        if (!entry.is_object()) {
            Warn(where, "not an object; skipped");
            return false;
        }
        name = EntryName(entry);
        if (!IsSafeName(name)) {
            Warn(where, "needs a \"name\" of letters, digits, '_', '-' or '.'; skipped");
            return false;
        }
        // A bad bundle does not lose the entry, it moves it to "core", where it can still clash
        // with one of the same name.
        bundle = "core";
        if (entry.contains("bundle")) {
            if (entry["bundle"].is_string() && IsSafeName(entry["bundle"].get<std::string>()))
                bundle = entry["bundle"].get<std::string>();
            else
                Warn(where, "bundle is not a folder name; using \"core\"");
        }
        // The first entry of a name wins. The extension is part of the key, so core/ding.png and
        // core/ding.wav can stand side by side, while the same name in two bundles is also no
        // clash.
        if (!seen.insert(bundle + "/" + name + extension).second) {
            Warn(where, bundle + "/" + name + extension + " is already listed; skipped");
            return false;
        }
        return true;
    };

    if (const Json* pictures = list("pictures")) {
        for (size_t i = 0; i < pictures->size(); ++i) {
            const Json& entry = (*pictures)[i];
            std::string where = "pictures[" + std::to_string(i) + "]";
            PictureSpec p;
            if (!identity(entry, where, ".png", p.name, p.bundle))
                continue;
            Fields f(entry, where + " " + Quoted(p.name), warn);
            f.UnknownKeys({&kPictureKeys, &kShapeKeys});
            double w = 64, h = 64;
            f.Size(w, h, 4096);
            // The canvas needs whole pixels, so 64.5 becomes 65. The base shape below takes the
            // rounded size and therefore fills the canvas exactly.
            p.width = static_cast<int>(std::lround(w));
            p.height = static_cast<int>(std::lround(h));
            ShapeSpec base;
            base.x = p.width / 2.0;
            base.y = p.height / 2.0;
            base.width = p.width;
            base.height = p.height;
            ReadShape(f, base);
            // The base shape is always painted first. To see only the detail layers, give it a
            // fill with alpha 0, such as "00000000", and no outline.
            p.layers.push_back(base);
            if (entry.contains("layers") && !entry["layers"].is_array())
                f.Warn("layers is not an array; ignoring it");
            // A copy that lives through the loop, so the references held by lf stay valid. When
            // there are no usable layers it is an empty array and the loop does nothing.
            const Json layers =
                entry.contains("layers") && entry["layers"].is_array() ? entry["layers"] : Json::array();
            for (size_t k = 0; k < layers.size(); ++k) {
                Fields lf(layers[k], f.where() + " layers[" + std::to_string(k) + "]", warn);
                // Checked before any key is read; until then lf serves only to word the warning.
                if (!layers[k].is_object()) {
                    lf.Warn("not an object; skipped");
                    continue;
                }
                lf.UnknownKeys({&kPlaceKeys, &kShapeKeys});
                ShapeSpec layer;
                // A layer without a size covers the whole picture. Its size and place are not
                // rounded, so layers may sit on fractions of a pixel.
                layer.width = p.width;
                layer.height = p.height;
                lf.Size(layer.width, layer.height, 4096);
                // The centre may lie outside the picture; Sampler::Bounds clips what falls off. In
                // a 64 pixel picture, size 16 at x 48 covers 40 to 56.
                layer.x = lf.Number("x", p.width / 2.0, -4096, 8192);
                layer.y = lf.Number("y", p.height / 2.0, -4096, 8192);
                ReadShape(lf, layer);
                p.layers.push_back(layer);
            }
            recipe.pictures.push_back(std::move(p));
        }
    }

    if (const Json* sounds = list("sounds")) {
        for (size_t i = 0; i < sounds->size(); ++i) {
            const Json& entry = (*sounds)[i];
            std::string where = "sounds[" + std::to_string(i) + "]";
            SoundSpec s;
            if (!identity(entry, where, ".wav", s.name, s.bundle))
                continue;
            Fields f(entry, where + " " + Quoted(s.name), warn);
            f.UnknownKeys({&kSoundKeys});
            if (std::optional<std::string> wave = f.String("wave")) {
                if (std::optional<Wave> w = WaveNamed(*wave))
                    s.wave = *w;
                else
                    f.Warn("wave " + Quoted(*wave) + " is not one of sine, square, triangle, saw, noise; using sine");
            }
            s.frequency = f.Number("frequency", 440.0, 1.0, 20000.0);
            // Read only when present, so that an absent key leaves sweepTo empty. It comes after
            // frequency because a bad value falls back to that, which makes a sweep that stays on
            // one pitch.
            if (f.Has("sweepTo"))
                s.sweepTo = f.Number("sweepTo", s.frequency, 1.0, 20000.0);
            if (f.Has("notes")) {
                const Json& notes = entry["notes"];
                // All or nothing: a single bad note drops the whole list, since leaving out one
                // note would shift the rest of the tune. An empty list is refused as well.
                bool ok =
                    notes.is_array() && !notes.empty() && std::all_of(notes.begin(), notes.end(), [](const Json& n) {
                        return n.is_number() && n.get<double>() >= 0 && n.get<double>() <= 20000;
                    });
                if (ok) {
                    for (const Json& n : notes)
                        s.notes.push_back(n.get<double>());
                } else {
                    f.Warn("notes is not a list of frequencies from 0 (a rest) to 20000; playing the one frequency");
                }
                if (ok && s.sweepTo)
                    f.Warn("sweepTo does not apply to notes; ignoring it");
            }
            s.duration = f.Number("duration", 0.2, 0.001, 30.0);
            s.volume = f.Number("volume", 0.5, 0.0, 1.0);
            s.attack = f.Number("attack", 0.005, 0.0, 30.0);
            s.decay = f.Number("decay", 0.05, 0.0, 30.0);
            // A double holds every whole number up to 4294967295 exactly, and the limits keep the
            // cast within uint32_t. A fraction is dropped.
            s.seed = static_cast<uint32_t>(f.Number("seed", 1, 0, 4294967295.0));
            recipe.sounds.push_back(std::move(s));
        }
    }
    return recipe;
}

} // namespace assetgen
