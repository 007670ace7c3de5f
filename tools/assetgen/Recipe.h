#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace assetgen {

struct Rgba {
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;
    uint8_t a = 255;
    bool operator==(const Rgba&) const = default;
};

enum class Shape { Rect, RoundRect, Circle, Ellipse, Triangle, Star, Ring };

// One shape in a picture. Lengths are pixels; (x, y) is the centre, from the top-left corner, y down.
struct ShapeSpec {
    Shape shape = Shape::Rect;
    double x = 0.0;
    double y = 0.0;
    double width = 0.0;
    double height = 0.0;
    Rgba fill;
    std::optional<Rgba> outline;
    double outlineWidth = 0.0;
    double radius = -1.0;    // round rect corners; below 0: a quarter of the shorter side
    int points = 5;          // star
    double innerRatio = 0.5; // star: inner radius over outer radius
    double thickness = -1.0; // ring band; below 0: a quarter of the radius
    double rotation = 0.0;   // degrees, counter-clockwise as seen
    double soft = 0.0;       // pixels inside the edge over which the shape fades in
    bool cut = false;        // clears what is under the shape instead of painting it
};

struct PictureSpec {
    std::string name;
    std::string bundle;
    int width = 64;
    int height = 64;
    std::vector<ShapeSpec> layers; // the base shape first, then the detail layers
};

enum class Wave { Sine, Square, Triangle, Saw, Noise };

struct SoundSpec {
    std::string name;
    std::string bundle;
    Wave wave = Wave::Sine;
    double frequency = 440.0;
    std::optional<double> sweepTo;
    std::vector<double> notes; // when set, played in turn instead of frequency; 0 is a rest
    double duration = 0.2;
    double volume = 0.5;
    double attack = 0.005;
    double decay = 0.05;
    uint32_t seed = 1;
};

struct Recipe {
    std::vector<PictureSpec> pictures;
    std::vector<SoundSpec> sounds;
};

// Reads the recipe text. Nothing, with an error line, when the text is not a JSON object; otherwise every
// bad entry or value is reported on its own line and skipped or replaced by its default.
class SpecReader {
public:
    std::optional<Recipe> Read(const std::string& text, const std::string& fileName);
    int warningCount() const { return warnings_; }

private:
    void Warn(const std::string& where, const std::string& message);
    int warnings_ = 0;
    std::string file_;
};

// Files and folder names: letters, digits, '_', '-' and '.', not starting with '.'.
bool IsSafeName(const std::string& name);

} // namespace assetgen
