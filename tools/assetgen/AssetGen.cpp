// wobo_assetgen: makes the game's pictures and sounds at build time, so the repository holds no binary art.
//
//   wobo_assetgen RECIPE.json OUT_DIR [--cliparts LIST.json] [--clipart-root DIR]
//
// Writes OUT_DIR/<bundle>/<name>.png and OUT_DIR/<bundle>/<name>.wav, and OUT_DIR/index.json listing what it
// wrote. With a clip-art list, a picture the list names is made from that file of the clip-art folder
// (default /usr/share/openclipart/png) instead of its shapes; when the folder or the file is not there, or
// cannot be read, the shapes are drawn as usual and a warning says so, so the build never needs the clip art. Files
// whose bytes did not change are left alone, files an earlier run wrote that the recipe no longer lists are removed.
// Same recipe, same bytes: there is no time, randomness or machine state in the output. Exit status: 0 done (maybe with
// warnings), 1 the recipe is unusable or a file could not be written, 2 usage.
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
//   "soft"         pixels inside the edge over which the shape fades in (soft shadows, glows); default 0
//   "cut"          true: the shape clears what is under it (holes, cut-outs); default false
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
// CLIP (the clip-art list is { "pictures": [ CLIP, ... ] }), one file taking a drawn picture's place:
//   "name", "bundle"  the recipe picture it replaces; its size is the box the clip art is fitted into
//   "file"         path below the clip-art folder
//   "crop"         [x, y, width, height] in the file's pixels from its top left; default the whole file
//   "align"        bottom | centre: where in the box the trimmed picture sits; default bottom
//   "fit"          contain | stretch: keep the picture's shape, or fill the box; default contain
//   "margin"       share of the box kept clear on each side, 0..0.45; default 0
//   "flipX"        mirrored left to right; default false
//   "brightness"   multiplies the colours, 0..2; default 1
//   "why"          a note for the reviewer: what it shows and why it was chosen
// The file is trimmed to its pixels that are not clear, then scaled to fit the box.
//
// A value of the wrong type or out of range is reported with its entry and replaced by its default (or
// clamped); an entry without a usable name, or listed twice, is reported and skipped; unknown keys are
// reported. Text that is not a JSON object is an error and nothing is written.
#include "tools/assetgen/ClipArt.h"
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
#include <map>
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

struct Options {
    std::string recipe;
    std::string outDir;
    std::string clipList;
    std::string clipRoot = "/usr/share/openclipart/png";
};

int Run(const Options& options) {
    const std::string& specPath = options.recipe;
    const std::string& outDir = options.outDir;
    std::optional<std::string> text = ReadFile(specPath);
    if (!text) {
        std::fprintf(stderr, "wobo_assetgen: error: cannot read %s\n", specPath.c_str());
        return 1;
    }
    SpecReader reader;
    std::optional<Recipe> recipe = reader.Read(*text, specPath);
    if (!recipe)
        return 1;

    // Clip art by bundle/name, with the folder checked once so a missing package is one warning.
    std::map<std::string, ClipSpec> clips;
    int clipWarnings = 0;
    if (!options.clipList.empty()) {
        std::optional<std::string> listText = ReadFile(options.clipList);
        std::optional<ClipList> list;
        if (!listText)
            std::fprintf(stderr, "wobo_assetgen: error: cannot read %s\n", options.clipList.c_str());
        else
            list = ReadClipList(*listText, options.clipList, clipWarnings);
        if (!list)
            return 1;
        std::error_code ec;
        if (!fs::is_directory(options.clipRoot, ec)) {
            ++clipWarnings;
            std::fprintf(stderr,
                         "wobo_assetgen: warning: the clip-art folder %s is not there (scripts/setup installs "
                         "openclipart-png); %zu pictures are drawn from their shapes\n",
                         options.clipRoot.c_str(), list->pictures.size());
        } else {
            for (ClipSpec& c : list->pictures)
                clips[c.bundle + "/" + c.name] = std::move(c);
        }
    }

    Writer writer(outDir);
    Json index = {{"pictures", Json::array()}, {"sounds", Json::array()}};
    bool ok = true;
    for (const PictureSpec& p : recipe->pictures) {
        std::string relative = p.bundle + "/" + p.name + ".png";
        std::string error;
        std::optional<std::vector<uint8_t>> pixels;
        std::string source = "shapes";
        if (auto clip = clips.find(p.bundle + "/" + p.name); clip != clips.end()) {
            std::string file = (fs::path(options.clipRoot) / clip->second.file).string();
            std::string why;
            pixels = MakeClip(clip->second, file, p.width, p.height, why);
            if (pixels) {
                source = clip->second.file;
            } else {
                ++clipWarnings;
                std::fprintf(stderr,
                             "wobo_assetgen: warning: %s: clip art %s cannot be used (%s); drawing its shapes\n",
                             relative.c_str(), file.c_str(), why.c_str());
            }
            clips.erase(clip);
        }
        if (!pixels)
            pixels = PictureMaker::Render(p);
        std::optional<std::vector<uint8_t>> png = PictureMaker::EncodePng(*pixels, p.width, p.height, error);
        if (!png) {
            std::fprintf(stderr, "wobo_assetgen: error: %s: PNG encoding failed: %s\n", relative.c_str(),
                         error.c_str());
            ok = false;
            continue;
        }
        ok = writer.Write(relative, *png) && ok;
        index["pictures"].push_back({{"bundle", p.bundle},
                                     {"name", p.name},
                                     {"path", relative},
                                     {"width", p.width},
                                     {"height", p.height},
                                     {"source", source}});
    }
    // Clip art needs a drawn picture to stand in for: that gives its box and its fallback.
    for (const auto& [key, clip] : clips) {
        ++clipWarnings;
        std::fprintf(stderr, "wobo_assetgen: warning: clip art %s names no picture of the recipe; skipped\n",
                     key.c_str());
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
                writer.removed(), reader.warningCount() + clipWarnings);
    // Always rewritten: its time stamp is the build's record that this run happened.
    std::error_code ec;
    fs::remove(indexPath, ec);
    ok = writer.Write("index.json", Bytes(index.dump(2) + "\n")) && ok;
    return ok ? 0 : 1;
}

} // namespace

} // namespace assetgen

int main(int argc, char** argv) {
    assetgen::Options options;
    std::vector<std::string> positional;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if ((arg == "--cliparts" || arg == "--clipart-root") && i + 1 < argc)
            (arg == "--cliparts" ? options.clipList : options.clipRoot) = argv[++i];
        else
            positional.push_back(arg);
    }
    if (positional.size() != 2) {
        std::fprintf(stderr, "usage: wobo_assetgen RECIPE.json OUT_DIR [--cliparts LIST.json] [--clipart-root DIR]\n");
        return 2;
    }
    options.recipe = positional[0];
    options.outDir = positional[1];
    IMG_Init(IMG_INIT_PNG);
    int status = assetgen::Run(options);
    IMG_Quit();
    SDL_Quit();
    return status;
}
