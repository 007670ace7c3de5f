/*
 * Checks painting on boards by fingers and chalk, and keeping a drawing as a PNG. Board builds a
 * drawing board with a paint surface, pointer calls or a hovering chalk lay stamps along a line,
 * and the tests read single pixels of the surface's buffer to see where paint landed. Positions
 * are given in world units and pixels at 100 to a unit, so a board whose left edge is at x = 0 has
 * world x 2.0 at pixel 200. Saving writes the buffer to storage and puts the file's name prefix
 * into the board's JSON, from which another board can load it.
 */
#include "tests/game/world/WorldTest.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "game/catalogue/paint/IOChalk.h"
#include "game/catalogue/paint/IODrawingBoard.h"
#include "game/catalogue/paint/Paintable.h"
#include "game/core/storage/StorageManager.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace wobo::test {
namespace {

constexpr float kPixelsPerUnit = 100.0f;

class PaintTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        MakeRoom();
        LoadRoom();
        Step();
    }

    // A board whose surface is `width` x `height` units, its left edge at x = left; its picture is the
    // given part of a texture (the whole of one of its size when none).
    IODrawingBoard* Board(const std::string& name, float left, float width, float height,
                          std::shared_ptr<engine::Sprite> picture = nullptr, std::shared_ptr<Brush> brush = nullptr,
                          bool join = true) {
        // The object's position is its centre, so half the width is added to put the left edge at
        // x = left. The tests use left = 0, which makes world x and the distance from the left
        // edge the same number.
        engine::GameObject* go = engine::GameObject::CreateChild(name, root->transform());
        go->transform()->SetPosition({left + width / 2, 0, 2});
        go->AddComponent<engine::BoxCollider2D>()->size = engine::Vector2{width, height};
        auto* board = go->AddComponent<IODrawingBoard>();
        board->isStatic = true;
        if (brush)
            board->brush = DataAssetRef<Brush>(brush);
        engine::GameObject* surface = engine::GameObject::CreateChild("Surface", go->transform());
        auto* renderer = surface->AddComponent<engine::SpriteRenderer>();
        // Without a picture the board gets a white one of matching size, such as 400 x 100 pixels
        // for 4 x 1 units. The paint buffer stays apart from it, so an unpainted pixel still reads
        // as alpha 0.
        if (!picture)
            picture = engine::Sprite::Create(
                engine::Texture::Solid(static_cast<int>(width * kPixelsPerUnit), static_cast<int>(height * kPixelsPerUnit),
                                       engine::Color::white()),
                {}, {0.5f, 0.5f}, kPixelsPerUnit);
        renderer->SetSprite(picture);
        board->paintable = surface->AddComponent<Paintable>();
        // Joining the room comes last, when the collider, picture, brush and paint surface are in
        // place for the board's set-up.
        if (join)
            board->SetISystem(room);
        return board;
    }

    // Measures from the edges of the drawing, not from its centre: on a board 1 unit high, localY
    // 0.5 is the middle, where world y is 0. The pixel is found by cutting off the fraction, so
    // 1.255 units gives pixel 125.
    static int Alpha(IODrawingBoard* board, float localX, float localY = 0.0f) {
        Paintable* p = board->paintable.Get();
        const engine::Image& image = p->bufferTex->image();
        return image.GetPixel32(static_cast<int>(localX * kPixelsPerUnit), static_cast<int>(localY * kPixelsPerUnit)).a;
    }
};

TEST_F(PaintTest, AFingerStrokeLaysEvenlySpacedStampsFromThePreviousPointAndATapDrawsNothing) {
    auto brush = std::make_shared<Brush>();
    brush->spacing = 0.25f;
    IODrawingBoard* board = Board("Board", 0, 4, 1, nullptr, brush);
    board->SetBrushSize(0.01f); // four pixels across on a 400-pixel board
    // A finger stroke takes its size from lastBrushSize, which a chalk overwrites as well, so
    // tests that draw with a finger set it first.
    board->lastBrushSize = 0.01f;
    EXPECT_EQ(board->OnPointerDown({1, 0}, 1), board);
    board->OnPointerUp({1, 0}, 1);
    EXPECT_FALSE(board->paintable->IsEditing) << "a tap draws nothing";
    board->OnPointerDown({1, 0}, 1);
    board->OnPointerDrag({1.9f, 0}, 1); // 0.9 / 0.25 -> 4 stamps: 1, 1.25, 1.5, 1.75
    // The added 0.005 is half a pixel. It aims at the middle of a pixel, so a small float error
    // cannot tip the lookup into the one before.
    for (float x : {1.0f, 1.25f, 1.5f, 1.75f})
        EXPECT_EQ(Alpha(board, x + 0.005f, 0.505f), 255) << x;
    // Stamps are 4 pixels across and 25 apart, so 1.125, at pixel 112, is well clear of those at
    // 100 and 125.
    for (float x : {1.125f, 1.375f, 1.625f, 1.9f})
        EXPECT_EQ(Alpha(board, x, 0.505f), 0) << x << " lies between stamps, or is stamped by the next move";
    EXPECT_TRUE(board->paintable->IsEditing);
}

