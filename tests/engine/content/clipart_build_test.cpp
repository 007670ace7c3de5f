/*
 * Runs the real content generator as a separate process and inspects the log, index and images it
 * leaves behind. Each fixture test writes a recipe of pictures and uses a list that maps some of
 * them to clip-art files, then calls Generate and reads the results from its own temporary folder.
 * Between them the tests cover clip art that is used, files that are missing and a clip-art folder
 * that is absent; in the last two cases the picture drawn from shapes must remain. A final test
 * checks the list itself against the installed clip art. Everything compiles only when the build
 * defines the generator, list and folder paths.
 */
#include "engine/render/Image.h"
#include "tests/engine/data/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#if defined(WOBO_ASSETGEN) && defined(WOBO_CLIPART_LIST) && defined(WOBO_CLIPART_DIR)

namespace engine::test {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// Without WOBO_SOURCE_DIR the path is relative to the working directory, so the tests must then be
// started from the source root.
std::string SourceFile(const std::string& relative) {
    const char* root = std::getenv("WOBO_SOURCE_DIR");
    return std::string(root ? root : ".") + "/" + relative;
}

// Never throws on a bad file: a missing one parses as JSON null and malformed text gives a
// discarded value, so callers test is_object() before using the result. Comments in the JSON are
// accepted.
Json ReadJson(const std::string& path) {
    return Json::parse(ReadRawFile(path).value_or("null"), nullptr, false, true);
}

// The smallest box round the pixels that are not clear, as [x0, y0, x1, y1) from the bottom left.
struct Shown {
    // The box starts inside out, so the first visible pixel sets all four sides. If none is found,
    // x0 stays at 1048576, beyond the image width, and callers use that to detect an empty
    // picture.
    int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1;
};
// Alpha of 10 or less counts as clear, so faint edge pixels do not widen the box.
Shown ShownBox(const Image& image) {
    Shown s;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.GetPixel32(x, y).a > 10) {
                s.x0 = std::min(s.x0, x);
                s.y0 = std::min(s.y0, y);
                s.x1 = std::max(s.x1, x + 1);
                s.y1 = std::max(s.y1, y + 1);
            }
    return s;
}

// The content build, run as the build runs it, with the clip-art folder and list of the test's choosing.
class ClipArtBuildTest : public ::testing::Test {
protected:
    struct Run {
        // Stays -1 unless the command exits normally, so a check for 0 cannot pass by accident.
        int status = -1;
        std::string out;
    };
    Run Generate(const std::string& recipe, const std::string& list, const std::string& clipRoot,
                 const std::string& outName) {
        // The quotes keep paths with spaces as single arguments. Standard error is sent after
        // standard output into one log, because the tests look for warnings in it.
        std::string command = std::string("'") + WOBO_ASSETGEN + "' '" + recipe + "' '" + (temp / outName) +
                              "' --cliparts '" + list + "' --clipart-root '" + clipRoot + "' > '" + (temp / "log.txt") +
                              "' 2>&1";
        int raw = std::system(command.c_str());
        // std::system returns a wait status and not the exit code: on Linux an exit code of 3
        // arrives as 768, which WEXITSTATUS turns back into 3. The log is read at once, since the
        // next run in the same folder overwrites it.
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadRawFile(temp / "log.txt").value_or("")};
    }
    // GoogleTest builds a new fixture for each test, so no test sees another's output.
    TempFolder temp;
};

