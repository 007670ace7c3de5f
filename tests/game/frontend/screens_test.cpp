/*
 * Opens the game's dialog screens and checks what each answer does: erasing the storage, asking
 * about a building, resetting a character, leaving the game and choosing an age group. Most tests
 * load a screen by name, make it current, call one of its answers or queue the back key, and step
 * the engine before looking at the result. A closed screen shows as a null current screen. The age
 * group screen is put together by hand from toggles and a button instead of being loaded.
 */
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiImage.h"
#include "game/core/storage/StorageManager.h"
#include "game/frontend/screens/AgeGroupScreen.h"
#include "game/frontend/screens/BuildingEditScreen.h"
#include "game/creator/CharacterResetScreen.h"
#include "game/frontend/screens/GameUpdateScreen.h"
#include "tests/game/frontend/FrontendTest.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>

namespace wobo::test {
namespace {

class ScreensTest : public FrontendTest {
protected:
    // Gives null if nothing loads under the name or the loaded screen is of another type, and then
    // shows nothing, so callers check the result before using it. The two steps let the screen
    // come up.
    template <class T> T* Open(const char* name) {
        auto* screen = dynamic_cast<T*>(ScreenManager::LoadScreen(name));
        if (screen)
            ScreenManager::SetScreen(screen);
        Step(2);
        return screen;
    }
    std::filesystem::path Storage() const { return std::filesystem::path(StorageManager::ExternalLocation()); }
    // The parent folders are made first, because an output stream does not create them and would
    // write nothing.
    void Save(const std::string& relative) {
        std::filesystem::create_directories((Storage() / relative).parent_path());
        std::ofstream(Storage() / relative) << R"({"items":[]})";
    }
};

// The erase goes through all subfolders but removes files only. The tutorial state and the volume
// are set beforehand to show that the settings survive.
TEST_F(ScreensTest, ResetErasesEveryFileKeepsTheFoldersAndTheSettingsAndClosesAfterItsAnimation) {
    for (const char* file : {"building.json", "premade_rooms/Kitchen_MH.json", "custom_rooms/Bakery.json",
                             "custom_rooms/Bakery.png", "CustomAdultCharacters/a/b.json"})
        Save(file);
    Settings().SetString(GameManager::kTutorialStateKey, "Completed");
    GameManager::SetGlobalVolume(0);
    auto* screen = Open<GameUpdateScreen>("GameUpdate");
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->popup->activeSelf());
    EXPECT_FALSE(screen->resetAnim->activeSelf());
    screen->ResetGame();
    Step(2);
    EXPECT_FALSE(screen->popup->activeSelf());
    EXPECT_TRUE(screen->resetAnim->activeSelf());
    // Counts regular files alone, since the folders are meant to remain and would be counted too.
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(Storage()))
        files += entry.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 0);
    for (const char* folder : {"premade_rooms", "custom_rooms", "CustomAdultCharacters/a"})
        EXPECT_TRUE(std::filesystem::is_directory(Storage() / folder)) << folder;
    const std::string erased = Settings().GetString(GameUpdateScreen::kLastErasedTimeKey, "");
    // An empty text would pass the digit check and make stoll throw, so the test ends here in that
    // case.
    ASSERT_FALSE(erased.empty());
    EXPECT_TRUE(std::all_of(erased.begin(), erased.end(), [](unsigned char c) { return std::isdigit(c); }));
    EXPECT_EQ(std::stoll(erased), engine::Time::Now().ToSeconds());
    EXPECT_EQ(Settings().GetString(GameManager::kTutorialStateKey, ""), "Completed");
    EXPECT_EQ(GameManager::GlobalVolume(), 0);
    // Up while the erase animation plays, gone once it has ended.
    Seconds(1.0);
    EXPECT_EQ(ScreenManager::CurrentScreen(), screen);
    Seconds(1.0);
    EXPECT_EQ(ScreenManager::CurrentScreen(), nullptr);
    EXPECT_TRUE(log.Contains("AE_AnimationEnd"));
    EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "erase animation sent no end"));
}

// The screen normally waits for the animation's end event; maxAnimationWait is the limit when none
// arrives. With 1.5 s it is still up after 1.2 s and gone after 1.8 s.
TEST_F(ScreensTest, ResetClosesWhenTheAnimationNeverEnds) {
    auto* screen = Open<GameUpdateScreen>("GameUpdate");
    ASSERT_NE(screen, nullptr);
    // An erase picture without its animator: its end event never comes.
    screen->resetAnim = nullptr;
    screen->maxAnimationWait = 1.5f;
    screen->ResetGame();
    Seconds(1.2);
    EXPECT_EQ(ScreenManager::CurrentScreen(), screen);
    Seconds(0.6);
    EXPECT_EQ(ScreenManager::CurrentScreen(), nullptr);
    // The limit of 1.5 s appears in the message as 1, without its fraction.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "erase animation sent no end within 1 s"));
}