TEST_F(PaintTest, ALongStrokeIsCutAtItsBoundAndTheRestIsDrawnAfterwardsNotLost) {
    IODrawingBoard* board = Board("Board", 0, 12, 1);
    // On 1200 pixels this is a stamp 6 pixels wide, while 0.025 units is a step of 2.5 pixels, so
    // the stamps overlap into an unbroken line.
    board->lastBrushSize = 0.005f;
    board->OnPointerDown({0.5f, 0}, 1);
    board->OnPointerDrag({10.5f, 0}, 1);
    // 120 stamps of 0.025 cover the first 3 units of the move.
    EXPECT_EQ(Alpha(board, 3.45f, 0.5f), 255);
    EXPECT_EQ(Alpha(board, 4.0f, 0.5f), 0);
    // The finger has not moved since the last call, so whatever is new comes from the part that
    // was cut off. The stroke goes on from 3.5, and another 120 stamps reach 6.5, past the 4.0
    // checked here.
    board->OnPointerDrag({10.5f, 0}, 1);
    EXPECT_EQ(Alpha(board, 4.0f, 0.5f), 255) << "the next move goes on where the cut left off";
    // Lifting the finger has to draw the whole remainder, since no later move will come to carry
    // it on.
    board->OnPointerUp({10.5f, 0}, 1);
    for (float x : {6.0f, 8.0f, 10.45f})
        EXPECT_EQ(Alpha(board, x, 0.5f), 255) << x;
}

TEST_F(PaintTest, AnEraserChalkClearsWhatWasDrawnAndTheNextFingerTouchPaintsAgain) {
    IODrawingBoard* board = Board("Board", 0, 4, 1);
    board->lastBrushSize = 0.02f;
    board->OnPointerDown({1, 0}, 1);
    board->OnPointerDrag({3, 0}, 1);
    board->OnPointerUp({3, 0}, 1);
    ASSERT_EQ(Alpha(board, 2.0f, 0.5f), 255);

    engine::GameObject* go = engine::GameObject::CreateChild("Eraser", root->transform());
    go->transform()->SetPosition({1, 0, 0});
    go->AddComponent<engine::BoxCollider2D>();
    auto* eraser = go->AddComponent<IOChalk>();
    eraser->isEraser = true;
    // Wider than the line it has to clear: 0.05 * 400 = 20 pixels against 0.02 * 400 = 8.
    eraser->brushScale = 0.05f;
    eraser->SetISystem(room);
    Step();
    EXPECT_TRUE(eraser->onReleaseFilter.interactors.count(ID::DRAWINGBOARD));
    EXPECT_TRUE(eraser->OnHoverEnter(board));
    // Entering at x = 1 sets the start, and the next hover wipes the way from there to x = 3. The
    // pixel checked, at 2.0, lies between the two places where the chalk was held.
    eraser->SetLocalPosition({3, 0, 0});
    eraser->OnHover(board);
    eraser->OnHoverExit(board);
    EXPECT_EQ(Alpha(board, 2.0f, 0.5f), 0);
    EXPECT_FLOAT_EQ(board->lastBrushSize, 0.05f) << "the chalk leaves its size for the finger";

    board->OnPointerDown({1, 0}, 1);
    board->OnPointerDrag({3, 0}, 1);
    EXPECT_EQ(Alpha(board, 2.0f, 0.5f), 255) << "a finger touch turns the eraser off";
}

TEST_F(PaintTest, TheDrawingIsWrittenAsAPngOfTheSpritesOwnRectangleAndReadBack) {
    // The board's picture is the right half of an atlas twice its size.
    auto atlas = engine::Texture::Solid(800, 100, engine::Color::white());
    auto part = engine::Sprite::Create(atlas, engine::Rect(400, 0, 400, 100), {0.5f, 0.5f}, kPixelsPerUnit);
    IODrawingBoard* board = Board("Board", 0, 4, 1, part);
    Paintable* surface = board->paintable.Get();
    EXPECT_EQ(surface->texWidth, 400);
    EXPECT_EQ(surface->texHeight, 100);
    board->lastBrushSize = 0.02f;
    board->SetBrushColor(engine::Color(1, 0, 0, 1));
    board->OnPointerDown({0.1f, 0}, 1);
    board->OnPointerDrag({0.6f, 0}, 1);
    board->OnPointerUp({0.6f, 0}, 1);
    // The stroke runs from 0.1 to 0.6 units, pixels 10 to 60, so pixel 20 lies on it. Left
    // uncorrected, the sprite's offset of 400 in the atlas would put the paint elsewhere.
    EXPECT_EQ(surface->bufferTex->image().GetPixel32(20, 50), (engine::Color32{255, 0, 0, 255}))
        << "a stroke near the sprite's left edge lands near the left of its drawing";

    ASSERT_TRUE(surface->SaveRenderTextureAsPNG("board_"));
    // The argument is a prefix, to which the surface adds render.png.
    const std::string file = StorageManager::ExternalLocation() + "board_render.png";
    ASSERT_TRUE(std::filesystem::exists(file));
    std::optional<engine::Image> written = engine::Image::Load(file);
    ASSERT_TRUE(written);
    EXPECT_EQ(written->width(), 400);
    // PNG loses nothing, so the file has to equal the buffer pixel for pixel, alpha included.
    EXPECT_EQ(*written, surface->ConvertRenderTextureToTexture2D());
    EXPECT_EQ(written->GetPixel32(300, 50).a, 0) << "nothing painted is transparent";

    IODrawingBoard* other = Board("Other", 0, 4, 1, part);
    ASSERT_TRUE(other->paintable->LoadPNG("board_"));
    EXPECT_EQ(other->paintable->bufferTex->image(), surface->bufferTex->image());
    // A picture of another size leaves the board clean.
    IODrawingBoard* small = Board("Small", 0, 2, 1);
    EXPECT_FALSE(small->paintable->LoadPNG("board_"));
    EXPECT_EQ(small->paintable->bufferTex->image().GetPixel32(20, 50).a, 0);
}

