/*
 * Follows a wallpaper from the finger to the wall and through storage. A held paper finds the
 * surface under it and drives a growing preview mask there; on release the surface takes over the
 * paper's picture, tint and guid and reveals them over several frames. What is saved comes from
 * the surface and not from the paper object, and the later tests check that, by leaving, pausing,
 * or reading saved entries directly. A new visit is played by destroying the root, stepping a
 * frame and calling Build again, which replaces the room and the wall pointer.
 */
#include "tests/game/world/WorldTest.h"

#include "engine/data/JsonHelpers.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectWorld.h"
#include "engine/render/Image.h"
#include "engine/render/RenderEffects.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "game/build/skins/IESkinnedBG.h"
#include "game/build/skins/IOCustomBgPaper.h"
#include "game/build/mode/CreatorSystemHandler.h"
#include "game/core/storage/StorageManager.h"
#include "tests/support/BlankPng.h"

#include <gtest/gtest.h>

namespace wobo::test {
namespace {

// Serves both as the scene's id and, with ".json" added, as the name of its file in storage.
constexpr const char* kRoomId = "custom_rooms/Den";
constexpr engine::Color kRose{0.94f, 0.49f, 0.35f, 1.0f};

// The name matters to the tests: the rose sprite's appears in the spawn report, and "plain" marks
// the wall's original paper.
std::shared_ptr<engine::Sprite> Solid(engine::Color colour, const char* name) {
    std::shared_ptr<engine::Sprite> sprite =
        engine::Sprite::Create(engine::Texture::Solid(8, 8, colour), {}, {0.5f, 0.5f}, 8.0f);
    sprite->name = name;
    return sprite;
}

// A room in build mode with one paperable wall, 8 x 4 units about (0, 1), drawn tiled.
class PapersTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        Build();
    }

    // Also called by tests that start another visit, with a playMode node where play mode is
    // wanted. The wall is attached before LoadRoom, so that loading finds it and can give it the
    // saved paper.
    void Build(engine::Json node = {{"sceneId", kRoomId}, {"createMode", true}}) {
        MakeRoom();
        engine::GameObject* go = engine::GameObject::CreateChild("Wall", root->transform());
        go->transform()->SetPosition({0, 1, 20});
        go->AddComponent<engine::BoxCollider2D>()->size = {8, 4};
        engine::SpriteRenderer* drawn = go->AddComponent<engine::SpriteRenderer>();
        drawn->SetSprite(Solid(engine::Color::white(), "plain"));
        drawn->drawMode = engine::SpriteDrawMode::Tiled;
        // The drawn size, not the sprite's, sets how far the mask must grow: 8 units wide gives a
        // bgSize of 16.
        drawn->size = {8, 4};
        wall = go->AddComponent<IESkinnedBG>();
        wall->SetISystem(room);
        LoadRoom(std::move(node));
        Step(3);
    }

    // The guid is passed apart from the sprite because it is what the save writes; tests with
    // several papers tell them apart by it.
    IOCustomBgPaper* MakePaper(engine::Vector3 at, std::string guid = "rose-guid") {
        engine::GameObject* go = engine::GameObject::CreateChild("Paper", root->transform());
        go->transform()->SetPosition(at);
        go->AddComponent<engine::BoxCollider2D>()->size = {1, 1};
        go->AddComponent<engine::SpriteRenderer>();
        IOCustomBgPaper* paper = go->AddComponent<IOCustomBgPaper>();
        paper->UpdateRendererData(rose, kRose, std::move(guid));
        paper->SetISystem(room);
        return paper;
    }

    // Picks the paper up at its middle and brings it over the wall, then holds it still.
    void PickOverWall(IOCustomBgPaper* paper) {
        Press(1, ScreenOf({paper->Position().x, paper->Position().y}));
        Move(1, ScreenOf({0.2f, 0.0f}));
        Move(1, ScreenOf({0.4f, 0.0f}));
        // Leaves the paper a few frames to catch up with the finger. At 60 frames a second that is
        // under a tenth of a second, too short to count as held still.
        Step(5);
        // A failure here ends this helper but not the test that called it.
        ASSERT_EQ(paper->currentBg.Get(), wall);
    }

