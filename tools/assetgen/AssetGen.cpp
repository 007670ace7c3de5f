// wobo_assetgen: makes the game's pictures and sounds at build time, so the repository holds no binary art.
//
//   wobo_assetgen RECIPE.json OUT_DIR
//
// Writes OUT_DIR/<bundle>/<name>.png and OUT_DIR/<bundle>/<name>.wav, and OUT_DIR/index.json listing what it
// wrote. Files whose bytes did not change are left alone, files an earlier run wrote that the recipe no longer
// lists are removed. Same recipe, same bytes: there is no time, randomness or machine state in the output.
// Exit status: 0 done (maybe with warnings), 1 the recipe is unusable or a file could not be written, 2 usage.
//
// The recipe is one JSON object (// and /* */ comments allowed; keys starting with "_" are ignored):
//
//   {
//     "pictures": [ PICTURE, ... ],
//     "sounds":   [ SOUND, ... ]
//   }
//
// PICTURE, a flat shape filling the picture, with optional detail layers drawn over it in order:
//   "name"         required; file name without extension: letters, digits, '_', '-', '.'
//   "bundle"       folder under OUT_DIR; default "core"
//   "size"         pixels, n or [width, height] (or "width" and "height"); default 64; 1..4096
//   "shape"        rect | roundrect | circle | ellipse | triangle | star | ring; default rect
//                  (circle, star and ring use the shorter side; ellipse, rect and triangle fill the box;
//                  triangle points up, star has a point up)
//   "fill"         colour "RRGGBBAA" (or "RRGGBB", optional '#'); default "FFFFFFFF"
//   "outline"      colour of a band along the inside of the edge; default none
//   "outlineWidth" pixels; default 1/32 of the shorter side (at least 1) when there is an outline
//   "radius"       roundrect corner radius in pixels; default a quarter of the shorter side
//   "points"       star points, 3..64; default 5
//   "innerRatio"   star inner over outer radius, 0.05..1; default 0.5
//   "thickness"    ring band width in pixels; default a quarter of the radius
//   "rotation"     degrees counter-clockwise; default 0
//   "layers"       [ LAYER, ... ]: each takes the shape keys above plus "x", "y" (its centre, in pixels from
//                  the top-left corner, y down; default the picture's centre) and "size" / "width" / "height"
//                  (default the picture's size)
//
// SOUND, one tone (or a row of notes), 16-bit mono 44.1 kHz PCM:
//   "name", "bundle"  as for pictures
//   "wave"         sine | square | triangle | saw | noise; default sine (noise: smooth random values that
//                  change "frequency" times a second, so a low frequency rumbles and a high one hisses)
//   "frequency"    Hz, 1..20000; default 440
//   "sweepTo"      Hz at the end, gliding linearly from "frequency"; default none
//   "notes"        [Hz, ...] played in turn, each an equal share of the duration with its own envelope;
//                  0 is a rest; replaces "frequency" and "sweepTo"
//   "duration"     seconds, 0.001..30; default 0.2
//   "volume"       peak, 0..1; default 0.5
//   "attack"       seconds of fade-in at the start (of each note); default 0.005
//   "decay"        seconds of fade-out at the end (of each note); default 0.05
//   "seed"         noise seed; default 1
//
// A value of the wrong type or out of range is reported with its entry and replaced by its default (or
// clamped); an entry without a usable name, or listed twice, is reported and skipped; unknown keys are
// reported. Text that is not a JSON object is an error and nothing is written.
#include "tools/assetgen/PictureMaker.h"
#include "tools/assetgen/Recipe.h"
#include "tools/assetgen/ToneMaker.h"

#include <SDL.h>
#include <SDL_image.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <system_error>
#include <vector>