TEST_F(PaintTest, ABoardKeepsItsDrawingOverASaveAndANameThatIsNoDrawingIsRefused) {
    IODrawingBoard* board = Board("Board", 0, 4, 1);
    board->prefabGuid = "0123456789abcdef0123456789abcdef";
    // Copied because the board is destroyed before the second one needs the value.
    const std::string prefab = board->prefabGuid;
    board->lastBrushSize = 0.02f;
    engine::Json untouched = board->ToJSON(nullptr);
    EXPECT_FALSE(untouched.contains("drawing")) << "a clean board writes no picture";
    board->OnPointerDown({1, 0}, 1);
    board->OnPointerDrag({3, 0}, 1);
    board->OnPointerUp({3, 0}, 1);
    const engine::Json node = board->ToJSON(nullptr);
    ASSERT_TRUE(node.contains("drawing"));
    const std::string name = node["drawing"].get<std::string>();
    EXPECT_TRUE(std::filesystem::exists(StorageManager::ExternalLocation() + name + "render.png"));
    // A new name at each save would leave the earlier picture behind in storage.
    EXPECT_EQ(board->ToJSON(nullptr)["drawing"], name) << "saved again, it writes over its own picture";

    // The drawing has to come from the file named in node, because the board that painted it is
    // gone before the new one is made.
    engine::Destroy(root);
    Step();
    MakeRoom();
    LoadRoom();
    Step();
    IODrawingBoard* back = Board("Board", 0, 4, 1);
    back->prefabGuid = prefab;
    back->FromJSON(&node);
    EXPECT_EQ(Alpha(back, 2.0f, 0.5f), 255);
    EXPECT_EQ(back->ToJSON(nullptr)["drawing"], name);

    // A path that leads out of the folder, a value that is not text, and an absolute path. None
    // may load a picture, and FromJSON has to return normally with the board left clean.
    for (const engine::Json& hostile : {engine::Json("../settings"), engine::Json(7), engine::Json("/etc/passwd_")}) {
        IODrawingBoard* fresh = Board("Fresh", 0, 4, 1);
        const engine::Json bad = {{"drawing", hostile}};
        fresh->FromJSON(&bad);
        EXPECT_EQ(Alpha(fresh, 2.0f, 0.5f), 0) << hostile.dump();
        engine::Destroy(fresh->gameObject());
    }
}

TEST_F(PaintTest, EachBoardPaintsWithABrushOfItsOwnAndNoMixedColoursKeepTheColour) {
    auto shared = std::make_shared<Brush>();
    IODrawingBoard* first = Board("First", 0, 4, 1, nullptr, shared);
    IODrawingBoard* second = Board("Second", 0, 4, 1, nullptr, shared);
    first->SetBrushColor(engine::Color(0, 0, 1, 1));
    first->SetBrushSize(0.2f);
    // Both boards were given the same asset, so each has to work on a copy. Otherwise the blue and
    // the size 0.2 set on the first would show up on the second and in the shared brush.
    EXPECT_NE(first->OwnBrush(), second->OwnBrush());
    EXPECT_EQ(second->OwnBrush()->brushColor, second->startPencilColor);
    EXPECT_FLOAT_EQ(second->OwnBrush()->brushScale, 0.025f);
    EXPECT_FLOAT_EQ(shared->brushScale, 0.025f);
    EXPECT_NE(first->PaintMaterial(), second->PaintMaterial());

    // No mixed colours at all: a mixed-colour stroke paints in the brush's colour.
    ASSERT_TRUE(second->mixedColors.empty());
    second->SetBrushColor(engine::Color(0, 1, 0, 1));
    second->OnPointerDown({1, 0}, 1);
    // Called directly to ask for mixed colours, which a finger stroke would not do here. With an
    // empty list there is no colour to pick, so the green set above has to be used.
    second->Stroke({1, 0}, {3, 0}, IODrawingBoard::kChalkStamps, true);
    EXPECT_EQ(second->paintable->bufferTex->image().GetPixel32(200, 50), (engine::Color32{0, 255, 0, 255}));
}

} // namespace
} // namespace wobo::test