// Both ways out, the dismiss call and the back key, must leave the file in place and store no
// erase time, which only a reset writes.
TEST_F(ScreensTest, ResetDismissedOrBackedOutOfErasesNothing) {
    for (bool useBack : {false, true}) {
        Save("building.json");
        auto* screen = Open<GameUpdateScreen>("GameUpdate");
        ASSERT_NE(screen, nullptr);
        if (useBack) {
            // The key is only queued here; the steps that follow let the screen react to it.
            engine().input().QueueBackKey();
            Step(2);
        } else {
            screen->Dismiss();
            Step(2);
        }
        EXPECT_EQ(ScreenManager::CurrentScreen(), nullptr);
        EXPECT_TRUE(std::filesystem::exists(Storage() / "building.json"));
        EXPECT_FALSE(Settings().HasKey(GameUpdateScreen::kLastErasedTimeKey));
    }
}

TEST_F(ScreensTest, BuildingQuestionShowsTheLocalisedTextAndAnEnlargedPictureAndRunsYesOnce) {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->rect = engine::Rect{0, 0, 100, 80};
    sprite->guid = "test-building";
    struct Case {
        const char* key;
        const char* shown;
        bool yes;
    };
    for (const Case& c : {Case{"Delete?", "Take this house away?", true},
                          Case{"Reset?", "Start this room again?", false}, Case{"Unknown key", "Unknown key", true}}) {
        SCOPED_TRACE(c.key);
        auto* screen = Open<BuildingEditScreen>("BuildingEditScreen");
        ASSERT_NE(screen, nullptr);
        int ran = 0;
        screen->SetData(sprite, c.key, [&ran] { ++ran; });
        EXPECT_EQ(screen->descriptionText->text, c.shown);
        const engine::Vector2 size = screen->buildingImage->rectTransform()->sizeDelta();
        EXPECT_NEAR(size.x, 130.0f, 0.01f);
        EXPECT_NEAR(size.y, 104.0f, 0.01f);
        if (c.yes)
            screen->OnYes();
        else
            screen->OnNo();
        Step(2);
        EXPECT_EQ(ran, c.yes ? 1 : 0);
        EXPECT_EQ(ScreenManager::CurrentScreen(), nullptr);
    }
    // The town's own pictures are drawn large: enlarged, the picture would cover the question's
    // words, so it shrinks into its box, keeping its shape.
    {
        // At 1.3 times its size this would be about 666 by 333. Its sides are 2 to 1, the ratio
        // checked after shrinking.
        auto big = std::make_shared<engine::Sprite>();
        big->rect = engine::Rect{0, 0, 512, 256};
        big->guid = "town-building";
        auto* screen = Open<BuildingEditScreen>("BuildingEditScreen");
        ASSERT_NE(screen, nullptr);
        engine::RectTransform* picture = screen->buildingImage->rectTransform();
        // Has to be read before SetData, which resizes this same rectangle.
        const engine::Vector2 box = picture->sizeDelta();
        screen->SetData(big, "Delete?", {});
        const engine::Vector2 size = picture->sizeDelta();
        EXPECT_LE(size.x, box.x + 0.01f);
        EXPECT_LE(size.y, box.y + 0.01f);
        EXPECT_NEAR(size.x / size.y, 2.0f, 0.01f);
        // Corner 0 is the lower left and corner 2 the upper right, so their difference gives width
        // and height. World space makes the picture and the text comparable although each has its
        // own local coordinates.
        const auto worldRect = [](const engine::RectTransform* r) {
            engine::Vector3 c[4];
            r->GetWorldCorners(c);
            return engine::Rect{c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
        };
        EXPECT_FALSE(worldRect(picture).Overlaps(worldRect(screen->descriptionText->rectTransform())))
            << "the picture covers the question";
        screen->OnNo();
        Step(2);
    }
    // Without a callback yes only closes.
    auto* screen = Open<BuildingEditScreen>("BuildingEditScreen");
    ASSERT_NE(screen, nullptr);
    screen->OnYes();
    Step(2);
    EXPECT_EQ(ScreenManager::CurrentScreen(), nullptr);
}

// All three answers close the screen, but the callback runs for Reset alone, and exactly once. The
// back key counts as a cancel.
TEST_F(ScreensTest, CharacterResetRunsItsActionOnlyOnReset) {
    enum class Answer { Reset, Cancel, Back };
    for (Answer answer : {Answer::Reset, Answer::Cancel, Answer::Back}) {
        auto* screen = Open<CharacterResetScreen>("CharacterReset");
        ASSERT_NE(screen, nullptr);
        int ran = 0;
        screen->callBack = [&ran] { ++ran; };
        if (answer == Answer::Reset)
            screen->OnReset();
        else if (answer == Answer::Cancel)
            screen->OnCancel();
        else
            engine().input().QueueBackKey();
        // Needed most for the back key, which is queued above and takes effect only while the
        // engine steps.
        Step(2);
        EXPECT_EQ(ran, answer == Answer::Reset ? 1 : 0);
        EXPECT_EQ(ScreenManager::CurrentScreen(), nullptr);
    }
}

// The back key switches the panel on and then off again. The native dialog is a separate path:
// "No" leaves the game running and uses that dialog up, so it is shown again before "Yes" makes
// the engine quit.
TEST_F(ScreensTest, BackAtHomeTogglesTheExitPanelAndTheExitDialogsYesQuits) {
    ASSERT_NE(OpenHome(), nullptr);
    engine::GameObject* panel = manager->exitDialogPanel.Get();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->activeSelf());
    engine().input().QueueBackKey();
    Step(2);
    EXPECT_TRUE(panel->activeSelf());
    engine().input().QueueBackKey();
    Step(2);
    EXPECT_FALSE(panel->activeSelf());
    manager->ShowExitDialog();
    ASSERT_EQ(sdk::NativeDialogs::OpenCount(), 1u);
    EXPECT_TRUE(sdk::NativeDialogs::Answer("No"));
    Step(2);
    EXPECT_FALSE(engine().hasQuit());
    manager->ShowExitDialog();
    EXPECT_TRUE(sdk::NativeDialogs::Answer("Yes"));
    Step(3);
    EXPECT_TRUE(engine().hasQuit());
}

} // namespace
} // namespace wobo::test

