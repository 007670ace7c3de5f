#include "tests/game/creator/CreatorSceneTest.h"

#include "engine/data/SettingsStore.h"
#include "engine/platform/Engine.h"
#include "game/creator/mannequins/CustomCharacterFiles.h"

namespace wobo::test {
namespace {

TEST(CreatorGridColumns, TheQuotientRoundsToTheNearestColumnCountTiesToEven) {
    struct Case {
        double width, left, right, cell, spacing;
        int columns;
    };
    const Case cases[] = {
        {20, 0.5, 0.5, 3.5, 0.25, 5}, // 19 / 3.75 = 5.07
        {18, 0, 0, 3.75, 0.25, 4},    // 4.5: down to the even 4
        {22, 0, 0, 3.75, 0.25, 6},    // 5.5: up to the even 6
        {17.7778, 0.5, 0.5, 4.0, 0.25, 4},
        {1, 0.5, 0.5, 3.5, 0.25, 1}, // nothing fits: still one column
        {20, 0, 0, 0, 0, 1},         // no cell size: one column, no division by zero
    };
    for (const Case& c : cases)
        EXPECT_EQ(CharacterCreatorInteractiveSystem::GridColumns(c.width, c.left, c.right, c.cell, c.spacing),
                  c.columns)
            << c.width << " wide, cells " << c.cell;
}

TEST_F(CreatorSceneTest, TheSlotGridIsCentredOnTheCameraWidth) {
    manager->SetCharacterType(CharacterType::Adult);
    engine::GameObject* root = engine::GameObject::Create("CharacterCreator");
    root->SetActive(false);
    engine::GameObject* cam = engine::GameObject::CreateChild("Main Camera", root->transform());
    // 20 units wide on the 16:9 screen of the test.
    cam->AddComponent<engine::Camera>()->orthographicSize = 20.0f * 9.0f / 16.0f / 2.0f;
    engine::GameObject* view = engine::GameObject::CreateChild("Grid", root->transform());
    engine::RectTransform::Ensure(view);
    engine::RecyclableList* list = view->AddComponent<engine::RecyclableList>();
    engine::GameObject* content = engine::GameObject::CreateChild("Content", view->transform());
    list->content = engine::RectTransform::Ensure(content);
    engine::GridLayoutGroup* grid = content->AddComponent<engine::GridLayoutGroup>();
    grid->padding.left = grid->padding.right = 0.5f;
    grid->cellSize = {3.5f, 4.0f};
    grid->spacing = {0.25f, 0.25f};
    auto* scene = root->AddComponent<CharacterCreatorInteractiveSystem>();
    scene->characterScrollRect = list;
    root->SetActive(true);
    ASSERT_NEAR(scene->cameraSize.x, 20.0f, 1e-3f);
    scene->SetCanvasWidth();
    EXPECT_EQ(grid->constraintCount, 5);
    EXPECT_NEAR(grid->padding.left, 0.75f, 1e-4f); // (20 - (17.5 + 1)) / 2
    EXPECT_NEAR(grid->padding.right, 0.75f, 1e-4f);
}

TEST_F(CreatorSceneTest, TheGridShowsTheSavedCharactersOfItsTypeInFiftySlots) {
    for (int n = 0; n < 52; ++n)
        WriteCharacter("CustomAdultCharacters/SLOT_" + std::to_string(n), "Adult", "look " + std::to_string(n));
    // A pet saved among the adults is not shown, and its file stays.
    WriteCharacter("CustomAdultCharacters/SLOT_60", "Pet");
    engine::test::WriteRawFile(StorageFile("CustomAdultCharacters/notes.txt"), "kept");
    OpenCreator(CharacterType::Adult);

    EXPECT_EQ(CharacterCreatorInteractiveSystem::CustomCharacterPath(), "CustomAdultCharacters/");
    ASSERT_EQ(system->mannequinsArray.size(), 50u);
    for (int i = 0; i < 50; ++i) {
        auto* figure = dynamic_cast<TestFigure*>(system->mannequinsArray[static_cast<size_t>(i)].Get());
        ASSERT_NE(figure, nullptr) << "slot " << i;
        EXPECT_EQ(figure->look, "look " + std::to_string(i)); // in slot-number order
    }
    EXPECT_TRUE(log.Contains("more characters than the 50 slots"));
    EXPECT_TRUE(Stored("CustomAdultCharacters/SLOT_50"));
    EXPECT_TRUE(Stored("CustomAdultCharacters/SLOT_60"));
    EXPECT_EQ(system->recyclableCharacterSlotDataSource->GetItemCount(), 50);
    // A slot cell shows its figure and hides the plus; an empty one keeps the plus.
    CharacterSlotCell* cell = Slot(3);
    EXPECT_EQ(cell->currentMannequin.Get(), system->mannequinsArray[3].Get());
    EXPECT_EQ(system->mannequinsArray[3]->transform()->parent(), cell->transform());
}

TEST_F(CreatorSceneTest, ANewCharacterTakesTheLowestFreeSlotNumber) {
    struct Case {
        std::vector<int> present;
        std::string expected;
    };
    const Case cases[] = {
        {{}, "CustomPetCharacters/SLOT_0"},
        {{1, 2}, "CustomPetCharacters/SLOT_0"},
        {{0, 1, 3}, "CustomPetCharacters/SLOT_2"},
        {{0, 1, 2}, "CustomPetCharacters/SLOT_3"}, // no gap: past the file count
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(dataDir() + "/Storage/CustomPetCharacters");
        for (int n : c.present)
            WriteCharacter("CustomPetCharacters/SLOT_" + std::to_string(n), "Pet");
        EXPECT_EQ(CustomCharacterFiles::NewSlotGuid("CustomPetCharacters/"), c.expected);
    }
    // The scene's own new character follows the same rule (SLOT_0 to SLOT_2 are there now).
    OpenCreator(CharacterType::Pet);
    CharacterSlotCell* empty = Slot(10);
    empty->OnButtonClick();
    ASSERT_NE(Shown(), nullptr);
    EXPECT_EQ(Shown()->CustomizedGuid(), "CustomPetCharacters/SLOT_3");
    EXPECT_EQ(Shown()->characterType, CharacterType::Pet);
    EXPECT_EQ(system->mannequinsArray[10].Get(), Shown());
}

// Opened from an adult scene and switched to a pet, the character is saved into the pets' folder, where the
// pets' grid and the palette find it; switching back brings the adult back as it was left.
TEST_F(CreatorSceneTest, ATypeSwitchSavesIntoTheNewTypesFolder) {
    WriteCharacter("CustomPetCharacters/SLOT_0", "Pet");
    OpenCreator(CharacterType::Adult);
    Slot(0)->OnButtonClick();
    TestFigure* adult = Shown();
    ASSERT_NE(adult, nullptr);
    EXPECT_EQ(adult->CustomizedGuid(), "CustomAdultCharacters/SLOT_0");
    adult->look = "tall hat";
    const engine::Ref<TestFigure> adultRef(adult);

    panel->OnCharacterTypeItemClick(CharacterType::Pet);
    TestFigure* pet = Shown();
    ASSERT_NE(pet, nullptr);
    ASSERT_NE(pet, adult);
    EXPECT_EQ(pet->characterType, CharacterType::Pet);
    EXPECT_EQ(pet->CustomizedGuid(), "CustomPetCharacters/SLOT_1");
    EXPECT_EQ(system->mannequinsArray[0].Get(), pet);

    panel->OnCharacterTypeItemClick(CharacterType::Adult);
    EXPECT_EQ(Shown(), adult);
    EXPECT_EQ(adult->look, "tall hat");

    panel->OnCharacterTypeItemClick(CharacterType::Pet);
    EXPECT_EQ(Shown(), pet);
    panel->GreenButtonClicked();
    Step();
    EXPECT_TRUE(Stored("CustomPetCharacters/SLOT_1"));
    EXPECT_FALSE(Stored("CustomAdultCharacters/SLOT_0"));
    EXPECT_TRUE(PaletteFile().contains("CustomPetCharacters/SLOT_1"));
    EXPECT_FALSE(PaletteFile().contains("CustomAdultCharacters/SLOT_0"));
    // The save destroyed the adult set aside.
    EXPECT_TRUE(system->mannequinCacheDictionary.empty());
    EXPECT_FALSE(adultRef.IsAlive());
}

// A new slot of a pet scene opens on an adult first and sets it aside for the pet: chosen from the type list,
// that adult is saved among the adults, not under the pet's key where neither grid would show it.
TEST_F(CreatorSceneTest, AnAdultTakenBackFromASetAsideIsSavedAmongTheAdults) {
    OpenCreator(CharacterType::Pet);
    Slot(0)->OnButtonClick();
    TestFigure* pet = Shown();
    ASSERT_NE(pet, nullptr);
    EXPECT_EQ(pet->characterType, CharacterType::Pet);
    EXPECT_EQ(pet->CustomizedGuid(), "CustomPetCharacters/SLOT_0");

    panel->OnCharacterTypeItemClick(CharacterType::Adult);
    TestFigure* adult = Shown();
    ASSERT_NE(adult, nullptr);
    ASSERT_EQ(adult->characterType, CharacterType::Adult);
    EXPECT_EQ(adult->CustomizedGuid(), "CustomAdultCharacters/SLOT_0");
    panel->GreenButtonClicked();
    Step();
    EXPECT_TRUE(Stored("CustomAdultCharacters/SLOT_0"));
    EXPECT_FALSE(Stored("CustomPetCharacters/SLOT_0"));
    EXPECT_TRUE(PaletteFile().contains("CustomAdultCharacters/SLOT_0"));
    EXPECT_FALSE(PaletteFile().contains("CustomPetCharacters/SLOT_0"));
}

// After a switch the item grid lists the new type's items, so no record of the old type reaches the figure.
TEST_F(CreatorSceneTest, TheItemGridFollowsATypeSwitch) {
    OpenCreator(CharacterType::Adult);
    Slot(0)->OnButtonClick();
    ASSERT_NE(panel->recyclableWearableAssetData, nullptr);
    auto names = [&] {
        std::vector<std::string> out;
        for (WearableAsset* asset : panel->recyclableWearableAssetData->wearableAssetsList)
            out.push_back(asset->assetName);
        return out;
    };
    EXPECT_EQ(panel->currCcItemCategory, CCItemCategoryType::Hair);
    EXPECT_EQ(names(), (std::vector<std::string>{"curls", "bun"}));

    panel->OnCharacterTypeItemClick(CharacterType::Pet);
    EXPECT_EQ(panel->currCcItemCategory, CCItemCategoryType::EyeWear);
    ASSERT_EQ(names(), (std::vector<std::string>{"no glasses", "round glasses"}));
    panel->OnCCItemClick(panel->recyclableWearableAssetData->wearableAssetsList[1]);
    EXPECT_EQ(Shown()->applied, (std::vector<std::string>{"round glasses"}));

    // From the type list, the type list stays on screen.
    panel->OnCharacterTypeCategorySelected();
    panel->OnCharacterTypeItemClick(CharacterType::Adult);
    EXPECT_EQ(panel->currCcItemCategory, CCItemCategoryType::CharacterType);
}

// A skin tone sits in the item grid but is a colour: the figure takes it as its skin colour.
TEST_F(CreatorSceneTest, ATappedItemIsWornAndATappedSkinToneColoursTheSkin) {
    OpenCreator(CharacterType::Adult);
    Slot(0)->OnButtonClick();
    ASSERT_NE(Shown(), nullptr);
    ColorAsset tone;
    tone.assetName = "dark tone";
    tone.color = engine::Color(0.45f, 0.3f, 0.2f, 1.0f);
    HairAsset bun;
    bun.assetName = "bun";
    struct Case {
        CCItemCategoryType category;
        WearableAsset* record;
        std::vector<std::string> applied;
        std::vector<std::string> coloured;
    };
    for (const Case& c : {Case{CCItemCategoryType::SkinTone, &tone, {}, {"dark tone"}},
                          Case{CCItemCategoryType::Hair, &bun, {"bun"}, {}}}) {
        SCOPED_TRACE(static_cast<int>(c.category));
        for (const ItemCategory& category : panel->currentAssetManager()->GetCCItemCategories())
            if (category.categoryType == c.category)
                panel->OnCategorySelected(category);
        ASSERT_EQ(panel->currCcItemCategory, c.category);
        Shown()->applied.clear();
        Shown()->coloured.clear();
        panel->OnCCItemClick(c.record);
        EXPECT_EQ(Shown()->applied, c.applied);
        EXPECT_EQ(Shown()->coloured, c.coloured);
    }
}

// Figures stand with their feet on the display point; one much shorter than a grown-up is lifted into the
// middle of the display, clear of the button bar below it.
TEST_F(CreatorSceneTest, AShortFigureOnDisplayIsLiftedAndATallOneStandsOnTheDisplayPoint) {
    CharacterCreatorInteractiveSystem* shownBy = OpenCreator(CharacterType::Adult);
    Slot(0)->OnButtonClick();
    IMannequin* figure = panel->character.Get();
    ASSERT_NE(figure, nullptr);
    const float s = shownBy->characterDisplayScale;
    const engine::Vector3 p = shownBy->characterDisplayPos;
    struct Case {
        const char* kind;
        MannequinBounds bounds;
        float feet; // the lowest point of the figure on display, above p.y
    };
    // A grown-up of 4.25 units, a pet of 1.7 (feet 2.27 units up at the scale of 1.8), a baby of 2.
    for (const Case& c : {Case{"adult", {{0, 1.075f, 0}, {1.1f, 2.125f, 0}}, 0.0f},
                          Case{"pet", {{0, 0.8f, 0}, {1.2f, 0.85f, 0}}, (7.6f - 1.8f * 1.7f) / 2.0f},
                          Case{"baby", {{0, 0.45f, 0}, {0.7f, 1.0f, 0}}, (7.6f - 1.8f * 2.0f) / 2.0f}}) {
        SCOPED_TRACE(c.kind);
        figure->bounds = c.bounds;
        const engine::Vector3 at = shownBy->DisplayPositionOf(*figure);
        const float lowest = at.y + s * (c.bounds.center.y - c.bounds.extents.y);
        EXPECT_NEAR(lowest - p.y, c.feet, 1e-4f);
        EXPECT_NEAR(at.x, p.x - s * c.bounds.center.x, 1e-5f);
        EXPECT_LE(lowest + s * 2.0f * c.bounds.extents.y,
                  p.y + std::max(shownBy->characterDisplayHeight, s * 2.0f * c.bounds.extents.y) + 1e-4f);
    }
}

TEST_F(CreatorSceneTest, SaveRandomAndBackFlows) {
    OpenCreator(CharacterType::Adult);
    Slot(2)->OnButtonClick();
    EXPECT_TRUE(system->isCreatorOpen);
    TestFigure* figure = Shown();
    ASSERT_NE(figure, nullptr);

    panel->ApplyRandomAssets();
    EXPECT_EQ(figure->look, "random");

    // Back with the panel open saves and closes; a second back leaves the scene.
    EXPECT_TRUE(system->OnBackButton());
    EXPECT_FALSE(system->isCreatorOpen);
    EXPECT_EQ(figure->reports, 1);
    std::optional<engine::Json> saved =
        engine::ParseJson(engine::test::ReadRawFile(StorageFile("CustomAdultCharacters/SLOT_0")).value_or(""));
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ((*saved)["wearables"]["look"], "random");
    EXPECT_EQ((*saved)["PrefabGuid"], "in-room-Adult");
    const engine::Json palette = PaletteFile();
    ASSERT_TRUE(palette.contains("CustomAdultCharacters/SLOT_0"));
    EXPECT_FALSE(palette["CustomAdultCharacters/SLOT_0"].contains("PrefabGuid"));
    EXPECT_FALSE(system->OnBackButton());

    // A pause saves the last character shown, even with the panel closed.
    figure->look = "after";
    system->OnPaused(true);
    saved = engine::ParseJson(engine::test::ReadRawFile(StorageFile("CustomAdultCharacters/SLOT_0")).value_or(""));
    EXPECT_EQ((*saved)["wearables"]["look"], "after");
}

TEST_F(CreatorSceneTest, AResetDeletesTheFileAfterItsPuffAndIgnoresSavesMeanwhile) {
    WriteCharacter("CustomAdultCharacters/SLOT_0", "Adult", "saved");
    OpenCreator(CharacterType::Adult);
    CharacterSlotCell* cell = Slot(0);
    cell->OnButtonClick();
    TestFigure* old = Shown();
    ASSERT_NE(old, nullptr);
    EXPECT_EQ(old->look, "saved");

    // Without the question screen nothing is reset.
    panel->OnReset();
    Step(30);
    EXPECT_EQ(Shown(), old);
    EXPECT_TRUE(Stored("CustomAdultCharacters/SLOT_0"));

    panel->Reset();
    panel->GreenButtonClicked(); // during the 0.2 s: ignored
    EXPECT_TRUE(system->isCreatorOpen);
    Step(6);
    EXPECT_TRUE(Stored("CustomAdultCharacters/SLOT_0"));
    Step(14);
    TestFigure* fresh = Shown();
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, old);
    EXPECT_EQ(fresh->look, "plain");
    EXPECT_EQ(fresh->CustomizedGuid(), "CustomAdultCharacters/SLOT_0");
    EXPECT_FALSE(Stored("CustomAdultCharacters/SLOT_0"));
    EXPECT_EQ(system->mannequinsArray[0].Get(), fresh);
    // The palette's entry keeps its old content until the next save.
    panel->GreenButtonClicked();
    EXPECT_FALSE(system->isCreatorOpen);
    EXPECT_TRUE(Stored("CustomAdultCharacters/SLOT_0"));
}

TEST_F(CreatorSceneTest, TheVisitedTypesAreStoredAndABadRecordReadsAsEmpty) {
    engine::SettingsStore& settings = engine().settings();
    settings.SetString("slotTypeName", "{not json");
    OpenCreator(CharacterType::Pet);
    GameManager::CurrentSceneType = SceneType::CHARACTER_CREATOR;
    EXPECT_TRUE(system->CharacterSlotName.empty());
    Slot(0)->OnButtonClick();
    EXPECT_EQ(system->CharacterSlotName, (std::vector<std::string>{"Pet_CC"}));
    std::optional<engine::Json> record = engine::ParseJson(settings.GetString("slotTypeName"));
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ((*record)["slotTypeNames"], engine::Json::array({"Pet_CC"}));
    // Opening an existing slot adds nothing.
    system->OnBackButton();
    Slot(0)->OnButtonClick();
    EXPECT_EQ(system->CharacterSlotName.size(), 1u);
}

} // namespace
} // namespace wobo::test