    // Asks the handler for what a save would write now, without going through a file. If it writes
    // nothing, the lookup gives a null value, which counts as empty.
    static engine::Json SavedPapers(InteractiveSystem* of) {
        engine::Json document = engine::Json::object();
        of->Handler<CreatorSystemHandler>()->SaveSkinnedBGData(document);
        return document["SkinnedBG"];
    }

    static void WritePicture(const std::string& file, engine::Color colour) {
        ASSERT_TRUE(StorageManager::Write(file, engine::Image(4, 4, colour).EncodePng()));
    }

    std::shared_ptr<engine::Sprite> rose = Solid(kRose, "paper_wall_rose");
    // Belongs to the room built last; Build sets it anew.
    IESkinnedBG* wall = nullptr;
};

TEST_F(PapersTest, TheMaskGrowsWhileThePaperIsHeldStillAndShrinksWhileItMoves) {
    IOCustomBgPaper* paper = MakePaper({0, -1, 0});
    PickOverWall(paper);
    EXPECT_FLOAT_EQ(paper->bgSize, 16.0f) << "twice the drawn width";
    EXPECT_TRUE(log.Contains("***************Entered The Area*******************Wall"));
    // Just moved: the mask keeps to the wall's least size.
    EXPECT_FLOAT_EQ(paper->maskSize, IOCustomBgPaper::kWallMinimum);

    // Held still, the timer passes 0.4 s and the mask then grows by 42 a second up to the tile size.
    Step(45);
    ASSERT_GT(paper->staticHoldTimer, IOCustomBgPaper::kHeldStillAfter);
    const float before = paper->maskSize;
    Step();
    // One frame's growth: 42 / 60 = 0.7.
    EXPECT_NEAR(paper->maskSize - before, 42.0f / 60.0f, 1e-3f);
    // Another 60 frames would add 42, more than the 16 there is room for, so the size must stop
    // exactly at the tile size.
    Step(60);
    EXPECT_FLOAT_EQ(paper->maskSize, 16.0f);
    EXPECT_LE(paper->staticHoldTimer, IOCustomBgPaper::kHoldCap);
    // The wall previews it at that size about the paper.
    EXPECT_FLOAT_EQ(wall->MaskSize(), 16.0f);
    // The preview uses the _NewTex slots. The wall's own paper stays in the _MainTex slots until a
    // reveal is finished.
    EXPECT_EQ(wall->Properties().GetTexture("_NewTex"), rose->texture);
    EXPECT_EQ(wall->Properties().GetColor("_Color_NewTex"), kRose);

    // Moved along, it shrinks by 60 a second down to the wall's least size.
    float last = paper->maskSize;
    int shrinking = 0;
    for (int i = 0; i < 30; ++i) {
        // Jumping between x = -1 and x = 2 moves the paper on each pass, so the hold never lasts
        // long enough for the mask to grow again.
        Move(1, ScreenOf({i % 2 ? 2.0f : -1.0f, 0.0f}));
        if (paper->maskSize < last)
            ++shrinking;
        last = paper->maskSize;
    }
    // At 60 a second the mask loses 1 a frame, so the way down from 16 is spread over many frames;
    // a mask that dropped at once would be counted a single time.
    EXPECT_GT(shrinking, 10);
    EXPECT_FLOAT_EQ(paper->maskSize, IOCustomBgPaper::kWallMinimum);

    // Leaving the wall closes the preview.
    Move(1, ScreenOf({0.0f, -6.0f}));
    Step(10);
    EXPECT_EQ(paper->currentBg.Get(), nullptr);
    EXPECT_FLOAT_EQ(wall->MaskSize(), 0.0f);
    EXPECT_FLOAT_EQ(paper->maskSize, IOCustomBgPaper::kStartMaskSize);
}

