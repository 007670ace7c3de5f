/*
 * Runs the asset generator as a separate process on JSON recipes and checks its exit status, its
 * messages and the files it leaves behind. Generate writes the recipe into a temporary folder and
 * passes it to GenerateFrom, which runs the command and collects the result; the tests then read
 * the output back from the same folder. Pictures and sounds land in a folder named after their
 * bundle, or in core when the recipe names none, next to an index.json. Everything here is
 * compiled only when WOBO_ASSETGEN gives the path of the program.
 */
#include "engine/audio/AudioClip.h"
#include "engine/render/Image.h"
#include "tests/engine/data/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#ifdef WOBO_ASSETGEN

namespace engine::test {
namespace {

// The build-time generator, run as the build runs it, on recipes of the test's own.
class AssetGeneratorTest : public ::testing::Test {
protected:
    struct Run {
        // Stays at -1 unless the command exited normally, so it matches no status that a test
        // expects.
        int status = -1;
        std::string out; // stdout and stderr
    };

    // Each call overwrites the same recipe.json, so two runs in one test differ only in the recipe
    // text and the output folder.
    Run Generate(const std::string& recipe, const std::string& outName) {
        WriteRawFile(temp / "recipe.json", recipe);
        return GenerateFrom(temp / "recipe.json", outName);
    }
    Run GenerateFrom(const std::string& specPath, const std::string& outName) {
        // The single quotes keep paths with spaces in one piece. The redirection of stderr has to
        // follow that of stdout, or the error messages would miss the log.
        std::string command = std::string("'") + WOBO_ASSETGEN + "' '" + specPath + "' '" + (temp / outName) + "' > '" +
                              (temp / "log.txt") + "' 2>&1";
        int raw = std::system(command.c_str());
        Run run;
        // std::system returns a packed wait status, not the exit code, so it has to be unpacked
        // before it can be compared with 0 or 1.
        run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        run.out = ReadRawFile(temp / "log.txt").value_or("");
        return run;
    }
    // A missing file reads as an empty string. Tests that must tell the two apart call ReadRawFile
    // and look at the optional itself.
    std::string File(const std::string& relative) const { return ReadRawFile(temp / relative).value_or(""); }

    TempFolder temp;
};

// Five assets, with and without a bundle. The tune's duration covers all its notes together: 0.3 s
// over three notes is 0.1 s each, and the 0 in the middle is a rest.
const char* kSpec = R"({
  "pictures": [
    {"name": "dot", "size": [30, 20], "shape": "circle", "fill": "FF0000FF", "outline": "000000FF"},
    {"name": "badge", "bundle": "ui", "shape": "star", "layers": [{"shape": "ring", "size": 20, "fill": "00FF00FF"}]}
  ],
  "sounds": [
    {"name": "beep", "frequency": 880, "duration": 0.1},
    {"name": "tune", "bundle": "music", "wave": "square", "notes": [440, 0, 660], "duration": 0.3},
    {"name": "hiss", "wave": "noise", "frequency": 3000, "sweepTo": 9000, "duration": 0.05, "seed": 3}
  ]
})";

// PNG stores its numbers high byte first, so 00 00 00 1E reads as 30. Each char goes through
// uint8_t because a signed one of 0x80 or more would spread its sign over the higher bytes. The
// caller makes sure that four bytes exist from that offset on.
uint32_t BigEndian(const std::string& b, size_t at) {
    return static_cast<uint32_t>(static_cast<uint8_t>(b[at])) << 24 |
           static_cast<uint32_t>(static_cast<uint8_t>(b[at + 1])) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(b[at + 2])) << 8 | static_cast<uint8_t>(b[at + 3]);
}

// The runs go to separate folders, because a second run into the first folder could leave the old
// files in place and prove nothing. The noise sound is in the list too, so its randomness must
// come out the same each time.
TEST_F(AssetGeneratorTest, TheSameSpecGivesTheSameBytes) {
    ASSERT_EQ(Generate(kSpec, "a").status, 0);
    ASSERT_EQ(Generate(kSpec, "b").status, 0);
    for (const char* file :
         {"core/dot.png", "ui/badge.png", "core/beep.wav", "music/tune.wav", "core/hiss.wav", "index.json"}) {
        SCOPED_TRACE(file);
        std::string a = File(std::string("a/") + file);
        // Without this check, a file missing from both runs would compare as two equal empty
        // strings.
        EXPECT_FALSE(a.empty());
        EXPECT_EQ(a, File(std::string("b/") + file));
    }
}

TEST_F(AssetGeneratorTest, PicturesArePngsOfTheAskedSize) {
    ASSERT_EQ(Generate(kSpec, "out").status, 0);
    std::string png = File("out/core/dot.png");
    // 33 bytes are the 8-byte signature plus the whole IHDR chunk: 4 for length, 4 for type, 13 of
    // data and 4 of checksum. Every offset read below lies within them.
    ASSERT_GT(png.size(), 33u);
    EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    EXPECT_EQ(png.substr(12, 4), "IHDR");
    // The width starts at 16, after the signature (8), the chunk length (4) and the chunk type
    // (4); the height follows at 20.
    EXPECT_EQ(BigEndian(png, 16), 30u);
    EXPECT_EQ(BigEndian(png, 20), 20u);
    EXPECT_EQ(png[24], 8) << "8 bits a channel";
    EXPECT_EQ(png[25], 6) << "RGBA";
    // Guards against a generator that writes the same picture whatever the recipe says.
    EXPECT_NE(File("out/ui/badge.png"), png);
}

