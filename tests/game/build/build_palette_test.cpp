/*
 * Checks the build palette from its catalogue to the objects it places in the room. The early
 * tests cover how entries are ordered and turned into cards, and how the grid loads, spaces and
 * scales those cards. Later ones send drags and taps to the grid, press category buttons and
 * switch the room's mode, then look at the palette, the room's object list and the log. Loading,
 * sliding and growing take frames, so steps stand between an action and its result.
 */
#include "tests/game/build/BuildPaletteTest.h"

#include "game/core/storage/StorageManager.h"
#include "game/core/util/EnumText.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace wobo::test {
namespace {

TEST_F(BuildPaletteTest, SetWorldPutsTheRoomsEntriesFirstReversedThenTheTownsThenTheRestEachOnce) {
    struct Case {
        IslandNames island;
        TownNames town;
        std::vector<std::pair<IslandNames, TownNames>> entries;
        // Positions in entries as written above, in the order SetWorld should leave them.
        std::vector<int> expected;
    };
    // In the first case entries 1 and 3 match the room and are reversed to 3, 1; entries 2 and 5
    // match the town and keep their order; 0 and 4 are left over. That gives 3, 1, 2, 5, 0, 4.
    const std::vector<Case> cases = {
        // "Garden_MH" contains "Garden"; the mansion's own entries follow; the rest keep their order.
        {IslandNames::Garden_MH,
         TownNames::Mansion,
         {{IslandNames::Apartment, TownNames::RoomCraft},
          {IslandNames::Garden, TownNames::RoomCraft},
          {IslandNames::None, TownNames::Mansion},
          {IslandNames::Garden_MH, TownNames::Mansion},
          {IslandNames::School, TownNames::RoomCraft},
          {IslandNames::Kitchen_MH, TownNames::Mansion}},
         {3, 1, 2, 5, 0, 4}},
        // A room entry that also names the town is taken once, among the room's.
        {IslandNames::Apartment,
         TownNames::RoomCraft,
         {{IslandNames::School, TownNames::SchoolTown},
          {IslandNames::Apartment, TownNames::RoomCraft},
          {IslandNames::None, TownNames::RoomCraft}},
         {1, 2, 0}},
        // "IcePrincess" contains "Princess".
        {IslandNames::None,
         TownNames::IcePrincess,
         {{IslandNames::School, TownNames::RoomCraft}, {IslandNames::School, TownNames::Princess}},
         {1, 0}},
    };
    for (const Case& c : cases) {
        std::vector<std::shared_ptr<SceneCreatorPaletteData>> entries;
        for (const auto& [island, town] : c.entries)
            entries.push_back(Entry(island, town));
        // A bare palette without a game object is enough, because the test looks just at the list
        // and the two names SetWorld stores.
        SceneCreatorPalette probe;
        for (const auto& entry : entries)
            probe.sceneCreatorPaletteData.emplace_back(entry);
        probe.SetWorld(c.island, c.town);
        // Each reference is traced back to its index by pointer. An entry taken twice would make
        // this list longer than expected, and a dropped one shorter.
        std::vector<int> order;
        for (const auto& ref : probe.sceneCreatorPaletteData)
            order.push_back(static_cast<int>(std::find(entries.begin(), entries.end(), ref.Get()) - entries.begin()));
        EXPECT_EQ(order, c.expected) << ToString(c.island) << " in " << ToString(c.town);
        EXPECT_EQ(probe.currIslandName, c.island);
        EXPECT_EQ(probe.currTownName, c.town);
    }
}

// Uses two entries with lists of different lengths, so that the places where one entry ends and
// the next begins fall in the middle of a row.
TEST_F(BuildPaletteTest, CardsTakeTheirColumnsInTurnAndTheListsOfEveryEntryInCatalogueOrder) {
    auto first = Entry(IslandNames::None, TownNames::RoomCraft);
    auto second = Entry(IslandNames::None, TownNames::RoomCraft);
    first->chairContainers = Objects("Small", 4);
    second->chairContainers = Objects("Sofa", 3);
    first->shelfContainers = {Object("Lamp")};
    first->cupboardContainers = {Object("Sofa")};
    second->shelfContainers = {Object("Small")};
    first->colorPaperTemplateGuid = guids.at("ColourPaper");
    // 14 and 3 make 17. The second entry's first paper is number 14 and goes to column 14 % 6 = 2,
    // so the columns are counted on across entries and do not restart.
    first->flatPaperConatiners.resize(14);
    second->flatPaperConatiners.resize(3);
    MakePalette({first, second});
    SceneCreatorDataBase& data = *palette->sceneCreatorDataBase;

    // 7 chairs: columns 0, 1, 2, 0, 1, 2, 0, the first entry's before the second's.
    auto chairs = data.GetWrappers(subCategoryName::Chair);
    ASSERT_EQ(chairs.size(), 7u);
    for (std::size_t k = 0; k < chairs.size(); ++k) {
        EXPECT_EQ(chairs[k]->parentTransform.Get(), palette->ChildContents[k % 3].Get()) << k;
        auto* object = dynamic_cast<EntityPaletteWrapper*>(chairs[k].get());
        ASSERT_NE(object, nullptr);
        // Card 4 is the second entry's first chair and sits in column 1, right after the first
        // entry's last one in column 0.
        EXPECT_EQ(object->container.path, k < 4 ? "Small" : "Sofa") << k;
    }
    // Cupboards: each entry's shelves before its cupboards.
    std::vector<std::string> cupboards;
    for (const auto& card : data.GetWrappers(subCategoryName::Cupboard))
        cupboards.push_back(dynamic_cast<EntityPaletteWrapper&>(*card).container.path);
    // Taking the shelves of both entries first would give Lamp, Small, Sofa. The order is by
    // entry, then by list.
    EXPECT_EQ(cupboards, (std::vector<std::string>{"Lamp", "Sofa", "Small"}));
    // 17 colour papers on the six colour columns; papers on the first entry's template.
    auto colours = data.GetWrappers(subCategoryName::ColorPaper);
    ASSERT_EQ(colours.size(), 17u);
    for (std::size_t k = 0; k < colours.size(); ++k)
        EXPECT_EQ(colours[k]->parentTransform.Get(), palette->colorChildContents[k % 6].Get()) << k;
    // The wrapper holds the template itself and not just its guid, so a null here would mean that
    // the guid was not resolved.
    EXPECT_NE(dynamic_cast<BgPaletteWrapper&>(*colours[0]).templateObject.Get(), nullptr);
    // Sub-categories without lists give nothing.
    EXPECT_TRUE(data.GetWrappers(subCategoryName::None).empty());
    EXPECT_TRUE(data.GetWrappers(subCategoryName::Electronics).empty());
}

TEST_F(BuildPaletteTest, TheGridLoadsSevenRowsFirstAndFurtherRowsAsItScrolls) {
    auto entry = Entry(IslandNames::None, TownNames::RoomCraft);
    entry->chairContainers = Objects("Small", 30);
    entry->toyContainers = Objects("Small", 5);
    MakePalette({entry});
    Open(subCategoryName::Chair);
    // Seven rows of three are loaded out of thirty cards; the other nine wait for scrolling.
    EXPECT_EQ(Loaded(), 21);
    EXPECT_EQ(content->columns, 3);
    // 30 cards in 3 columns make 10 rows of 2.25, so the limit is 0.5 + 4 - 10 + 22.5 = 17. The 10
    // taken off equals the height of the panel's box.
    EXPECT_FLOAT_EQ(content->topLimit, 0.5f + 4.0f - 10.0f + 10 * 2.25f);
    // Each card in its row, and its preview there too: the grid's move back to its top in the first
    // frame is no scroll that loads rows of its own.
    for (int i : {0, 2, 3, 20}) {
        // The integer division gives the row: cards 0 and 2 are in row 0 at -1.25, card 3 in row 1
        // at -3.5, card 20 in row 6 at -14.75.
        const float row = -0.25f - 1.0f - 2.25f * static_cast<float>(i / 3);
        EXPECT_FLOAT_EQ(content->wrappers[i]->yOffset, row) << i;
        EXPECT_FLOAT_EQ(content->wrappers[i]->loadedObject->transform()->localPosition().y, row) << i;
    }
    Step(30);
    EXPECT_EQ(Loaded(), 21) << "no scrolling, no further rows";

    // Scrolling the grid up by 1.5 loads the eighth row; two rows more by a further 3.
    const float start = content->transform()->localPosition().y;
    // The target is set along with the position, so the grid is already where it wants to be and
    // does not glide back during the steps.
    content->targetPosition = start + 1.5f;
    content->transform()->SetLocalPosition({0.0f, start + 1.5f, 0.0f});
    Step(2);
    EXPECT_EQ(Loaded(), 24);
    EXPECT_FLOAT_EQ(content->wrappers[21]->yOffset, -0.25f - 1.0f - 2.25f * 7.0f);
    // Counted from the start and not from the last scroll: 4.5 is two full rows of 2.25, and with
    // it the last two of the ten rows are loaded.
    content->targetPosition = start + 4.5f;
    content->transform()->SetLocalPosition({0.0f, start + 4.5f, 0.0f});
    Step(2);
    EXPECT_EQ(Loaded(), 30);
    EXPECT_FLOAT_EQ(content->wrappers[29]->yOffset, -0.25f - 1.0f - 2.25f * 9.0f);

    // Five cards: two rows, no scrolling; the old cards are gone.
    Open(subCategoryName::Toy);
    EXPECT_EQ(Loaded(), 5);
    // Two rows would give 0.5 + 4 - 10 + 4.5 = -1, which lies below the 4 expected here, so a
    // short list does not pull the limit down.
    EXPECT_FLOAT_EQ(content->topLimit, 4.0f);
    // Card 4 is in the second row, at -3.5.
    EXPECT_FLOAT_EQ(content->wrappers[4]->yOffset, -0.25f - 1.0f - 2.25f);
}

TEST_F(BuildPaletteTest, ColourPapersLoadSixtySixAtOnceInRowsOfSix) {
    auto entry = Entry(IslandNames::None, TownNames::RoomCraft);
    entry->colorPaperTemplateGuid = guids.at("ColourPaper");
    entry->flatPaperConatiners.resize(70);
    MakePalette({entry});
    Open(subCategoryName::ColorPaper);
    EXPECT_EQ(content->columns, 6);
    // 66 cards are 11 rows of 6, so 4 of the 70 are still waiting after the first load.
    EXPECT_EQ(Loaded(), 66);
    EXPECT_FLOAT_EQ(content->wrappers[6]->yOffset, -0.25f - 0.5f - 1.1f);
    // Card 65 is the last of row 10, at -0.75 - 11 = -11.75. Colour rows are 1.1 apart, against
    // 2.25 for the object cards.
    EXPECT_FLOAT_EQ(content->wrappers[65]->yOffset, -0.25f - 0.5f - 1.1f * 10.0f);
}

TEST_F(BuildPaletteTest, PreviewsAreFittedToTheirCards) {
    auto entry = Entry(IslandNames::None, TownNames::RoomCraft);
    entry->chairContainers = {Object("Sofa"), Object("Lamp"), Object("Small")};
    entry->wallPaperTemplateGuid = guids.at("WallPaper");
    entry->wallpaperContainers.resize(1);
    MakePalette({entry});
    Open(subCategoryName::Chair);
    ASSERT_EQ(Loaded(), 3);
    // An object's longer side is brought down to 1.75: the sofa is 3.5 wide and gets 0.5, the lamp
    // is 3 high and gets about 0.58. Small is below that size and is not enlarged.
    EXPECT_FLOAT_EQ(content->wrappers[0]->scale, 0.5f);
    EXPECT_FLOAT_EQ(content->wrappers[1]->scale, 1.75f / 3.0f);
    EXPECT_FLOAT_EQ(content->wrappers[2]->scale, 1.0f);
    Step(10);
    // The wrapper's scale is the size aimed at, while the object's own scale moves towards it over
    // some frames; hence the ten steps before they are compared.
    EXPECT_FLOAT_EQ(content->wrappers[0]->loadedObject->LocalScale().x, 0.5f) << "the scale-in ended";
    Open(subCategoryName::WallPaper);
    ASSERT_EQ(Loaded(), 1);
    // The paper is 2 by 4. The object cards' rule would give 1.75 / 4 = 0.4375, so papers are
    // fitted by a measure of their own.
    EXPECT_FLOAT_EQ(content->wrappers[0]->scale, 0.5f);
}

TEST_F(BuildPaletteTest, ADragOutPastOnePointTwoUnitsToTheLeftSpawnsAndAShorterOneOnlyScrolls) {
    auto entry = Entry(IslandNames::None, TownNames::RoomCraft);
    entry->chairContainers = Objects("Small", 3);
    MakePalette({entry});
    Open(subCategoryName::Chair);
    Step(60); // the panel has slid in
    IObject* preview = content->wrappers[1]->loadedObject.Get();
    ASSERT_NE(preview, nullptr);
    // Taken once the panel stands still. The point is in world units, and during the slide the
    // card would move away from under it.
    const engine::Vector2 at{preview->transform()->position().x, preview->transform()->position().y};
    const std::size_t before = room->IObjects().size();

    struct Case {
        engine::Vector2 move;
        bool spawns;
    };
    // Down and up or sideways moves only scroll; 1.2 to the left takes an object out even with a
    // vertical move as well.
    for (const Case& c : std::vector<Case>{
             {{-1.15f, 0.0f}, false}, {{0.8f, 0.0f}, false}, {{0.0f, -2.0f}, false}, {{-1.25f, 0.6f}, true}}) {
        EXPECT_EQ(content->OnPointerDown(at, 3), palette);
        IObject* answer = content->OnPointerDrag(at + c.move, 3);
        if (!c.spawns) {
            EXPECT_EQ(answer, palette) << c.move.x;
            // Releases the finger before the next case presses again; the grid would otherwise
            // still be held.
            EXPECT_EQ(content->OnPointerUp(at + c.move, 3), palette);
            EXPECT_EQ(room->IObjects().size(), before) << c.move.x;
            continue;
        }
        ASSERT_NE(answer, nullptr);
        ASSERT_NE(answer, palette);
        EXPECT_EQ(answer->draggingPointerId, 3) << "the new object holds the finger";
        EXPECT_TRUE(answer->IsGeneratedFromPalette);
        EXPECT_EQ(answer->ISystem(), room);
        EXPECT_EQ(room->IObjects().size(), before + 1);
        // The new object hangs on the room and not on the palette, which is a child of the camera
        // and would carry the object along.
        EXPECT_EQ(answer->transform()->parent(), room->transform());
        // The finger has passed from the grid to the object, so the grid has to be free for
        // another press.
        EXPECT_EQ(content->dragPointerId, CreatorContent::EMPTY);
        EXPECT_NE(answer->PrefabGuid(), "");
    }
    // Back at the grid, a second finger is refused while one holds it.
    EXPECT_EQ(content->OnPointerDown(at, 4), palette);
    // Null means that the press was not taken, in contrast to the palette that finger 4 got.
    EXPECT_EQ(content->OnPointerDown(at, 5), nullptr);
}

TEST_F(BuildPaletteTest, ACardWhosePreviewNeverGetsASizeIsSkippedAndTheCardsAfterItStillLoad) {
    auto entry = Entry(IslandNames::None, TownNames::RoomCraft);
    entry->chairContainers = {Object("Small"), Object("Flat"), Object("Lamp"), Object("Small")};
    MakePalette({entry});
    Open(subCategoryName::Chair);
    // The two are the first card and the flat one, whose preview exists but has no size yet. Cards
    // load in turn, so the lamp behind it has not started.
    EXPECT_EQ(Loaded(), 2) << "the flat one is waited for a while";
    EXPECT_EQ(content->wrappers[2]->loadedObject.Get(), nullptr);
    // The wait is counted in frames; the five more leave time for the two cards after the flat one
    // to load.
    Step(PaletteWrapper::kMaxSizeWaitFrames + 5);
    // Now Small, Lamp and Small: the flat card gave up its object, so the count rises by one and
    // not by two.
    EXPECT_EQ(Loaded(), 3);
    EXPECT_TRUE(content->wrappers[1]->Skipped());
    EXPECT_EQ(content->wrappers[1]->loadedObject.Get(), nullptr);
    EXPECT_TRUE(log.Contains("got no size"));
    // A skipped card counts as finished, or the grid would go on loading without end.
    EXPECT_FALSE(content->IsLoading());
}

TEST_F(BuildPaletteTest, MadeObjectsComeByTheIndexInTheirNamesAfterTheEntryCard) {
    const std::string folder = StorageManager::ExternalLocation() + "ObjectCreator/Hat/";
    std::filesystem::create_directories(folder);
    // The names are written out of order, and 10 is among them because sorting as text would put
    // Hat_10 before Hat_2. Each temporary stream closes its file at the end of the statement.
    for (const char* name : {"Hat_10.json", "Hat_2.json", "Hat_1.json"})
        std::ofstream(folder + name) << "{}";
    EXPECT_EQ(SceneCreatorDataBase::LoadObjectCreatorItems(ObjectType::Hat),
              (std::vector<std::string>{"ObjectCreator/Hat/Hat_1.json", "ObjectCreator/Hat/Hat_2.json",
                                        "ObjectCreator/Hat/Hat_10.json"}));
    // No folder was made for this type, so a missing folder has to give an empty list and not an
    // error.
    EXPECT_TRUE(SceneCreatorDataBase::LoadObjectCreatorItems(ObjectType::Wallpaper).empty());

    MakePalette({Entry(IslandNames::None, TownNames::RoomCraft)});
    auto hats = palette->sceneCreatorDataBase->GetWrappers(subCategoryName::HatCreator);
    ASSERT_EQ(hats.size(), 4u);
    EXPECT_EQ(dynamic_cast<EntityPaletteWrapper&>(*hats[0]).container.guid, SceneCreatorDataBase::kObjectCreatorGuid);
    // The entry card takes part in the column count: it has column 0, the first made hat column 1,
    // and the third hat comes round to 0.
    const std::vector<int> columns = {0, 1, 2, 0};
    for (std::size_t k = 0; k < hats.size(); ++k)
        EXPECT_EQ(hats[k]->parentTransform.Get(), palette->ChildContents[columns[k]].Get()) << k;
    // For a made object the guid field holds the path of its file below the storage folder.
    EXPECT_EQ(dynamic_cast<CreatorItemPaletteWrapper&>(*hats[1]).container.guid, "ObjectCreator/Hat/Hat_1.json");
    // No made wallpapers: the entry card alone.
    auto papers = palette->sceneCreatorDataBase->GetWrappers(subCategoryName::WallpaperCreator);
    ASSERT_EQ(papers.size(), 1u);
    EXPECT_EQ(dynamic_cast<EntityPaletteWrapper&>(*papers[0]).container.guid,
              SceneCreatorDataBase::kWallpaperCreatorGuid);
}

TEST_F(BuildPaletteTest, CategoriesAndThemesWithoutAnEntryAreLoggedAndOpenNothing) {
    auto entry = Entry(IslandNames::None, TownNames::RoomCraft);
    entry->fridgeContainers = Objects("Small", 2);
    entry->chairContainers = Objects("Small", 4);
    auto categories = std::make_shared<CreatorCategory>();
    // The asset names another category's sub-category as the one to open first.
    categories->Categories.push_back(
        {CategoryName::Kitchen, subCategoryName::Chair, {{subCategoryName::Fridge, {}}, {subCategoryName::Stove, {}}}});
    categories->Categories.push_back(
        {CategoryName::LivingRoom, subCategoryName::Chair, {{subCategoryName::Chair, {}}}});
    categories->themes.push_back({ThemeNames::Garden, {}, {}});
    MakePalette({entry}, categories);

    // An unknown category gives null and a log line, so callers have to check the result; GetTheme
    // does the same for names.
    EXPECT_EQ(categories->GetCategory(CategoryName::Bedroom), nullptr);
    EXPECT_TRUE(log.Contains("no category Bedroom"));
    EXPECT_EQ(categories->GetTheme("Mansion"), nullptr);
    EXPECT_TRUE(log.Contains("no theme named Mansion"));
    EXPECT_NE(categories->GetTheme("Garden"), nullptr);

    engine::GameObject* buttons = engine::GameObject::CreateChild("Buttons", palette->transform());
    auto press = [&](CategoryName name) {
        EntityCategory* button =
            engine::GameObject::CreateChild(wobo::ToString(name), buttons->transform())->AddComponent<EntityCategory>();
        // Select reads the category, so it is set first on each new button.
        button->category = name;
        button->Select();
    };
    press(CategoryName::Kitchen);
    EXPECT_TRUE(log.Contains("Chair is none of Kitchen's sub-categories"));
    EXPECT_EQ(palette->currentCategory, CategoryName::Kitchen);
    EXPECT_EQ(palette->currentSubCategory, subCategoryName::Fridge) << "its first own sub-category";
    Step(3);
    EXPECT_EQ(Loaded(), 2);

    press(CategoryName::Bedroom);
    // The failed press leaves the earlier state alone, so Kitchen stays current.
    EXPECT_EQ(palette->currentCategory, CategoryName::Kitchen) << "a category without an entry opens nothing";

    press(CategoryName::LivingRoom);
    EXPECT_EQ(palette->currentSubCategory, subCategoryName::Chair);
    Step(3);
    // Here Chair is in the category's own list, so it is opened as the asset says.
    EXPECT_EQ(Loaded(), 4);

    // The town's theme is missing: the theme shows no cards.
    palette->currTownName = TownNames::Mansion;
    press(CategoryName::Theme);
    EXPECT_EQ(palette->currentCategory, CategoryName::Theme);
    Step(3);
    EXPECT_TRUE(content->wrappers.empty());
}

// A room's own entry comes first and lists only its things: the papers still come on the templates the
// entries after it name, and a room without a theme of its name has its own things as its theme.
TEST_F(BuildPaletteTest, ARoomsOwnEntryLeavesItThePapersOfTheCatalogueAndIsItsThemeWhenItHasNone) {
    // Names neither a wall paper nor a colour paper template, so cards that looked at the first
    // entry alone would have nothing to load from.
    auto own = Entry(IslandNames::Kitchen_MH, TownNames::RoomCraft);
    own->allItemContainers = Objects("Small", 2);
    // The third argument is the wall paper template's guid.
    auto general = Entry(IslandNames::None, TownNames::RoomCraft, guids.at("WallPaper"));
    general->colorPaperTemplateGuid = guids.at("ColourPaper");
    general->wallpaperContainers.resize(3);
    general->flatPaperConatiners.resize(2);
    general->allItemContainers = Objects("Sofa", 5);
    auto categories = std::make_shared<CreatorCategory>();
    // The theme points at the general entry, so its five sofas can be told from the room's own two
    // objects by number and by path.
    categories->themes.push_back({ThemeNames::Apartment, {}, {DataAssetRef<SceneCreatorPaletteData>(general)}});
    // The room's entry is passed second and has to be moved to the front by the island given here;
    // the next line makes sure of it, since the rest of the test builds on that order.
    MakePalette({general, own}, categories, IslandNames::Kitchen_MH);
    ASSERT_EQ(palette->LoadedCatalogue().front(), own);

    Open(subCategoryName::WallPaper, 10);
    EXPECT_EQ(content->wrappers.size(), 3u);
    // Wrappers exist as soon as the sub-category opens; loaded ones also prove that the template
    // was found.
    EXPECT_EQ(Loaded(), 3) << "the wall papers load on the general entry's template";
    Open(subCategoryName::ColorPaper, 10);
    EXPECT_EQ(Loaded(), 2);

    EntityCategory* theme =
        engine::GameObject::CreateChild("Theme", palette->transform())->AddComponent<EntityCategory>();
    theme->category = CategoryName::Theme;
    theme->Select();
    Step(10);
    ASSERT_EQ(content->wrappers.size(), 2u) << "no theme is named Kitchen_MH: the room's own two things";
    EXPECT_EQ(dynamic_cast<EntityPaletteWrapper&>(*content->wrappers[0]).container.path, "Small");
    EXPECT_EQ(Loaded(), 2);

    // A room with a theme of its name shows that theme.
    palette->currentCategory = CategoryName::None;
    // Changes the name directly, without SetWorld, so the catalogue keeps its order with the
    // Kitchen_MH entry first. Five cards can then come from the theme and not from that entry.
    palette->currIslandName = IslandNames::Apartment;
    theme->Select();
    Step(10);
    EXPECT_EQ(content->wrappers.size(), 5u);
}

TEST_F(BuildPaletteTest, TheModeButtonsSwitchTheRoomAndShowOrHideThePanel) {
    MakePalette({Entry(IslandNames::None, TownNames::RoomCraft)});
    EXPECT_EQ(palette->IsShowing, State::Visible) << "the room opened in build mode";
    palette->TogglePaletteButton();
    // The mode and the wanted state change at once. The room's own mode and the panel's position
    // are checked after the steps, when the switch and the slide are over.
    EXPECT_EQ(room->HandlerMode(), SystemHandlerMode::Gameplay);
    EXPECT_EQ(palette->IsShowing, State::Hidden);
    EXPECT_EQ(palette->PreviousToggleState, State::Hidden);
    Step(60);
    EXPECT_TRUE(room->IsPlayMode());
    // Half the view's width is the right edge in the camera's space. The panel's origin is its
    // left edge, so there it is just out of sight.
    const float hidden = room->CameraSize().x / 2.0f;
    EXPECT_NEAR(palette->transform()->localPosition().x, hidden, 0.01f);
    palette->TogglePaletteButton();
    Step(60);
    EXPECT_TRUE(room->IsCreateMode());
    EXPECT_EQ(palette->IsShowing, State::Visible);
    // Shown, it stands its own width of 6 further left.
    EXPECT_NEAR(palette->transform()->localPosition().x, hidden - 6.0f, 0.01f);
    // The arrow folds the panel away and back.
    palette->FlipCreatorPaletteState();
    EXPECT_EQ(palette->IsShowing, State::Hidden);
    EXPECT_EQ(palette->PreviousToggleState, State::Hidden);
}

TEST_F(BuildPaletteTest, ATapPutsTheObjectLeftOfThePanelAndItDropsOnceItHasItsSize) {
    auto entry = Entry(IslandNames::None, TownNames::RoomCraft);
    entry->chairContainers = {Object("Small"), Object("Sofa")};
    entry->wallPaperTemplateGuid = guids.at("WallPaper");
    entry->wallpaperContainers.resize(1);
    MakePalette({entry});
    Open(subCategoryName::Chair);
    Step(60);
    // Needs a loaded card, as it reads the preview's place in the world, and the panel has to be
    // at rest for the point to stay right.
    auto centre = [](PaletteWrapper& card) {
        const engine::Vector3 p = card.loadedObject->transform()->position();
        return engine::Vector2{p.x, p.y};
    };
    const std::size_t before = room->IObjects().size();
    // The small one has its full size on the card: it drops at once.
    IObject* small = content->OnTap(centre(*content->wrappers[0]), 1);
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(room->IObjects().size(), before + 1);
    // The place depends on the panel's left edge and not on where the card was tapped.
    EXPECT_FLOAT_EQ(small->Position().x, palette->Left() - 4.5f);
    EXPECT_EQ(small->ISystem(), room);
    // The sofa shows at half its size: it grows for 0.4 s first.
    IObject* sofa = content->OnTap(centre(*content->wrappers[1]), 1);
    ASSERT_NE(sofa, nullptr);
    // It starts from the card's scale of 0.5. Read before a step is made, the scale must still be
    // below 1.
    EXPECT_LT(sofa->LocalScale().x, 1.0f);
    Step(30);
    // Thirty frames are enough for the growth to finish at full size.
    EXPECT_FLOAT_EQ(sofa->LocalScale().x, 1.0f);
    EXPECT_EQ(room->IObjects().size(), before + 2);

    // A tap on a paper card answers the card's own paper and places nothing.
    Open(subCategoryName::WallPaper);
    ASSERT_EQ(Loaded(), 1);
    EXPECT_EQ(content->OnTap(centre(*content->wrappers[0]), 1), content->wrappers[0]->loadedObject.Get());
    // Still two more than at the start, the small one and the sofa, so the paper tap added no
    // object to the room.
    EXPECT_EQ(room->IObjects().size(), before + 2);
    // Nothing under the finger: no answer.
    EXPECT_EQ(content->OnTap({-8.0f, 0.0f}, 1), nullptr);
}

} // namespace
} // namespace wobo::test
