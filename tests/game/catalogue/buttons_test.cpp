#include "tests/game/world/WorldTest.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "game/catalogue/buttons/IEButtonGroup.h"
#include "game/catalogue/buttons/IOButton.h"
#include "game/catalogue/buttons/IOFloorButton.h"
#include "game/catalogue/buttons/IOObstructTapInput.h"

#include <gtest/gtest.h>

namespace wobo::test {
namespace {

class ButtonsTest : public WorldTest {
protected:
    template <class T> T* Fixed(const std::string& name, engine::Vector3 at, bool join = true) {
        engine::GameObject* go = engine::GameObject::CreateChild(name, root->transform());
        go->transform()->SetPosition(at);
        go->AddComponent<engine::BoxCollider2D>()->size = engine::Vector2{1.0f, 1.0f};
        go->AddComponent<engine::SpriteRenderer>()->SetSprite(offPicture);
        T* made = go->AddComponent<T>();
        if (join)
            made->SetISystem(room);
        return made;
    }

    std::shared_ptr<engine::Sprite> offPicture =
        engine::Sprite::Create(engine::Texture::Solid(4, 4, engine::Color(1, 0, 0, 1)));
};

TEST_F(ButtonsTest, AGroupOfButtonsActsAsRadioButtonsAndALoneButtonToggles) {
    MakeRoom();
    LoadRoom();
    engine::GameObject* groupObject = engine::GameObject::CreateChild("Group", root->transform());
    groupObject->AddComponent<engine::BoxCollider2D>();
    auto* group = groupObject->AddComponent<IEButtonGroup>();
    std::vector<IOButton*> buttons;
    std::vector<int> clicks(3, 0);
    for (int i = 0; i < 3; ++i) {
        IOButton* b = Fixed<IOButton>("Button" + std::to_string(i), {static_cast<float>(i * 2), 0, 0}, false);
        b->buttonGroup = group;
        b->onClick.Add([&clicks, i] { ++clicks[static_cast<size_t>(i)]; });
        group->buttonsList.emplace_back(b);
        buttons.push_back(b);
    }
    group->SetISystem(room);
    Step();
    for (IOButton* b : buttons)
        ASSERT_EQ(b->OwnSystem(), room) << "the group joins its buttons to the room";
    auto onStates = [&] {
        std::vector<bool> on;
        for (IOButton* b : buttons)
            on.push_back(b->isOn);
        return on;
    };
    EXPECT_TRUE(buttons[0]->OnTap({0, 0}, 1));
    EXPECT_TRUE(buttons[1]->OnTap({2, 0}, 1));
    EXPECT_EQ(onStates(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(buttons[0]->spriteRenderer->sprite(), offPicture) << "switched off, it shows its off picture";
    // Tapped again, the one that is on changes nothing and runs nothing.
    EXPECT_TRUE(buttons[1]->OnTap({2, 0}, 1));
    EXPECT_EQ(onStates(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(clicks, (std::vector<int>{1, 1, 0}));

    // Without a group a button switches on and off in turn and runs its actions every time.
    IOButton* lone = Fixed<IOButton>("Lone", {8, 0, 0});
    int loneClicks = 0;
    lone->onClick.Add([&loneClicks] { ++loneClicks; });
    Step();
    std::vector<bool> seen;
    for (int i = 0; i < 3; ++i) {
        lone->OnTap({8, 0}, 1);
        seen.push_back(lone->isOn);
    }
    EXPECT_EQ(seen, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(loneClicks, 3);
}

TEST_F(ButtonsTest, AFloorSwitchGlidesTheCameraAllTheWayToItsFloorAndLocksTheViewThere) {
    MakeRoom(40, {0, 10});
    LoadRoom();
    Step();
    ASSERT_TRUE(scroller()->lockY);
    IOFloorButton* upstairs = Fixed<IOFloorButton>("ToUpstairs", {0, -2, 0});
    upstairs->floorIndex = 1;
    Step();
    EXPECT_TRUE(upstairs->OnTap({0, -2}, 1));
    EXPECT_FALSE(scroller()->lockY);
    // On a slow device (15 frames a second) the glide, eased by a share of the way each frame, outlasts
    // the half-second wait; locked then, the view would stop short of the floor.
    float afterWait = 0.0f;
    for (int frame = 1; frame <= 60; ++frame) {
        engine().Step(1.0 / 15.0, 1.0 / 15.0);
        if (frame == 8)
            afterWait = camera->transform()->localPosition().y;
    }
    EXPECT_LT(afterWait, 9.0f) << "the wait is shorter than the glide";
    EXPECT_NEAR(camera->transform()->localPosition().y, 10.0f, 0.02f);
    EXPECT_TRUE(scroller()->lockY);
    EXPECT_EQ(scroller()->MultiTrackIndex(), 1);

    // A second tap within the wait starts it again: the view stays free until the new glide ends.
    IOFloorButton* downstairs = Fixed<IOFloorButton>("ToDownstairs", {0, 8, 0});
    Step();
    downstairs->OnTap({0, 8}, 1);
    Step(20);
    downstairs->OnTap({0, 8}, 1);
    Step(20);
    EXPECT_FALSE(scroller()->lockY);
    Step(240);
    EXPECT_NEAR(camera->transform()->localPosition().y, 0.0f, 0.02f);
    EXPECT_TRUE(scroller()->lockY);
}

TEST_F(ButtonsTest, ATapBlockerTakesTapsAndLetsDragsThroughToWhatLiesBehind) {
    MakeRoom();
    LoadRoom();
    // Taps go to what lies under the finger in the order the room made it: the blocker first.
    auto* blocker = Fixed<IOObstructTapInput>("Blocker", {0, 0, -1});
    CountingObject* behind = MakeObject("Behind", {0, 0, 1});
    Step();
    EXPECT_TRUE(blocker->onReleaseFilter.interactors.empty());
    EXPECT_FALSE(blocker->InteracteeCollider()->enabled());
    Press(1, ScreenOf({0, 0}));
    Lift(1, ScreenOf({0, 0}));
    EXPECT_EQ(behind->taps, 0);
    // A drag starts on the object behind it.
    Press(1, ScreenOf({0, 0}));
    Move(1, ScreenOf({2, 0}));
    EXPECT_TRUE(behind->IsSelected());
    Lift(1, ScreenOf({2, 0}));
}

} // namespace
} // namespace wobo::test