// Top row first, as the file holds them.
Color32 At(const Image& image, int x, int y) {
    // Rows are pitch bytes apart, which need not equal width times 4. Nothing checks x and y, so
    // they must lie inside the image.
    const uint8_t* p = image.data() + static_cast<size_t>(y) * image.pitch() + static_cast<size_t>(x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

TEST_F(AssetGeneratorTest, ALayerIsDrawnWhollyHoweverItIsTurnedAndWhereverItStands) {
    // Shapes that are mirror-symmetric both ways: a quarter turn of one is the unturned one transposed. The layers
    // also reach over the picture's edges, so every pixel a shape covers must be drawn, not only those near it.
    ASSERT_EQ(Generate(R"({"pictures": [
      {"name": "rect", "size": 64, "fill": "00000000", "layers": [
        {"shape": "rect", "size": [90, 10], "fill": "FF0000FF", "outline": "0000FFFF", "outlineWidth": 3}]},
      {"name": "rect_turned", "size": 64, "fill": "00000000", "layers": [
        {"shape": "rect", "size": [90, 10], "fill": "FF0000FF", "outline": "0000FFFF", "outlineWidth": 3,
         "rotation": 90}]},
      {"name": "round", "size": 64, "fill": "00000000", "layers": [
        {"shape": "roundrect", "size": [76, 22], "radius": 9, "fill": "00FF00FF", "soft": 4},
        {"shape": "ellipse", "x": 32, "y": 32, "size": [40, 12], "fill": "FFFFFF80"}]},
      {"name": "round_turned", "size": 64, "fill": "00000000", "layers": [
        {"shape": "roundrect", "size": [76, 22], "radius": 9, "fill": "00FF00FF", "soft": 4, "rotation": -90},
        {"shape": "ellipse", "x": 32, "y": 32, "size": [40, 12], "fill": "FFFFFF80", "rotation": 90}]},
      {"name": "diagonal", "size": 64, "fill": "00000000", "layers": [
        {"shape": "rect", "size": [88, 8], "fill": "FF0000FF", "rotation": 45}]},
      {"name": "edge", "size": 64, "fill": "FFFFFFFF", "layers": [
        {"shape": "circle", "x": -6, "y": 70, "size": 40, "fill": "000000FF"}]}
    ]})",
                       "out")
                  .status,
              0);
    auto load = [&](const char* name) { return Image::Load(temp / (std::string("out/core/") + name + ".png")); };
    const char* pairs[][2] = {{"rect", "rect_turned"}, {"round", "round_turned"}};
    for (auto& pair : pairs) {
        SCOPED_TRACE(pair[0]);
        std::optional<Image> a = load(pair[0]);
        std::optional<Image> b = load(pair[1]);
        ASSERT_TRUE(a && b);
        int differing = 0;
        // Swapping x and y on one side is the transposition. Counting the mismatches gives one
        // failure at most, where a check per pixel could print 4096.
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                if (At(*a, x, y) != At(*b, y, x))
                    ++differing;
        EXPECT_EQ(differing, 0);
        // A bar 90 long, centred on a 64-pixel picture, runs from -13 to 77, so row 1 must be
        // fully covered.
        EXPECT_EQ(At(*b, 32, 1).a, 255) << "the turned bar runs off the top";
    }
    // The bar turned to the diagonal reaches both corners, far outside its unturned box.
    std::optional<Image> diagonal = load("diagonal");
    ASSERT_TRUE(diagonal);
    // Pixel (3, 60) lies about 40 from the centre, within the bar's half length of 44, while the
    // unturned bar covers only rows 28 to 35. The two painted corners also fix the direction of a
    // positive rotation: the right end goes up.
    EXPECT_EQ(At(*diagonal, 3, 60), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(At(*diagonal, 60, 3), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(At(*diagonal, 3, 3).a, 0);
    // A circle centred outside the picture still paints the corner it overlaps, and nothing beyond its edge.
    std::optional<Image> edge = load("edge");
    ASSERT_TRUE(edge);
    // The circle has radius 20 around (-6, 70). The pixel centres lie about 9, 17 and 27 away from
    // it, so the first two are inside and the third keeps the white background.
    EXPECT_EQ(At(*edge, 0, 63), (Color32{0, 0, 0, 255}));
    EXPECT_EQ(At(*edge, 8, 60), (Color32{0, 0, 0, 255}));
    EXPECT_EQ(At(*edge, 20, 63), (Color32{255, 255, 255, 255}));
}

struct ToneCase {
    const char* file;
    // Duration times 44100: 0.1 s gives 4410, 0.3 s gives 13230 and 0.05 s gives 2205.
    int frames;
};

TEST_F(AssetGeneratorTest, SoundsDecodeWithTheirDurations) {
    ASSERT_EQ(Generate(kSpec, "out").status, 0);
    const ToneCase cases[] = {{"core/beep.wav", 4410}, {"music/tune.wav", 13230}, {"core/hiss.wav", 2205}};
    for (const ToneCase& c : cases) {
        SCOPED_TRACE(c.file);
        std::string bytes = File(std::string("out/") + c.file);
        std::vector<uint8_t> data(bytes.begin(), bytes.end());
        std::string error;
        auto clip = AudioClip::Decode("tone", data, &error);
        ASSERT_NE(clip, nullptr) << error;
        EXPECT_EQ(clip->samples(), c.frames);
        // The envelope starts from silence, so no click at the start.
        EXPECT_EQ(clip->data()[0], 0);
    }
    // The rest in the middle of the tune is silent.
    std::string bytes = File("out/music/tune.wav");
    auto tune = AudioClip::Decode("tune", std::vector<uint8_t>(bytes.begin(), bytes.end()));
    ASSERT_NE(tune, nullptr);
    // Frames 4410 to 8819 are the second of three notes, probed at ten places. The index is
    // doubled because left and right samples alternate.
    for (int frame = 4410; frame < 8820; frame += 441)
        EXPECT_EQ(tune->data()[static_cast<size_t>(frame) * 2], 0) << frame;
}

TEST_F(AssetGeneratorTest, FilesNoLongerListedAreRemovedAndUnchangedOnesKept) {
    ASSERT_EQ(Generate(kSpec, "out").status, 0);
    Run again = Generate(R"({"sounds": [{"name": "beep", "frequency": 880, "duration": 0.1}]})", "out");
    ASSERT_EQ(again.status, 0);
    // The beep is described exactly as before, so its file stays, and the other four assets of the
    // first recipe go. The index is not part of these counts.
    EXPECT_NE(again.out.find("0 written, 1 unchanged, 4 removed"), std::string::npos) << again.out;
    EXPECT_FALSE(ReadRawFile(temp / "out/core/dot.png"));
    EXPECT_TRUE(ReadRawFile(temp / "out/core/beep.wav"));
}

// One faulty recipe and the reaction to it. The message is only a fragment to be found somewhere
// in the output.
struct BadSpecCase {
    const char* label;
    const char* recipe;
    // 1 when the recipe as a whole cannot be used, 0 when only a part of it is wrong and the rest
    // is still generated.
    int status;
    const char* message;
    const char* writtenFile; // nullptr: nothing may be written
};

TEST_F(AssetGeneratorTest, BadSpecsAreReportedAndNeverCrash) {
    const BadSpecCase cases[] = {
        {"not JSON", R"({"pictures": [)", 1, "not valid JSON", nullptr},
        {"not an object", "[1, 2]", 1, "not a JSON object", nullptr},
        {"bad colour", R"({"pictures": [{"name": "a", "fill": "nope"}]})", 0,
         R"(pictures[0] "a": fill "nope" is not a colour)", "core/a.png"},
        {"unknown shape", R"({"pictures": [{"name": "a", "shape": "blob"}]})", 0, R"(shape "blob")", "core/a.png"},
        {"path in a name", R"({"pictures": [{"name": "../evil"}], "sounds": [{"name": "ok"}]})", 0,
         "pictures[0]: needs a \"name\"", "core/ok.wav"},
        {"duration out of range", R"({"sounds": [{"name": "s", "duration": 99}]})", 0, "duration 99 is out of range",
         "core/s.wav"},
        {"typo in a key", R"({"sounds": [{"name": "s", "frequncy": 200}]})", 0, R"(unknown key "frequncy")",
         "core/s.wav"},
        {"duplicate", R"({"sounds": [{"name": "s"}, {"name": "s"}]})", 0, "core/s.wav is already listed", "core/s.wav"},
        {"pictures not a list", R"({"pictures": {"name": "a"}})", 0, "pictures: not an array", "index.json"},
    };
    int n = 0;
    for (const BadSpecCase& c : cases) {
        SCOPED_TRACE(c.label);
        // A folder for each case, so a file left by an earlier case cannot satisfy a later check.
        std::string out = "out" + std::to_string(n++);
        Run run = Generate(c.recipe, out);
        EXPECT_EQ(run.status, c.status);
        EXPECT_NE(run.out.find(c.message), std::string::npos) << run.out;
        if (c.writtenFile)
            EXPECT_TRUE(ReadRawFile(temp / (out + "/" + c.writtenFile))) << c.writtenFile;
        else
            EXPECT_FALSE(ReadRawFile(temp / (out + "/index.json"))) << "nothing is written for an unusable recipe";
    }
    EXPECT_FALSE(ReadRawFile(temp / "evil.png"));
    // A recipe file that does not exist counts as unusable, like one that does not parse.
    EXPECT_EQ(GenerateFrom(temp / "absent.json", "never").status, 1);
}

} // namespace
} // namespace engine::test

#endif