namespace assetgen {

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

std::optional<std::string> ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class Writer {
public:
    explicit Writer(fs::path root) : root_(std::move(root)) {}

    // Through a temporary file and a rename, and only when the bytes differ, so the build sees no
    // change where there is none and never a half-written file.
    bool Write(const std::string& relative, const std::vector<uint8_t>& bytes) {
        written_.insert(relative);
        fs::path path = root_ / relative;
        std::optional<std::string> old = ReadFile(path);
        if (old && old->size() == bytes.size() &&
            std::equal(bytes.begin(), bytes.end(), old->begin(), [](uint8_t a, char b) { return a == uint8_t(b); })) {
            ++unchanged_;
            return true;
        }
        std::error_code ec;
        fs::create_directories(path.parent_path(), ec);
        fs::path temp = path;
        temp += ".tmp";
        {
            std::ofstream out(temp, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
            if (!out) {
                std::fprintf(stderr, "wobo_assetgen: error: cannot write %s\n", temp.string().c_str());
                return false;
            }
        }
        fs::rename(temp, path, ec);
        if (ec) {
            std::fprintf(stderr, "wobo_assetgen: error: cannot replace %s: %s\n", path.string().c_str(),
                         ec.message().c_str());
            return false;
        }
        ++changed_;
        return true;
    }

    // Files the last run listed that this one did not write.
    void RemoveStale(const Json& oldIndex) {
        for (const char* list : {"pictures", "sounds"}) {
            if (!oldIndex.is_object() || !oldIndex.contains(list) || !oldIndex[list].is_array())
                continue;
            for (const Json& entry : oldIndex[list]) {
                if (!entry.is_object() || !entry.contains("path") || !entry["path"].is_string())
                    continue;
                std::string relative = entry["path"].get<std::string>();
                // Only paths this tool could have written: bundle/name.ext, nothing that climbs out.
                fs::path p(relative);
                if (written_.count(relative) || p.is_absolute() || relative.find("..") != std::string::npos)
                    continue;
                std::error_code ec;
                if (fs::remove(root_ / p, ec))
                    ++removed_;
            }
        }
    }

    int changed() const { return changed_; }
    int unchanged() const { return unchanged_; }
    int removed() const { return removed_; }

private:
    fs::path root_;
    std::set<std::string> written_;
    int changed_ = 0;
    int unchanged_ = 0;
    int removed_ = 0;
};

std::vector<uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

int Run(const std::string& specPath, const std::string& outDir) {
    std::optional<std::string> text = ReadFile(specPath);
    if (!text) {
        std::fprintf(stderr, "wobo_assetgen: error: cannot read %s\n", specPath.c_str());
        return 1;
    }
    SpecReader reader;
    std::optional<Recipe> recipe = reader.Read(*text, specPath);
    if (!recipe)
        return 1;

    Writer writer(outDir);
    Json index = {{"pictures", Json::array()}, {"sounds", Json::array()}};
    bool ok = true;
    for (const PictureSpec& p : recipe->pictures) {
        std::string relative = p.bundle + "/" + p.name + ".png";
        std::string error;
        std::optional<std::vector<uint8_t>> png =
            PictureMaker::EncodePng(PictureMaker::Render(p), p.width, p.height, error);
        if (!png) {
            std::fprintf(stderr, "wobo_assetgen: error: %s: PNG encoding failed: %s\n", relative.c_str(),
                         error.c_str());
            ok = false;
            continue;
        }
        ok = writer.Write(relative, *png) && ok;
        index["pictures"].push_back(
            {{"bundle", p.bundle}, {"name", p.name}, {"path", relative}, {"width", p.width}, {"height", p.height}});
    }
    for (const SoundSpec& s : recipe->sounds) {
        std::string relative = s.bundle + "/" + s.name + ".wav";
        std::vector<int16_t> samples = ToneMaker::Render(s);
        ok = writer.Write(relative, ToneMaker::EncodeWav(samples)) && ok;
        index["sounds"].push_back({{"bundle", s.bundle},
                                   {"name", s.name},
                                   {"path", relative},
                                   {"samples", samples.size()},
                                   {"duration", static_cast<double>(samples.size()) / ToneMaker::kRate}});
    }

    fs::path indexPath = fs::path(outDir) / "index.json";
    if (std::optional<std::string> old = ReadFile(indexPath))
        writer.RemoveStale(Json::parse(*old, nullptr, false));
    std::printf("wobo_assetgen: %zu pictures, %zu sounds in %s (%d written, %d unchanged, %d removed, %d warnings)\n",
                recipe->pictures.size(), recipe->sounds.size(), outDir.c_str(), writer.changed(), writer.unchanged(),
                writer.removed(), reader.warningCount());
    // Always rewritten: its time stamp is the build's record that this run happened.
    std::error_code ec;
    fs::remove(indexPath, ec);
    ok = writer.Write("index.json", Bytes(index.dump(2) + "\n")) && ok;
    return ok ? 0 : 1;
}

} // namespace

} // namespace assetgen

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: wobo_assetgen RECIPE.json OUT_DIR\n");
        return 2;
    }
    IMG_Init(IMG_INIT_PNG);
    int status = assetgen::Run(argv[1], argv[2]);
    IMG_Quit();
    SDL_Quit();
    return status;
}