TEST_F(PapersTest, AReleasedPaperIsRevealedFromItsMaskAndSavedFromTheFirstFrame) {
    IOCustomBgPaper* paper = MakePaper({0, -1, 0});
    PickOverWall(paper);
    // Held past 0.4 s, so the mask has begun to grow and the reveal has a size to carry on from.
    Step(30);
    const float held = paper->maskSize;
    // Let go at the point where it was held, so the release itself does not move the paper off the
    // wall.
    Lift(1, ScreenOf({0.4f, 0.0f}));
    ASSERT_TRUE(wall->IsRevealing());
    // The room saved now already holds the new paper.
    engine::Json saved = SavedPapers(room);
    EXPECT_EQ(saved["Wall"]["spriteGuid"], "rose-guid");
    EXPECT_EQ(engine::ColorFromRecordString(saved["Wall"]["customColor"].get<std::string>()), kRose);
    EXPECT_EQ(paper->Position(), (engine::Vector3{-40, 0, 0})) << "parked out of sight";
    EXPECT_TRUE(log.Contains("CR_ObjectSpawned (Category_01=paper_wall_rose)"));

    // It grows by 40 a second from where the hold left it, then becomes the wall's own.
    const float first = wall->MaskSize();
    EXPECT_GE(first, held);
    Step();
    // One frame's growth again, now at the reveal's rate: 40 / 60, about 0.67.
    EXPECT_NEAR(wall->MaskSize() - first, 40.0f / 60.0f, 1e-3f);
    Step(8);
    EXPECT_TRUE(wall->IsRevealing());
    // With the nine frames before, these make 39 frames or 26 units of growth, more than the 16
    // that cover the wall, so the reveal must have ended.
    Step(30);
    EXPECT_FALSE(wall->IsRevealing());
    EXPECT_FLOAT_EQ(wall->MaskSize(), 0.0f);
    // At the end the new picture and tint move into the main slots and the mask closes, so the
    // next preview can start from nothing.
    EXPECT_EQ(wall->Properties().GetTexture("_MainTex"), rose->texture);
    EXPECT_EQ(wall->Properties().GetColor("_Color_MainTex"), kRose);
    EXPECT_EQ(wall->bgRenderer->materialName, engine::RenderEffects::kRevealShader);
    EXPECT_EQ(wall->currBgPaper.Get(), paper);
    EXPECT_EQ(room->GetIEntityByInstanceId(paper->GetInstanceID()), nullptr) << "no longer one of the room's";

    // Two more: the one arriving mid-reveal is thrown away, and a third laid paper ends the first.
    IOCustomBgPaper* second = MakePaper({0, 0, 0}, "second");
    // Setting currentBg and calling OnReleased stands for a whole drag and drop.
    second->currentBg = wall;
    second->OnReleased();
    engine::Ref<IOCustomBgPaper> late(MakePaper({0, 0, 0}, "late"));
    late->currentBg = wall;
    late->OnReleased();
    Step();
    EXPECT_FALSE(late) << "destroyed: the wall was still laying the second paper";
    // The second reveal has to finish first, or the third paper would be thrown away like the late
    // one.
    Step(60);
    IOCustomBgPaper* third = MakePaper({0, 0, 0}, "third");
    third->currentBg = wall;
    third->OnReleased();
    // Taken while the first paper still exists as the wall's previous one. The wall keeps two
    // papers, current and previous, so laying the third pushes the first out.
    engine::Ref<IOCustomBgPaper> firstLaid(paper);
    Step(60);
    EXPECT_FALSE(firstLaid);
    EXPECT_EQ(wall->prevBgPaper.Get(), second);
    EXPECT_EQ(wall->customPaperGuid, "third");
}

TEST_F(PapersTest, APaperLaidJustBeforeAPauseIsSavedAsTheWallsPaperOnlyAndComesBackSo) {
    IOCustomBgPaper* paper = MakePaper({0, -1, 0});
    // As the palette makes it: from its template.
    paper->prefabGuid = "0123456789abcdef0123456789abcdef";
    PickOverWall(paper);
    Lift(1, ScreenOf({0.4f, 0.0f}));
    ASSERT_TRUE(wall->IsRevealing());
    room->OnApplicationPause(true);
    const std::string file = std::string(kRoomId) + ".json";
    // Read with no frame in between: the pause must have written the file by the time it returns,
    // since the app may not run another frame.
    std::optional<std::string> text = StorageManager::ReadNow(file);
    ASSERT_TRUE(text);
    std::optional<engine::Json> saved = engine::ParseJson(*text);
    ASSERT_TRUE(saved);
    EXPECT_EQ((*saved)["items"], engine::Json::array()) << "the paper is no room item";
    EXPECT_EQ((*saved)["SkinnedBG"]["Wall"]["spriteGuid"], "rose-guid");

    // The next launch, paused again mid-visit: still the wall's paper and no item, however often.
    for (int visit = 0; visit < 2; ++visit) {
        engine::Destroy(root);
        // The old room goes before Build makes the next, so the new wall can have its guid from
        // the file alone.
        Step();
        Build();
        EXPECT_EQ(wall->customPaperGuid, "rose-guid");
        room->OnApplicationPause(true);
        // A missing file becomes an empty text, which fails to parse and is caught by the
        // assertion below.
        saved = engine::ParseJson(StorageManager::ReadNow(file).value_or(""));
        ASSERT_TRUE(saved);
        EXPECT_EQ((*saved)["items"], engine::Json::array());
    }
}

