/*
 * Checks photos, balloons, butterflies and the dustbin with its lid, in a room with templates for
 * the last two. Photos are restored from nodes that name files written through StorageManager. The
 * flying objects are tapped, dropped or dragged and then stepped until they settle. The dustbin
 * test is one long sequence in which the same bin is open, closed, saved and opened again, so its
 * steps depend on their order.
 */
#include "tests/game/world/WorldTemplateTest.h"

#include "engine/render/Image.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/storage/StorageManager.h"
#include "game/world/smallobjects/IOBalloon.h"
#include "game/world/smallobjects/IOButterfly.h"
#include "game/world/smallobjects/IODustbin.h"
#include "game/world/smallobjects/IODustbinTop.h"
#include "game/world/smallobjects/IOPhoto.h"
#include "tests/support/BlankPng.h"

#include <gtest/gtest.h>

#include <cmath>

namespace wobo::test {
namespace {

class SmallObjectsTest : public WorldTemplateTest {
protected:
    // Bin and lid need templates because a saved bin makes its lid anew on restore. The baseLine
    // gives the offsets checked later: 0.6 up to the rim and 0.2 towards the front.
    std::vector<TemplateDef> Templates() override {
        return {{"Lid", "IODustbinTop", {1.2f, 0.3f}},
                {"Bin", "IODustbin", {1.2f, 1.4f}, {{"baseLine", {0, 0.6f, -0.2f}}}}};
    }

    void SetUp() override {
        WorldTemplateTest::SetUp();
        MakeRoom();
        LoadRoom();
        Step();
    }

    // Leaves the object outside the room so the caller can set fields first; SetISystem is the
    // caller's job.
    template <class T> T* Build(const std::string& name, engine::Vector3 position, engine::Vector2 size = {1, 1}) {
        engine::GameObject* go = engine::GameObject::CreateChild(name, root->transform());
        go->transform()->SetPosition(position);
        go->AddComponent<engine::BoxCollider2D>()->size = size;
        return go->AddComponent<T>();
    }

