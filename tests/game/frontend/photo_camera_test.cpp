/*
 * Takes photos of a whole room and checks their size, colours, file names and what is left on
 * disk. Visit builds the room with a day and night and wires up the camera and its preview; a
 * photo is then captured, shown in the preview, and either saved or discarded. Capture, preview
 * and closing take several frames, so the tests step between the calls before they look at the
 * result.
 */
#include "tests/game/world/WorldTest.h"

#include "engine/data/FileSystem.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/platform/Application.h"
#include "engine/render/Image.h"
#include "engine/render/Light2D.h"
#include "engine/ui/RawImage.h"
#include "game/catalogue/daynight/IODayNight.h"
#include "game/frontend/photo/ScreenShotCamera.h"
#include "game/world/room/IOScrollingObject.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace wobo::test {
namespace {

// A colour of its own for the night sky, so a single corner pixel can prove that the photo shows
// the night.
const engine::Color kBgNight{0.1f, 0.2f, 0.4f, 1.0f};
// Both photos of the test are kept in this second.
const engine::DateTime kMoment{2026, 12, 18, 1, 20, 33};

// A room of the given width with a day and night, and the game-wide photo camera with its preview.
class PhotoCameraTest : public WorldTest {
protected:
    // The order matters: the day and night gets its parts and colour before the room is set up and
    // loaded, and the photo camera is given the finished room last.
    void Visit(float width) {
        MakeRoom(width);
        engine::GameObject* sky = engine::GameObject::CreateChild("DayNight", camera->transform());
        sky->AddComponent<engine::BoxCollider2D>()->size = {1.5f, 1.5f};
        sky->AddComponent<engine::Light2D>();
        dayNight = sky->AddComponent<IODayNight>();
        dayNight->BgNightColor = kBgNight;
        room->SetUp();
        LoadRoom({{"sceneId", "premade_rooms/Den"}, {"playMode", true}});
        Step(5);
        engine::GameObject* holder = engine::GameObject::Create("PhotoCamera");
        photo = holder->AddComponent<ScreenShotCamera>();
        engine::GameObject* frame = engine::GameObject::CreateChild("Preview", holder->transform());
        // Hidden from the start, so that a preview seen later was opened by a capture.
        frame->SetActive(false);
        photo->ssBg = frame;
        photo->displayImage = frame->AddComponent<engine::RawImage>();
        photo->SetUpScreenShotCamera(room);
    }

    // A photo taken, shown and kept; the path it was kept at.
    std::string TakeAndKeep() {
        photo->TakeScreenShot();
        Step(60);
        EXPECT_TRUE(photo->IsPreviewShown());
        // Set right before saving, on each call, because the file name is made from the time of
        // saving and the steps in between may move the clock.
        engine::Time::clock().SetNow(kMoment);
        photo->SaveImageToDevice();
        Step(40);
        EXPECT_FALSE(photo->IsPreviewShown()) << "the preview closes";
        return photo->LastSavedPath();
    }

    IODayNight* dayNight = nullptr;
    ScreenShotCamera* photo = nullptr;
};

TEST_F(PhotoCameraTest, APhotoOfTheWholeRoomAtNightIsWrittenIntoTheAlbumOncePerName) {
    Visit(18.0f);
    // The tap turns day into night; the steps after it let the change finish before the photo is
    // taken.
    ASSERT_TRUE(dayNight->OnTap({0, 0}, 0));
    Step(70);
    ASSERT_FALSE(dayNight->IsDay());
    const std::string album = engine::Application::picturesPath() + "/Wobo";
    EXPECT_EQ(album, engine::Engine::Current()->config().dataDir + "/Pictures/Wobo") << "in tests, the data folder";

    const std::string first = TakeAndKeep();
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(std::filesystem::path(first).parent_path().string(), album);
    EXPECT_EQ(std::filesystem::path(first).filename().string(), "ss_12-18-2026_01-20-33.png");
    std::optional<engine::Image> picture = engine::Image::Load(first);
    ASSERT_TRUE(picture);
    // The longer side gets 4096 pixels and the other follows the room's shape: 18 / 11.52 =
    // 1.5625, and 4096 / 1.5625 = 2621.44, cut to 2621.
    EXPECT_EQ(picture->width(), 4096);
    EXPECT_EQ(picture->height(), 2621) << "4096 / (18 / 11.52)";
    const engine::Color32 corner = picture->GetPixel32(0, 0);
    EXPECT_EQ(corner, engine::Color32::From(kBgNight)) << "the night sky behind the room";
    // Kept to show later that the second photo did not overwrite this file.
    const auto firstBytes = engine::FileSystem::Current()->ReadBytes(first);

    // The same second again: a second file, the first left as it was.
    const std::string second = TakeAndKeep();
    ASSERT_FALSE(second.empty());
    EXPECT_EQ(std::filesystem::path(second).filename().string(), "ss_12-18-2026_01-20-33_2.png");
    EXPECT_EQ(engine::FileSystem::Current()->ReadBytes(first), firstBytes);
    // Exactly two files, so saving leaves nothing else behind in the album.
    EXPECT_EQ(engine::FileSystem::Current()->ListFiles(album).size(), 2u);
}

TEST_F(PhotoCameraTest, BackDiscardsTheShownPhotoAndARoomOfNoWidthTakesNone) {
    Visit(11.52f);
    photo->TakeScreenShot();
    Step(60);
    ASSERT_TRUE(photo->IsPreviewShown());
    ASSERT_TRUE(photo->tex);
    EXPECT_EQ(photo->tex->height(), 4096) << "a room 11.52 wide is a square photo";
    // True means that a shown photo was there to discard; once it is gone the same call returns
    // false.
    EXPECT_TRUE(photo->OnBack());
    Step(40);
    EXPECT_FALSE(photo->IsPreviewShown());
    EXPECT_FALSE(photo->OnBack()) << "nothing left to discard";
    // Not even the album folder exists, since it was only shown and never saved.
    EXPECT_FALSE(std::filesystem::exists(engine::Application::picturesPath() + "/Wobo"));

    // The photo's shape comes from this collider. With a width of 0 there is no usable ratio, so
    // no preview may open and the camera must not stay stuck capturing.
    room->Scroller()->MainCollider()->size = {0.0f, 12.0f};
    photo->TakeScreenShot();
    Step(60);
    EXPECT_FALSE(photo->IsPreviewShown());
    EXPECT_FALSE(photo->IsCapturing());
}

} // namespace
} // namespace wobo::test