TEST_F(ClipArtBuildTest, WithoutTheClipArtTheGameStillGetsEveryPictureDrawnFromItsShapes) {
    fs::create_directories(temp / "empty");
    // Only the pictures clip art may replace: the others are drawn from their shapes by every content
    // build anyway, and drawing all of them again would make this the slowest test by far.
    const Json list = ReadJson(WOBO_CLIPART_LIST);
    // Keyed as bundle/name, because a name on its own need not be unique across bundles.
    std::set<std::string> listed;
    for (const Json& clip : list["pictures"])
        listed.insert(clip["bundle"].get<std::string>() + "/" + clip["name"].get<std::string>());
    Json content = ReadJson(SourceFile("content/generated.json"));
    ASSERT_TRUE(content.is_object());
    Json pictures = Json::array();
    // contains must come first: reading a missing key from a const Json with [] is undefined.
    for (const Json& p : content["pictures"])
        if (p.contains("bundle") && listed.count(p["bundle"].get<std::string>() + "/" + p["name"].get<std::string>()))
            pictures.push_back(p);
    const std::string recipe = temp / "listed.json";
    WriteRawFile(recipe, Json{{"pictures", pictures}}.dump());
    {
        Run run = Generate(recipe, WOBO_CLIPART_LIST, temp / "empty", "out");
        EXPECT_EQ(run.status, 0) << run.out;
        // None of the listed files exists in the empty folder; the run must say so and still
        // succeed.
        EXPECT_NE(run.out.find("warning"), std::string::npos) << run.out;
        Json index = ReadJson(temp / "out/index.json");
        ASSERT_TRUE(index.is_object()) << run.out;
        std::set<std::string> made;
        for (const Json& p : index["pictures"]) {
            made.insert(p["bundle"].get<std::string>() + "/" + p["name"].get<std::string>());
            EXPECT_EQ(p["source"], "shapes") << p.dump();
            std::optional<Image> image = Image::Load(temp / ("out/" + p["path"].get<std::string>()));
            ASSERT_TRUE(image) << p.dump();
            EXPECT_EQ(image->width(), p["width"].get<int>());
            EXPECT_EQ(image->height(), p["height"].get<int>());
            EXPECT_LT(ShownBox(*image).x0, image->width()) << p.dump() << " is empty";
        }
        // The loop above sees only pictures that were made, so a listed picture with no recipe
        // would go unnoticed there; this one starts from the list.
        for (const Json& clip : list["pictures"])
            EXPECT_TRUE(made.count(clip["bundle"].get<std::string>() + "/" + clip["name"].get<std::string>()))
                << clip.dump() << " has no drawn picture to fall back on";
    }
}

