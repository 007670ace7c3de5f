/*
 * Runs the palette strip frame by frame: how many people make a page, how they load, how a finger
 * scrolls the strip or pulls someone out, how a drop puts them back, and what happens when the
 * room goes away. Entering a room lays out pages of placeholders, and stepping frames turns those
 * of the current page into people. The tests then call the pointer and drop handlers directly and
 * compare the strip, the play area and the stored tabs. Device memory and stored files have to be
 * set before EnterRoom, because the pages are laid out there.
 */
#include "tests/game/build/CharacterPaletteTest.h"

#include "engine/platform/Application.h"
#include "game/characters/expressions/AnimationPalette.h"

#include <climits>
#include <gtest/gtest.h>
#include <stdexcept>

namespace wobo::test {
namespace {

using PaletteTest = CharacterPaletteTest;

// The size is the view divided by the gap, rounded down and held between 1 and 7: 17.8 / 2.5 =
// 7.12 gives 7, 7.4 / 2.5 = 2.96 gives 2, 1 / 2.5 = 0.4 is raised to 1, and 400 is cut to 7. At
// 2000 MB the same 7.12 gives 4, at 2001 MB 7 again, so the limit itself counts as little memory.
// A gap of zero or a negative view gives 1.
TEST(PalettePageSize, FollowsTheViewWidthAndTheDevicesMemory) {
    struct Case {
        float view;
        float gap;
        int memory;
        int expected;
    };
    const Case cases[] = {
        {17.8f, 2.5f, 4096, 7}, {17.8f, 2.5f, 2000, 4},  {17.8f, 2.5f, 2001, 7}, {7.4f, 2.5f, 4096, 2},
        {1.0f, 2.5f, 4096, 1},  {400.0f, 1.0f, 4096, 7}, {17.8f, 0.0f, 4096, 1}, {-5.0f, 2.5f, 4096, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BatchPaletteContent::PageSize(c.view, c.gap, c.memory), c.expected)
            << c.view << " / " << c.gap << " at " << c.memory << " MB";
}

TEST_F(PaletteTest, AViewOfSevenLoadsSevenMenOneAFrameAndTheRestOnTheNextPage) {
    EnterRoom("premade_rooms/A");
    BatchPaletteContent* pages = Pages();
    ASSERT_NE(pages, nullptr);
    EXPECT_EQ(pages->BatchSize, 7);
    ASSERT_EQ(pages->BatchCount(), 1);
    // Counted before any frame has run: the slots exist as placeholders from the start and loading
    // replaces them in place.
    EXPECT_EQ(pages->batches[0]->paletteObjects.size(), 7u);
    EXPECT_TRUE(log.Contains("RAM : "));

    // Switching the category rebuilds the pages, so the frame counts below start from here, with
    // the two women.
    Palette()->ToggleCharacters(1);
    ASSERT_EQ(pages->BatchCount(), 1);
    // The page loads one person a frame, after a frame's wait.
    EXPECT_EQ(LoadedPerson(0), nullptr);
    Step(1);
    // The list holds two although one person is loaded, so it counts placeholders as well.
    EXPECT_EQ(Palette()->GetCharacterLoadedInPalette().size(), 2u);
    EXPECT_NE(LoadedPerson(0), nullptr);
    EXPECT_EQ(LoadedPerson(1), nullptr);
    Step(1);
    EXPECT_NE(LoadedPerson(1), nullptr);
    // One more frame after the last person marks the page as loaded. Two people therefore take
    // three frames, and seven men fit into the ten frames that other tests step.
    Step(1);
    EXPECT_TRUE(pages->batches[0]->IsLoaded);
    EXPECT_EQ(pages->currentCount, 2);
}

TEST_F(PaletteTest, FewerMemoryPagesOfFourAndASwipeLoadsTheNextPage) {
    // Must come before EnterRoom: 2000 MB gives pages of four, which splits the seven men into 4
    // and 3.
    engine::Application::device().systemMemoryMB = 2000;
    EnterRoom("premade_rooms/A");
    BatchPaletteContent* pages = Pages();
    EXPECT_EQ(pages->BatchSize, 4);
    ASSERT_EQ(pages->BatchCount(), 2);
    EXPECT_EQ(pages->batches[1]->paletteObjects.size(), 3u);
    Step(10);
    EXPECT_EQ(pages->batchIndex, 0);
    ASSERT_NE(pages->rightScroll.Get(), nullptr);
    // A scroll arrow shows just when there is a page on its side; on the first of two pages that
    // is the right one, on the last the left one.
    EXPECT_FALSE(pages->leftScroll->gameObject()->activeSelf());
    EXPECT_TRUE(pages->rightScroll->gameObject()->activeSelf());
    // The swipe names the next page and returns. batchIndex follows during the frames below, which
    // leave time for the slide and for three people to load.
    pages->OnSwipe(true);
    EXPECT_EQ(pages->nextBatchIndex, 1);
    Step(40);
    EXPECT_EQ(pages->batchIndex, 1);
    EXPECT_TRUE(pages->batches[1]->IsLoaded);
    EXPECT_TRUE(pages->leftScroll->gameObject()->activeSelf());
    EXPECT_FALSE(pages->rightScroll->gameObject()->activeSelf());
    // The first page went back to placeholders.
    for (const engine::Ref<PaletteObject>& slot : pages->batches[0]->paletteObjects)
        EXPECT_NE(dynamic_cast<PalettePlaceHolder*>(slot.Get()), nullptr);
    // A page is brought into view by moving its parent the opposite way by the page's own offset.
    EXPECT_NEAR(pages->transform()->localPosition().x, -pages->batches[1]->transform()->localPosition().x, 0.05);
}

TEST_F(PaletteTest, APersonLeavesThePaletteOnlyOnceTheFingerRoseHalfAUnit) {
    EnterRoom("premade_rooms/A");
    Step(10);
    TestPerson* person = LoadedPerson(2);
    ASSERT_NE(person, nullptr);
    EXPECT_TRUE(person->inPalette);
    // Taken before the press, because the drag points below are measured from here.
    const engine::Vector3 at = person->transform()->position();
    BatchPaletteContent* pages = Pages();
    EXPECT_EQ(pages->OnPointerDown({at.x, at.y}, 3), Palette());
    // A second finger gets no answer while the first holds the strip.
    EXPECT_EQ(pages->OnPointerDown({at.x, at.y}, 4), nullptr);
    // Sideways and a little up: the strip scrolls, the person stays.
    EXPECT_EQ(pages->OnPointerDrag({at.x + 1.0f, at.y + 0.49f}, 3), Palette());
    EXPECT_TRUE(person->inPalette);
    // The drag moves the target and not the strip itself; no frame has run, so the strip is still
    // at its old place and the target lies exactly 1 beyond it.
    EXPECT_FLOAT_EQ(pages->targetPosition, pages->transform()->localPosition().x + 1.0f);
    // Half a unit is enough, 0.49 was not. The answer changes from the palette to the person, who
    // takes over finger 3 while the strip lets go of it.
    IObject* holder = pages->OnPointerDrag({at.x + 1.0f, at.y + 0.5f}, 3);
    EXPECT_EQ(holder, person);
    EXPECT_FALSE(person->inPalette);
    EXPECT_EQ(person->draggingPointerId, 3);
    EXPECT_TRUE(Palette()->IsObjectInCurrentScene(person));
    EXPECT_EQ(pages->dragPointerId, BatchPaletteContent::EMPTY);
    EXPECT_EQ(pages->currentCount, 6);
    // Remove finds nothing, because the pull already took the key out of the shown tab. The room's
    // tab has it instead, so the person is listed in one place.
    EXPECT_FALSE(Palette()->currentTab.Remove(person->PreferredGuid()));
    EXPECT_TRUE(Play()->Tab->characters.contains(person->PreferredGuid()));
    EXPECT_TRUE(log.Contains("removing " + person->gameObject()->name()));
}

TEST_F(PaletteTest, AFlingCarriesTheStripOnAndAWideSwipeTurnsThePage) {
    // Gives pages of four, so there is a second page for the wide swipe to turn to.
    engine::Application::device().systemMemoryMB = 1024;
    EnterRoom("premade_rooms/A");
    Step(10);
    BatchPaletteContent* pages = Pages();
    const float x = pages->transform()->localPosition().x;
    pages->OnPointerDown({0.0f, -8.0f}, 1);
    pages->OnPointerDrag({-1.0f, -8.0f}, 1);
    pages->OnPointerDrag({-1.5f, -8.0f}, 1);
    pages->OnPointerUp({-1.5f, -8.0f}, 1);
    // The target gets the whole travel of 1.5 and then five times the last drag step of 0.5, so x
    // - 4. A travel of 1.5 is too short to count as a swipe and the page stays.
    EXPECT_NEAR(pages->targetPosition, x - 1.5f - 0.5f * 5.0f, 1e-4);
    EXPECT_EQ(pages->nextBatchIndex, 0);
    // Six units to the left in one stroke: wide enough to turn to the next page.
    pages->OnPointerDown({3.0f, -8.0f}, 1);
    pages->OnPointerDrag({-3.0f, -8.0f}, 1);
    pages->OnPointerUp({-3.0f, -8.0f}, 1);
    EXPECT_EQ(pages->nextBatchIndex, 1);
}

TEST_F(PaletteTest, ADropBackOnAShownPaletteLandsBetweenItsNeighbours) {
    EnterRoom("premade_rooms/A");
    Step(10);
    CharacterPalette* palette = Palette();
    TestPerson* person = PullOut(3, {0.0f, 0.0f});
    ASSERT_NE(person, nullptr);
    // Hidden, the palette refuses it.
    EXPECT_FALSE(palette->OnHandleInteractee(person));
    palette->TogglePalette(State::Visible);
    // The palette has to finish sliding in before the drop point is worked out, since the page
    // moves with it and the world position would be out of date.
    Step(30);
    Batch* page = Pages()->CurrentBatch();
    // Halfway between slots 0 and 1, so the person must be inserted as slot 1.
    const float between = (page->paletteObjects[0]->transform()->localPosition().x +
                           page->paletteObjects[1]->transform()->localPosition().x) /
                          2.0f;
    engine::Vector3 world = page->transform()->TransformPoint({between, 0.0f, 0.0f});
    person->transform()->SetPosition(world);
    ASSERT_TRUE(palette->OnHandleInteractee(person));
    EXPECT_EQ(page->paletteObjects[1].Get(), person);
    EXPECT_TRUE(person->inPalette);
    // The drop undoes the pull completely: out of the scene, out of the room's tab, back in the
    // palette.
    EXPECT_FALSE(palette->IsObjectInCurrentScene(person));
    EXPECT_FALSE(Play()->Tab->characters.contains(person->PreferredGuid()));
    // Something that is no character goes on to the room's other receivers.
    CountingObject* cup = MakeObject("Cup", {0, 0, 0});
    EXPECT_FALSE(palette->OnHandleInteractee(cup));
}

TEST_F(PaletteTest, ADropInTheFrameAfterARebuildJoinsTheFirstPage) {
    EnterRoom("premade_rooms/A");
    Step(10);
    TestPerson* person = PullOut(0, {0.0f, 0.0f});
    ASSERT_NE(person, nullptr);
    CharacterPalette* palette = Palette();
    palette->TogglePalette(State::Visible);
    palette->ToggleCharacters(1);
    // After a rebuild there is no current page until loading has begun. A drop in this gap has no
    // page to land on yet and must still not be lost.
    ASSERT_EQ(Pages()->batchIndex, -1);
    // Accepted in the same frame as the toggle, so what counts is the palette's state and not how
    // far it has slid.
    EXPECT_TRUE(palette->OnHandleInteractee(person));
    Step(10);
    ASSERT_EQ(Pages()->batchIndex, 0);
    std::vector<PaletteObject*> slots = palette->GetCharacterLoadedInPalette();
    EXPECT_NE(std::find(slots.begin(), slots.end(), person), slots.end());
    // The two women of the new category and the man who was dropped.
    EXPECT_EQ(slots.size(), 3u);
}

TEST_F(PaletteTest, ThePageLoadingStopsWithTheRoom) {
    EnterRoom("premade_rooms/A");
    Palette()->ToggleCharacters(1);
    // Copied while the room exists, because the pages cannot be asked for it once the root is
    // destroyed.
    const engine::RoutineHandle loading = Pages()->loadBatchCoroutine;
    ASSERT_TRUE(builder->IsRunning(loading));
    // The room goes before the first page has loaded: nothing runs on into what comes next.
    engine::Destroy(root);
    EXPECT_FALSE(builder->IsRunning(loading));
    // Both point into the destroyed room; MakeRoom sets them again below.
    root = nullptr;
    room = nullptr;
    Step(10);
    // A page load that ran on would have made the women into whatever scene is active now.
    for (engine::Scene* scene : engine::ObjectWorld::Current()->scenes())
        EXPECT_EQ(scene->FindComponent<TestPerson>(true), nullptr) << scene->name();
    MakeRoom();
    LoadRoom({{"sceneId", "premade_rooms/B"}, {"playMode", true}});
    Step(12);
    EXPECT_TRUE(Pages()->batches[0]->IsLoaded);
}

TEST_F(PaletteTest, PressingTheShownCategoryAgainDoesNothing) {
    EnterRoom("premade_rooms/A");
    Step(10);
    Palette()->ToggleCharacters(0);
    Step(10);
    Batch* page = Pages()->CurrentBatch();
    ASSERT_NE(page, nullptr);
    Palette()->ToggleCharacters(0);
    // A rebuild would show twice: as another Batch, and as a batchIndex of -1, the value it has
    // right after a real switch.
    EXPECT_EQ(Pages()->CurrentBatch(), page);
    EXPECT_EQ(Pages()->batchIndex, 0);
}

TEST_F(PaletteTest, TheNewCharacterSlotAsksForTheCreatorAndTheRoomStays) {
    WriteStored("CustomAdultCharacters/SLOT_1", "{}");
    EnterRoom("premade_rooms/A");
    Palette()->ToggleCharacters(50);
    Step(10);
    Batch* page = Pages()->CurrentBatch();
    ASSERT_NE(page, nullptr);
    ASSERT_FALSE(page->paletteObjects.empty());
    // Still a placeholder after ten frames, so loading the page does not turn this slot into a
    // person, although a stored character exists as well.
    auto* slot = dynamic_cast<PalettePlaceHolder*>(page->paletteObjects[0].Get());
    ASSERT_NE(slot, nullptr);
    EXPECT_TRUE(slot->IsEmptySlot());
    // It never takes the pointer: a drag from it scrolls the strip.
    EXPECT_EQ(slot->OnPointerDown({0, 0}, 1), nullptr);
    EXPECT_TRUE(slot->OnTap({0, 0}, 1));
    EXPECT_TRUE(log.Contains("the character creator was asked for"));
    Step(2);
    EXPECT_NE(Palette(), nullptr);
}

// An expression palette that throws when it is switched, as a broken one might while the palette hides.
struct Throwing : engine::Component {
    // Starts off, so that adding the component and showing the palette go through undisturbed. The
    // test arms it just before leaving.
    bool armed = false;
    void OnEnable() override {
        if (armed)
            throw std::runtime_error("the expression palette broke");
    }
    void OnDisable() override { OnEnable(); }
};

TEST_F(PaletteTest, AFailureWhileHidingStillSavesAndPutsThePeopleAway) {
    EnterRoom("premade_rooms/A");
    Step(10);
    TestPerson* person = PullOut(0, {4.0f, -2.0f});
    ASSERT_NE(person, nullptr);
    engine::GameObject* expressions = engine::GameObject::CreateChild("Expressions", root->transform());
    Throwing* thrower = expressions->AddComponent<Throwing>();
    Play()->animationPalette = expressions->AddComponent<AnimationPalette>();
    Palette()->TogglePalette();
    Step(1);
    thrower->armed = true;
    // Changed after the last frame, so the record can hold it only if the people are collected
    // while the room unloads.
    person->look = "striped";
    // Tells whether the object still exists, which the plain pointer cannot.
    engine::Ref<TestPerson> alive(person);
    const std::string key = person->PreferredGuid();
    CharacterPalette* palette = Palette();

    // Leaving: the palette unloads between the room's collecting and its writing.
    room->StartRoutine(room->OnSceneUnload());
    Step(1);
    EXPECT_TRUE(log.Contains("hiding failed: the expression palette broke"));
    EXPECT_FALSE(alive.IsAlive());
    EXPECT_FALSE(palette->gameObject()->activeSelf());
    // The exception is logged and the unloading goes on: the record and the room's tab are written
    // as they would be without it.
    EXPECT_EQ(StoredJson(CharacterDatabase::CHARACTER_DATA_FILE)[key]["look"], "striped");
    EXPECT_TRUE(StoredJson(ISystemTab::SYSTEM_TABS_FILE)["premade_rooms/A"]["characters"].contains(key));
    // Disarmed before teardown, where another OnDisable would throw outside the palette's
    // handling.
    thrower->armed = false;
}

} // namespace
} // namespace wobo::test

namespace wobo::test {
namespace {

TEST_F(PaletteTest, ThePaletteSlidesToItsStateAndLendsTheCameraItsOffset) {
    EnterRoom("premade_rooms/A");
    CharacterPalette* palette = Palette();
    palette->paletteHidePosition = -7.0f;
    palette->paletteShowPosition = -4.0f;
    palette->cameraHidePosition = 0.0f;
    palette->cameraShowPosition = -2.0f;
    struct Case {
        State state;
        float y;
        float camera;
    };
    // Shown, hidden, and in NA on past the hidden place by as much again, the camera left alone.
    for (const Case& c :
         {Case{State::Visible, -4.0f, -2.0f}, Case{State::Hidden, -7.0f, 0.0f}, Case{State::NA, -10.0f, 0.0f}}) {
        // The three states run one after another on the same palette. The NA place is the hidden
        // one plus the distance from shown to hidden: -7 + (-7 + 4) = -10.
        palette->TogglePalette(c.state);
        // Each call eases the palette part of the way. Calling it directly, without Step, moves
        // the palette alone; 240 calls bring it within a thousandth of its place.
        for (int i = 0; i < 240; ++i)
            palette->UpdatePositions();
        EXPECT_NEAR(palette->transform()->localPosition().y, c.y, 1e-3) << static_cast<int>(c.state);
        EXPECT_NEAR(palette->camOffsetY, c.camera, 1e-3) << static_cast<int>(c.state);
    }
    // From NA the show/hide button shows it.
    palette->TogglePalette();
    EXPECT_EQ(palette->IsShowing, State::Visible);
}

} // namespace
} // namespace wobo::test