    // The picture is drawn by a child object, and the renderer is assigned before the photo meets
    // the room.
    IOPhoto* Photo() {
        IOPhoto* photo = Build<IOPhoto>("Photo", {0, -3, 5});
        engine::GameObject* picture = engine::GameObject::CreateChild("Picture", photo->transform());
        photo->photoRenderer = picture->AddComponent<engine::SpriteRenderer>();
        photo->SetISystem(room);
        return photo;
    }
};

TEST_F(SmallObjectsTest, APhotoReadsOnlyAFileInsideTheStorageFolder) {
    // The uneven 4 by 2 size lets the sprite check below notice swapped sides.
    engine::Image picture(4, 2, engine::Color::white());
    ASSERT_TRUE(StorageManager::Write("photo_1.png", picture.EncodePng()));
    ASSERT_TRUE(StorageManager::Write("photos/photo_2.png", picture.EncodePng()));
    // Larger than any picture the game takes: not decoded, though its name is kept.
    ASSERT_TRUE(StorageManager::Write("photos/huge.png", testing_support::BlankPng(5000, 5000)));
    struct Case {
        std::string path;
        bool accepted;
        bool shown;
    };
    // Accepted means the path has a permitted form, shown means a sprite came of it. Absolute
    // paths, drive letters, backslashes, colons, "." or ".." parts, doubled slashes and embedded
    // null characters are refused. The last case passes its length, 13, because the string would
    // otherwise end at the null and equal the valid "photo_1.png".
    const Case cases[] = {
        {"photo_1.png", true, true},
        {"photos/photo_2.png", true, true},
        {"missing.png", true, false},
        {"photos/huge.png", true, false},
        {"../photo_1.png", false, false},
        {"photos/../../settings.json", false, false},
        {"/etc/passwd", false, false},
        {"C:\\Windows\\win.ini", false, false},
        {"photos\\photo_2.png", false, false},
        {"./photo_1.png", false, false},
        {"photos//photo_2.png", false, false},
        {"file:photo_1.png", false, false},
        {std::string("photo_1.png\0x", 13), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        log.Clear();
        IOPhoto* photo = Photo();
        engine::Json node = {{"spritePath", c.path}};
        photo->FromJSON(&node);
        // Looks at the name alone, not at the disk, which is why "missing.png" passes here and yet
        // shows nothing.
        EXPECT_EQ(IOPhoto::IsStorageFileName(c.path), c.accepted);
        EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "refusing"), !c.accepted);
        EXPECT_EQ(photo->PhotoRenderer()->sprite() != nullptr, c.shown);
        if (c.shown) {
            EXPECT_EQ(photo->PhotoRenderer()->sprite()->pixelsPerUnit, 256.0f);
            // At 256 pixels to a unit, the 4 by 2 picture is 0.015625 by 0.0078125 units.
            EXPECT_EQ(photo->PhotoRenderer()->sprite()->size(), (engine::Vector2{4.0f / 256.0f, 2.0f / 256.0f}));
        }
        // An accepted name is written back even when no picture could be loaded, so a file that is
        // absent for now does not cost the photo its path.
        const engine::Json saved = photo->ToJSON(engine::Json::object());
        EXPECT_EQ(saved.value("spritePath", std::string("?")), c.accepted ? c.path : std::string())
            << "a refused path is not written back";
        engine::Destroy(photo->gameObject());
        Step();
    }
    IOPhoto* photo = Photo();
    // A number in place of the text must leave the photo without a sprite.
    engine::Json notText = {{"spritePath", 7}};
    photo->FromJSON(&notText);
    EXPECT_EQ(photo->PhotoRenderer()->sprite(), nullptr);
    EXPECT_TRUE(photo->onReleaseFilter.IsMatch(ID::STICKYBOARD));
}

TEST_F(SmallObjectsTest, ABalloonThatPopsTakesTheTapAndOneThatMayNotStays) {
    for (bool pops : {true, false}) {
        SCOPED_TRACE(pops);
        IOBalloon* balloon = Build<IOBalloon>("Balloon", {2, 1, 5});
        engine::GameObject* burst = engine::GameObject::CreateChild("Pop", balloon->transform());
        balloon->popVfx = burst->AddComponent<engine::ParticleSystem>();
        // Off, so a burst found playing later was started by the pop and not by being created.
        balloon->popVfx->playOnAwake = false;
        balloon->popOnTap = pops;
        balloon->SetISystem(room);
        // The balloon goes by the butterfly id, yet its release filter differs: it takes walls,
        // which the butterfly in the next test does not.
        EXPECT_EQ(balloon->id, ID::BUTTERFLY);
        EXPECT_TRUE(balloon->onReleaseFilter.IsMatch(ID::WALL));
        EXPECT_TRUE(balloon->onReleaseFilter.IsMatch(ID::TRASH));
        EXPECT_FALSE(balloon->onReleaseFilter.IsMatch(ID::GROUND));
        engine::Ref<IOBalloon> alive(balloon);
        EXPECT_EQ(balloon->OnTap({2, 1}, 1), pops) << "a popped balloon ends the tap";
        Step();
        EXPECT_EQ(static_cast<bool>(alive), !pops);
        if (pops) {
            // Searched from the root, because the balloon is gone by now and its burst has to
            // outlive it. The name need only begin with "Pop", and the x of 2 shows the burst
            // stayed where the balloon was.
            int bursts = 0;
            for (engine::ParticleSystem* p : root->GetComponentsInChildren<engine::ParticleSystem>())
                if (p->isPlaying() && p->gameObject()->name().rfind("Pop", 0) == 0) {
                    ++bursts;
                    EXPECT_NEAR(p->transform()->position().x, 2.0f, 1e-4f);
                }
            EXPECT_EQ(bursts, 1);
        } else {
            engine::Destroy(balloon->gameObject());
            Step();
        }
    }
}

TEST_F(SmallObjectsTest, ABalloonFloatsDownSlowlyAndAButterflyLeansIntoItsFlight) {
    IOBalloon* balloon = Build<IOBalloon>("Balloon", {0, 2, 5});
    balloon->SetISystem(room);
    // The arguments are the height for the bottom edge and the depth. The bottom starts at 2 - 0.5
    // = 1.5, so it has 5 units to fall; it must be under way after 100 steps and down after 360.
    balloon->DropTo(-3.5f, 6.0f);
    Step(100);
    const float after100 = balloon->Bottom();
    EXPECT_GT(after100, -3.0f) << "a third of the way at most";
    EXPECT_LT(after100, 1.5f);
    Step(260);
    EXPECT_NEAR(balloon->Bottom(), -3.5f, 1e-3f);
    EXPECT_NEAR(balloon->Position().z, 6.0f, 1e-4f);

    IOButterfly* butterfly = Build<IOButterfly>("Butterfly", {0, 0, 5});
    // Set before the butterfly meets the room, which then moves it from z 5 to 4.
    butterfly->zPosition = 4.0f;
    butterfly->SetISystem(room);
    EXPECT_EQ(butterfly->Position().z, 4.0f);
    EXPECT_EQ(butterfly->elevationOffset, 0.7f);
    // Dragged through real pointer events, ten moves of 0.3 units to the right. The lean is read
    // before the lift, while the drag still holds it.
    Press(1, ScreenOf({0, 0}));
    for (int i = 1; i <= 10; ++i)
        Move(1, ScreenOf({0.3f * static_cast<float>(i), 0}));
    const float lean = butterfly->LocalRotation().z;
    // A negative turn about z is clockwise, which carries the top to the right.
    EXPECT_LT(lean, -0.05f) << "moving right, its top turns right";
    Lift(1, ScreenOf({3, 0}));
    Step(120);
    EXPECT_NEAR(butterfly->LocalRotation().z, 0.0f, 1e-3f) << "let go, it rights itself";
    EXPECT_TRUE(butterfly->onReleaseFilter.IsMatch(ID::TRASH));
    EXPECT_FALSE(butterfly->onReleaseFilter.IsMatch(ID::WALL));
}

TEST_F(SmallObjectsTest, TheDustbinSwallowsThingsUntilItsLidIsOnAndKeepsItsLidAcrossASave) {
    IODustbin* bin = Make<IODustbin>("Bin", {0, -3, 5});
    IODustbinTop* lid = Make<IODustbinTop>("Lid", {3, -3, 5});
    ASSERT_TRUE(bin && lid);
    engine::GameObject* poofObject = engine::GameObject::CreateChild("Poof", bin->transform());
    poofObject->AddComponent<engine::ParticleSystem>();
    // The Poof child was added after the bin was made, so Init is run now for the bin to find it
    // as vfxPoof.
    bin->Init();
    ASSERT_NE(bin->vfxPoof.Get(), nullptr);
    EXPECT_FALSE(bin->vfxPoof->isPlaying());
    EXPECT_EQ(bin->OnPointerDown({0, -3}, 1), nullptr) << "it cannot be picked up";

    IOSimple* ball = Build<IOSimple>("Ball", {0, 0, 5});
    ball->SetISystem(room);
    engine::Ref<IOSimple> ballAlive(ball);
    ASSERT_TRUE(bin->OnHandleInteractee(ball));
    EXPECT_TRUE(bin->vfxPoof->isPlaying());
    Step(10);
    ASSERT_TRUE(ballAlive);
    // The bin's z of 5 plus the baseLine's -0.2 gives 4.8. At 10 steps the ball is still in
    // flight, and 30 steps later it is gone.
    EXPECT_NEAR(ball->Position().z, 4.8f, 1e-3f) << "it flies in in front of the bin";
    Step(30);
    EXPECT_FALSE(ballAlive) << "thrown away";

    ASSERT_TRUE(bin->OnHandleInteractee(lid));
    EXPECT_TRUE(bin->isClosed);
    Step(60);
    EXPECT_EQ(lid->Parent(), bin);
    // The bin stands at -3 and its baseLine is 0.6 up, so the lid's bottom edge rests at -2.4.
    EXPECT_NEAR(lid->Bottom(), -3.0f + 0.6f, 1e-3f) << "it rests on the rim";
    IOSimple* book = Build<IOSimple>("Book", {0, 0, 5});
    book->SetISystem(room);
    // A second lid is tried as well as a book, since a lid is what the open bin would accept as
    // its cover.
    IODustbinTop* second = Make<IODustbinTop>("Lid", {5, -3, 5});
    EXPECT_FALSE(bin->OnHandleInteractee(book)) << "closed, it refuses everything";
    EXPECT_FALSE(bin->OnHandleInteractee(second));

    // Saved and restored, the lid is inside the bin's node, not beside it.
    const engine::Json node = bin->ToJSON(engine::Json::object());
    ASSERT_TRUE(node.contains("child"));
    // Restored into a fresh bin elsewhere, so the lid counted below cannot be the first bin's own.
    IODustbin* again = Make<IODustbin>("Bin", {-6, -3, 5});
    again->FromJSON(&node);
    EXPECT_TRUE(again->isClosed);
    int lidsOnIt = 0;
    // Counts lids whose Parent is the new bin and not just those found below it. More than one
    // would mean the restore had added a duplicate.
    for (IODustbinTop* top : again->gameObject()->GetComponentsInChildren<IODustbinTop>())
        lidsOnIt += top->Parent() == again ? 1 : 0;
    EXPECT_EQ(lidsOnIt, 1);

    lid->SetParent(nullptr, nullptr);
    EXPECT_FALSE(bin->isClosed) << "taking the lid off opens it again";
    // The same book that was refused while the lid was on, so the lid is the one thing that
    // changed.
    EXPECT_TRUE(bin->OnHandleInteractee(book));
}

} // namespace
} // namespace wobo::test