TEST_F(ClipArtBuildTest, ClipArtIsTrimmedAndFittedAndAMissingFileFallsBack) {
    // The "clip art": a 100x100 file with a 40x20 blue bar well inside it.
    fs::create_directories(temp / "art/toys");
    WriteRawFile(temp / "art.json", R"({"pictures": [
        {"name": "bar", "bundle": "toys", "size": 100, "fill": "00000000",
         "layers": [{"shape": "rect", "x": 30, "y": 60, "size": [40, 20], "fill": "2040F0FF"}]}]})");
    // The generator makes its own test clip art, and a clip-art folder that does not exist keeps
    // this first run to the shapes.
    ASSERT_EQ(Generate(temp / "art.json", SourceFile("tools/content/cliparts.json"), temp / "none", "made").status, 0);
    fs::copy_file(temp / "made/toys/bar.png", temp / "art/toys/bar.png");

    // No bundle is named here, yet the list refers to these pictures as core and the results are
    // read from out/core.
    WriteRawFile(temp / "recipe.json", R"({"pictures": [
        {"name": "stand", "size": [80, 60], "shape": "circle", "fill": "FF0000FF"},
        {"name": "centre", "size": [80, 60], "shape": "circle", "fill": "FF0000FF"},
        {"name": "gone", "size": 32, "shape": "rect", "fill": "00FF00FF"}]})");
    // Two entries are usable. The other three must each be mentioned in the log without failing
    // the run: a file that does not exist, a picture the recipe lacks, and a path that climbs out
    // of the clip-art folder.
    WriteRawFile(temp / "list.json", R"({"pictures": [
        {"name": "stand", "bundle": "core", "file": "toys/bar.png"},
        {"name": "centre", "bundle": "core", "file": "toys/bar.png", "align": "centre", "margin": 0.1},
        {"name": "gone", "bundle": "core", "file": "toys/no-such.png"},
        {"name": "nobody", "bundle": "core", "file": "toys/bar.png"},
        {"name": "climber", "bundle": "core", "file": "../../etc/passwd"}]})");
    Run run = Generate(temp / "recipe.json", temp / "list.json", temp / "art", "out");
    ASSERT_EQ(run.status, 0) << run.out;
    for (const char* mention : {"no-such.png", "core/nobody", "climber"})
        EXPECT_NE(run.out.find(mention), std::string::npos) << mention << "\n" << run.out;

    // Standing: as wide as the box (2:1 into 4:3 is width-bound), on its bottom edge, blue.
    std::optional<Image> stand = Image::Load(temp / "out/core/stand.png");
    ASSERT_TRUE(stand);
    Shown s = ShownBox(*stand);
    EXPECT_EQ(s.x0, 0);
    EXPECT_EQ(s.x1, 80);
    EXPECT_EQ(s.y0, 0);
    // Trimmed to its 40x20 bar and scaled to 80 wide, the art is 40 high in a box of 60;
    // untrimmed, the square file would be bound by the height instead.
    EXPECT_NEAR(s.y1, 40, 1);
    Color32 middle = stand->GetPixel32(40, 20);
    EXPECT_EQ(middle.b, 0xF0);
    EXPECT_EQ(middle.r, 0x20);

    // Centred with a margin of a tenth on each side.
    std::optional<Image> centre = Image::Load(temp / "out/core/centre.png");
    ASSERT_TRUE(centre);
    // A tenth of 80 is 8, so the bar spans x 8 to 72. It is then 64 wide and 32 high, centred on y
    // 30, half of the box height.
    Shown c = ShownBox(*centre);
    EXPECT_NEAR(c.x0, 8, 1);
    EXPECT_NEAR(c.x1, 72, 1);
    EXPECT_NEAR((c.y0 + c.y1) / 2.0, 30, 1);

    // The missing file leaves the drawn picture.
    std::optional<Image> gone = Image::Load(temp / "out/core/gone.png");
    ASSERT_TRUE(gone);
    EXPECT_EQ(gone->GetPixel32(16, 16), (Color32{0, 255, 0, 255}));
    Json index = ReadJson(temp / "out/index.json");
    std::set<std::string> sources;
    for (const Json& p : index["pictures"])
        sources.insert(p["name"].get<std::string>() + "=" + p["source"].get<std::string>());
    // Comparing the whole set also proves that the two entries without a recipe picture made
    // nothing.
    EXPECT_EQ(sources, (std::set<std::string>{"stand=toys/bar.png", "centre=toys/bar.png", "gone=shapes"}));

    // No clip-art folder at all: one warning, and the drawn pictures.
    Run bare = Generate(temp / "recipe.json", temp / "list.json", temp / "not-there", "bare");
    EXPECT_EQ(bare.status, 0) << bare.out;
    EXPECT_NE(bare.out.find("is not there"), std::string::npos) << bare.out;
    std::optional<Image> drawn = Image::Load(temp / "bare/core/stand.png");
    ASSERT_TRUE(drawn);
    // The middle of the box is red, the recipe's own circle, where the earlier run had blue art.
    EXPECT_EQ(drawn->GetPixel32(40, 30), (Color32{255, 0, 0, 255}));
}

TEST(ClipArtList, NamesOnlyFilesThePackageHas) {
    if (!fs::is_directory(WOBO_CLIPART_DIR))
        GTEST_SKIP() << "the clip art (openclipart-png) is not installed";
    Json list = ReadJson(WOBO_CLIPART_LIST);
    ASSERT_TRUE(list.is_object() && list["pictures"].is_array());
    ASSERT_FALSE(list["pictures"].empty());
    for (const Json& clip : list["pictures"]) {
        // An entry without a file gives an empty string, which leaves the path at the folder
        // itself and fails the regular file check.
        std::string file = clip.value("file", "");
        EXPECT_TRUE(fs::is_regular_file(fs::path(WOBO_CLIPART_DIR) / file)) << file;
        EXPECT_TRUE(Image::Load((fs::path(WOBO_CLIPART_DIR) / file).string())) << file;
        EXPECT_FALSE(clip.value("why", "").empty()) << file << " needs a note for the reviewer";
    }
}

} // namespace
} // namespace engine::test

#endif