TEST_F(PapersTest, APaperBroughtDownOntoTheFloorLeavesTheWallForIt) {
    // A floor just under the wall: a paper over the floor's top still touches the wall's box.
    engine::GameObject* go = engine::GameObject::CreateChild("Floor", root->transform());
    // Two units high about y = -2, so the floor reaches from -3 to -1, where the wall begins.
    go->transform()->SetPosition({0, -2, 20});
    go->AddComponent<engine::BoxCollider2D>()->size = {8, 2};
    engine::SpriteRenderer* drawn = go->AddComponent<engine::SpriteRenderer>();
    drawn->SetSprite(Solid(engine::Color::white(), "plain"));
    drawn->drawMode = engine::SpriteDrawMode::Tiled;
    drawn->size = {8, 2};
    IESkinnedBG* floor = go->AddComponent<IESkinnedBG>();
    floor->bgType = IESkinnedBG::BgType::Floor;
    floor->id = static_cast<int>(IESkinnedBG::BgType::Floor);
    floor->SetISystem(room);
    Step();

    IOCustomBgPaper* paper = MakePaper({0, -1, 0});
    PickOverWall(paper);
    // Down until the paper's middle is on the floor, its top still over the wall's lowest row (a held
    // paper rides a unit above the finger).
    for (int i = 1; i <= 8; ++i)
        Move(1, ScreenOf({0.4f, -2.3f * static_cast<float>(i) / 8.0f}));
    // The finger stops at y = -2.3 and the paper rides at about -1.3. One unit high, it covers
    // -1.8 to -0.8: its middle is on the floor and its top 0.2 still touches the wall.
    Step(20);
    // The two limits guard the setup: above -1 the middle would be on the wall, and below -1.5 the
    // top would no longer reach it and there would be nothing to decide.
    ASSERT_LT(paper->Position().y, -1.0f);
    ASSERT_GT(paper->Position().y, -1.5f);
    EXPECT_EQ(paper->currentBg.Get(), floor);
    EXPECT_FLOAT_EQ(wall->MaskSize(), 0.0f) << "the wall's preview closed";
    Step(60);
    Lift(1, ScreenOf({0.4f, -2.3f}));
    Step();
    EXPECT_EQ(floor->customPaperGuid, "rose-guid");
    EXPECT_NE(wall->customPaperGuid, "rose-guid");
}

TEST_F(PapersTest, APaperLetGoAwayFromEverySurfaceIsGoneWithoutAReport) {
    // Riding a unit above the finger, the paper hangs around y = -3, clear of the wall's lower
    // edge at -1, so the release finds no surface.
    engine::Ref<IOCustomBgPaper> paper(MakePaper({0, -4, 0}));
    Press(1, ScreenOf({0, -4}));
    Move(1, ScreenOf({0.3f, -4.0f}));
    Lift(1, ScreenOf({0.3f, -4.0f}));
    Step();
    EXPECT_FALSE(paper);
    EXPECT_FALSE(log.Contains("ObjectSpawned"));
}