namespace wobo::test {
namespace {

// Submitting depends on currentSelectedIndex, which is the position of the chosen toggle in
// ageToggleButtons, or -1 with none chosen; the button can be pressed only while there is a
// choice.
TEST_F(ScreensTest, AgeGroupSubmitNeedsAChoiceAndStoresThatTheAgeIsKnown) {
    engine::GameObject* object = engine::GameObject::Create("UserAgeGroupScreen");
    auto* screen = object->AddComponent<AgeGroupScreen>();
    std::vector<engine::Toggle*> toggles;
    for (int i = 0; i < 4; ++i) {
        engine::GameObject* t = engine::GameObject::CreateChild("Age" + std::to_string(i), object->transform());
        t->AddComponent<engine::UiImage>();
        toggles.push_back(t->AddComponent<engine::Toggle>());
        screen->ageToggleButtons.emplace_back(toggles.back());
    }
    screen->submitButton =
        engine::GameObject::CreateChild("Submit", object->transform())->AddComponent<engine::Button>();
    // Comes after the toggles and the button are in place, so that switching a toggle reaches the
    // screen.
    screen->Init();
    toggles[2]->SetIsOn(true);
    EXPECT_EQ(screen->currentSelectedIndex, 2);
    EXPECT_TRUE(screen->submitButton->interactable);
    toggles[2]->SetIsOn(false);
    EXPECT_EQ(screen->currentSelectedIndex, -1);
    EXPECT_FALSE(screen->submitButton->interactable);
    toggles[1]->SetIsOn(true);
    // Back is refused even though an age is chosen, so submitting is what completes the screen.
    EXPECT_FALSE(screen->OnBack());
    screen->OnSubmitButtonClicked();
    EXPECT_EQ(Settings().GetInt(AgeGroupScreen::kUserAgeDefinedKey, 0), 1);
    EXPECT_TRUE(log.Contains("OnboardingAgeGroup"));
    // The index has the same meaning as the toggle's position. Values outside 0 to 3, such as 4
    // and -1, give an empty name.
    const std::vector<std::pair<int, std::string>> names = {{0, "5-9"}, {1, "10-12"}, {2, "13-16"},
                                                            {3, "16+"}, {4, ""},      {-1, ""}};
    for (const auto& [index, name] : names)
        EXPECT_EQ(AgeGroupScreen::AgeGroupName(index), name) << index;
}

} // namespace
} // namespace wobo::test