TEST_F(PapersTest, ALaidMadeWallpaperComesBackInPlayModeFromItsPicture) {
    // Written before GetCustomPaperSprite is called below, which takes the picture from this file.
    WritePicture("Wallpaper_3.png", engine::Color{0.48f, 0.77f, 0.5f, 1.0f});
    IOCustomBgPaper* paper = MakePaper({0, -1, 0});
    // Replaces the rose from MakePaper. For a made wallpaper the file name itself is the guid, so
    // the saved room names the picture to read.
    paper->UpdateRendererData(IESkinnedBG::GetCustomPaperSprite("Wallpaper_3.png"), engine::Color::white(),
                              "Wallpaper_3.png");
    PickOverWall(paper);
    Lift(1, ScreenOf({0.4f, 0.0f}));
    // Left at once, mid-reveal: the file already names the new paper.
    room->StartRoutine(room->OnSceneUnload());
    Step();
    std::optional<std::string> text = StorageManager::ReadNow(std::string(kRoomId) + ".json");
    ASSERT_TRUE(text);
    EXPECT_NE(text->find("Wallpaper_3.png"), std::string::npos);

    engine::Destroy(root);
    Step();
    Build({{"sceneId", kRoomId}, {"playMode", true}});
    ASSERT_TRUE(room->IsPlayMode());
    EXPECT_EQ(wall->customPaperGuid, "Wallpaper_3.png");
    std::shared_ptr<engine::Texture> drawn = wall->Properties().GetTexture("_MainTex");
    ASSERT_NE(drawn, nullptr);
    // Compared in steps of 1/255, because a colour such as 0.48 (122.4 steps) does not come back
    // from the picture as the same float.
    EXPECT_EQ(engine::Color32::From(drawn->image().GetPixel(1, 1)),
              engine::Color32::From(engine::Color{0.48f, 0.77f, 0.5f, 1.0f}));
    // The sprite and the material must show the same texture object, not two copies of the
    // picture.
    EXPECT_EQ(wall->bgRenderer->sprite()->texture, drawn);
}

TEST_F(PapersTest, OnlyABareMadeWallpaperNameIsReadAndAMissingPictureShowsWhite) {
    WritePicture("Wallpaper_1.png", engine::Color{0, 0, 1, 1});
    // A real picture in the same folder, in red. If its name were accepted the wall would turn
    // red, so white shows that it was not read.
    ASSERT_TRUE(
        StorageManager::Write("CharacterPalette.png", engine::Image(4, 4, engine::Color{1, 0, 0, 1}).EncodePng()));
    struct Case {
        const char* saved;
        bool read;        // the picture is taken from the storage folder
        const char* kept; // what the next save writes
    };
    // A name is taken when the whole of it is "Wallpaper_", digits and ".png". Names with a folder
    // before or after, without digits, with a letter behind them or with more text at the end are
    // replaced by the white paper's guid.
    const Case cases[] = {
        {"Wallpaper_1.png", true, "Wallpaper_1.png"},
        // A made wallpaper whose picture is gone keeps its name but shows white.
        {"Wallpaper_9.png", false, "Wallpaper_9.png"},
        {"../Wallpaper_1.png", false, IESkinnedBG::kWhiteSpriteGuid},
        {"custom_rooms/../Wallpaper_1.png", false, IESkinnedBG::kWhiteSpriteGuid},
        {"/etc/Wallpaper_1.png", false, IESkinnedBG::kWhiteSpriteGuid},
        {"CharacterPalette.png", false, IESkinnedBG::kWhiteSpriteGuid},
        {"Wallpaper_1.png/../../x.png", false, IESkinnedBG::kWhiteSpriteGuid},
        {"Wallpaper_.png", false, IESkinnedBG::kWhiteSpriteGuid},
        {"Wallpaper_1a.png", false, IESkinnedBG::kWhiteSpriteGuid},
        {"Wallpaper_1.png.png", false, IESkinnedBG::kWhiteSpriteGuid},
        {"Wallpaper_1.pngx", false, IESkinnedBG::kWhiteSpriteGuid},
        {"", false, IESkinnedBG::kWhiteSpriteGuid},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        const engine::Json node = {{"Wall", {{"spriteGuid", c.saved}, {"customColor", ""}}}};
        // The same wall takes the cases in turn, so each has to overwrite what the last one left:
        // after the blue of Wallpaper_1.png, the missing Wallpaper_9.png must turn it white.
        wall->FromJSON(&node);
        std::shared_ptr<engine::Texture> drawn = wall->Properties().GetTexture("_MainTex");
        ASSERT_NE(drawn, nullptr) << "never a missing picture";
        ASSERT_NE(wall->bgRenderer->sprite(), nullptr);
        const engine::Color32 pixel = engine::Color32::From(drawn->image().GetPixel(1, 1));
        EXPECT_EQ(pixel, engine::Color32::From(c.read ? engine::Color{0, 0, 1, 1} : engine::Color::white()));
        EXPECT_EQ(wall->customPaperGuid, c.kept);
        EXPECT_EQ(wall->mainColor, engine::Color::white());
        // The save follows the guid the wall kept: a missing picture's name is written again, so
        // the paper can return with its file, while a refused name is not passed on.
        EXPECT_EQ(SavedPapers(room)["Wall"]["spriteGuid"], c.kept);
    }
    EXPECT_TRUE(log.Contains("is no made wallpaper; it is papered white"));
}

TEST_F(PapersTest, AMadeWallpaperWhosePictureIsLargerThanAnyTheGameWritesShowsWhiteAndKeepsItsName) {
    // 5000 x 5000 pixels in a few kilobytes: decoded, well over a hundred megabytes.
    ASSERT_TRUE(StorageManager::Write("Wallpaper_2.png", testing_support::BlankPng(5000, 5000)));
    // Written by hand in the shape a save has. The room from SetUp is already loaded, so the loop
    // rebuilds it before looking.
    const engine::Json saved = {{"items", engine::Json::array()},
                                {"SkinnedBG", {{"Wall", {{"spriteGuid", "Wallpaper_2.png"}, {"customColor", ""}}}}}};
    ASSERT_TRUE(StorageManager::Write(std::string(kRoomId) + ".json", engine::DumpJson(saved)));
    // The second visit reads what leaving the first one wrote, so the name has to survive a save
    // as well as a load.
    for (int visit = 0; visit < 2; ++visit) {
        SCOPED_TRACE(visit);
        // Makes the warning below belong to this visit.
        log.Clear();
        engine::Destroy(root);
        Step();
        Build({{"sceneId", kRoomId}, {"playMode", true}});
        std::shared_ptr<engine::Texture> drawn = wall->Properties().GetTexture("_MainTex");
        ASSERT_NE(drawn, nullptr);
        // The size check matters because a blank picture could be white too; colour alone would
        // not tell the two apart.
        EXPECT_LE(drawn->image().width(), 8) << "the plain white paper, not the picture";
        EXPECT_EQ(engine::Color32::From(drawn->image().GetPixel(1, 1)), engine::Color32::From(engine::Color::white()));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "5000 x 5000"));
        EXPECT_EQ(wall->customPaperGuid, "Wallpaper_2.png");
        // Left again, the room still names its paper, and the picture is where it was.
        room->StartRoutine(room->OnSceneUnload());
        Step();
        std::optional<std::string> text = StorageManager::ReadNow(std::string(kRoomId) + ".json");
        ASSERT_TRUE(text);
        EXPECT_NE(text->find("Wallpaper_2.png"), std::string::npos);
        EXPECT_TRUE(StorageManager::IsFileExist("Wallpaper_2.png"));
    }
}

TEST_F(PapersTest, AVisitThatPapersNothingKeepsTheScenesOwnPaperOnTheNextVisit) {
    // An unpapered wall adds no entry. If one were written, the next visit would put that paper
    // over the scene's own.
    EXPECT_TRUE(SavedPapers(room).empty());
    room->StartRoutine(room->OnSceneUnload());
    Step();
    engine::Destroy(root);
    Step();
    Build({{"sceneId", kRoomId}, {"playMode", true}});
    // The name tells the original sprite from the white paper used as a fallback, which has the
    // same colour.
    EXPECT_EQ(wall->bgRenderer->sprite()->name, "plain");
    EXPECT_TRUE(wall->customPaperGuid.empty());
}

TEST_F(PapersTest, AnUnreadableTintShowsWhiteAndARoomWithoutAnEntryKeepsItsPaper) {
    // The tint is valid JSON, but its red is a text, so it fails when read as a colour and not
    // when parsed.
    const engine::Json bad = {{"Wall", {{"spriteGuid", ""}, {"customColor", "{\"r\": \"red\"}"}}}};
    wall->FromJSON(&bad);
    EXPECT_EQ(wall->mainColor, engine::Color::white());
    EXPECT_TRUE(log.Contains("is not a colour"));
    // A marker set by hand: if a node without a "Wall" entry were treated as an empty one, it
    // would be overwritten.
    wall->customPaperGuid = "kept";
    const engine::Json other = {{"Floor", {{"spriteGuid", "x"}}}};
    wall->FromJSON(&other);
    EXPECT_EQ(wall->customPaperGuid, "kept");
}

} // namespace
} // namespace wobo::test
