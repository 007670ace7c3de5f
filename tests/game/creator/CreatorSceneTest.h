/*
 * Gives creator tests a working scene without real art: it writes a small asset bundle to disk,
 * starts the engine on it and builds the scene's objects by hand. SetUp must finish first, as it
 * collects the bundle's GUIDs, loads the bundle and creates the game manager. A test may then
 * write saved characters, calls OpenCreator to wire and load the scene, and goes on to Slot, Shown
 * or PaletteFile to look at the outcome. TestFigure takes the place of a real mannequin and
 * records the calls made on it, so tests can check what the panel asked for.
 */
#pragma once

#include "engine/data/FileSystem.h"
#include "engine/data/JsonHelpers.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RecyclableList.h"
#include "game/core/assets/AssetLoader.h"
#include "game/core/assets/CustomAssetManager.h"
#include "game/core/game/GameManager.h"
#include "game/core/storage/StorageManager.h"
#include "game/creator/CharacterCreator.h"
#include "game/creator/CharacterCreatorInteractiveSystem.h"
#include "game/creator/assets/CharacterAssetManager.h"
#include "game/creator/cells/CharacterSlotCell.h"
#include "game/creator/cells/RecyclableCharacterSlotDataSource.h"
#include "game/creator/cells/RecyclableWearableAssetDataSource.h"
#include "game/creator/mannequins/IMannequin.h"
#include "tests/game/world/WorldTest.h"

#include <filesystem>
#include <string>
#include <vector>

namespace wobo::test {

// A figure as far as the scene and the panel need one: its look is a word and the last item put on it.
struct TestFigure : IMannequin {
    // The one piece of state that goes through saving and loading; the lists and counters below
    // only record calls and are not written to JSON.
    std::string look = "plain";
    std::vector<std::string> applied;
    std::vector<std::string> coloured;
    int colourRefreshes = 0;
    int reports = 0;

    bool ApplyWearableAsset(WearableAsset* asset, CCItemCategoryType) override {
        // A null asset is recorded as an empty name, so the call still counts and can be told from
        // no call at all.
        applied.push_back(asset ? asset->assetName : "");
        return true;
    }
    bool ApplyColorAsset(WearableAsset* asset, CCItemCategoryType) override {
        coloured.push_back(asset ? asset->assetName : "");
        return true;
    }
    void UpdateWearableAssetColor() override { ++colourRefreshes; }
    // A fixed word in place of a random choice keeps the result predictable.
    void ApplyRandomAssets(CCAssetManagerBase*) override { look = "random"; }
    void SendAnalyticsEvents() override { ++reports; }

protected:
    engine::Json GetWearablesJsonData() override { return {{"look", look}}; }
    engine::Json GetSkinJsonData() override { return engine::Json::object(); }
    void SetWearablesJsonData(const engine::Json& node) override {
        // Anything but an object with a text look is ignored and the current look stays, so a
        // figure given an empty node is still "plain".
        if (node.is_object() && node.contains("look") && node["look"].is_string())
            look = node["look"].get<std::string>();
    }
    void SetSkinJsonData(const engine::Json&) override {}
};

// The creator scene built in code over a bundle of two catalogues (adults with two hair styles, pets with two
// pairs of glasses) and their figures.
class CreatorSceneTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // The files refer to one another by GUID, and the GUIDs are known only once the bundle is
        // written. So each file starts as an empty object, and the real contents follow below. The
        // result is in the order of this list: made[4] and made[5] are the two packs, which only
        // the catalogues need.
        std::vector<std::string> made = WriteBundle("creatortest",
                                                    {{"Adult.template.json", "{}"},
                                                     {"Pet.template.json", "{}"},
                                                     {"Adult.asset.json", "{}"},
                                                     {"Pet.asset.json", "{}"},
                                                     {"AdultPack.asset.json", "{}"},
                                                     {"PetPack.asset.json", "{}"}},
                                                    false);
        adultFigure = made[0];
        petFigure = made[1];
        adultCatalogue = made[2];
        petCatalogue = made[3];
        WriteContent("bundles/creatortest/Adult.template.json", FigureTemplate("Adult", adultFigure));
        WriteContent("bundles/creatortest/Pet.template.json", FigureTemplate("Pet", petFigure));
        WriteContent("bundles/creatortest/Adult.asset.json",
                     Catalogue("Adult", adultFigure, made[4], {"Hair", "SkinTone"}));
        WriteContent("bundles/creatortest/Pet.asset.json", Catalogue("Pet", petFigure, made[5], {"EyeWear"}));
        WriteContent("bundles/creatortest/AdultPack.asset.json",
                     Pack("CharacterAssetData", "hairAssets", {"curls", "bun"}));
        WriteContent("bundles/creatortest/PetPack.asset.json",
                     Pack("PetAssetData", "eyeWearAssets", {"no glasses", "round glasses"}));
        // The restart comes after the last content is written, so the engine starts on the
        // finished bundle.
        RestartEngine();
        engine::RegisterAllEngineTypes();
        RegisterGameTypes();
        // The templates name their component "TestFigure" as text, so the type has to be
        // registered under that name before the bundle is loaded. The base lets it be found as an
        // IMannequin.
        engine::TypeRegistry::Instance().Register<TestFigure>("TestFigure").Base<IMannequin>();
        ASSERT_NE(engine().scenes().LoadScene("World"), nullptr);
        engine::GameObject* loaderObject = engine::GameObject::Create("SceneBuilder");
        AssetLoader* loader = loaderObject->AddComponent<AssetLoader>();
        loaderObject->AddComponent<CustomAssetManager>();
        loader->requiredAssetBundles = {"creatortest"};
        loader->Init();
        // Loading is not finished when Init returns; the steps give it time, and the check below
        // stops SetUp if the bundle is still not there.
        Step(2);
        ASSERT_TRUE(loader->AllBundlesLoaded());
        manager = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        GameManager::CurrentSceneType = SceneType::CHARACTER_CREATOR;
    }

    static std::string FigureTemplate(const std::string& type, const std::string& guid) {
        // For "Adult" this gives an object named "AdultFigure" with one TestFigure whose
        // characterType is "Adult".
        engine::Json root = {
            {"name", type + "Figure"},
            {"components", engine::Json::array({{{"type", "TestFigure"}, {"fields", {{"characterType", type}}}}})}};
        (void)guid;
        return engine::DumpJson(engine::Json{{"root", root}}, 2);
    }

    static std::string Catalogue(const std::string& type, const std::string& figure, const std::string& pack,
                                 const std::vector<std::string>& categories) {
        engine::Json list = engine::Json::array();
        // Only hair may be recoloured. The adult catalogue therefore has one category of each
        // kind, Hair with colour editing and SkinTone without, while the pet's EyeWear has none.
        for (const std::string& category : categories)
            list.push_back({{"categoryType", category}, {"canEditColor", category == "Hair"}});
        return engine::DumpJson(engine::Json{{"type", "CharacterAssetManager"},
                                             {"fields",
                                              {{"characterType", type},
                                               {"CCItemCategories", list},
                                               {"characterAssetsList", engine::Json::array({pack})},
                                               {"mannequinGuid", figure},
                                               {"basePrefabGuid", "in-room-" + type}}}},
                                2);
    }

    static std::string Pack(const std::string& kind, const std::string& list, const std::vector<std::string>& names) {
        // The asset names become records in the field that list names, for example hairAssets
        // holding "curls" and "bun". Their order is kept, so tests can rely on positions.
        engine::Json records = engine::Json::array();
        for (const std::string& name : names)
            records.push_back({{"assetName", name}});
        return engine::DumpJson(engine::Json{{"type", kind}, {"fields", {{list, records}}}}, 2);
    }

    // A saved character of the type, written as the custom-asset layer writes one.
    void WriteCharacter(const std::string& key, const std::string& type, const std::string& look = "saved") {
        // The GUIDs must match what Catalogue writes for the same type: the figure's own GUID and
        // "in-room-" plus the type. Any type other than "Pet" gets the adult figure. The file goes
        // straight into the storage folder without passing through StorageManager.
        engine::Json node = {{"wearables", {{"look", look}}},
                             {"skin", engine::Json::object()},
                             {"MannequinGuid", type == "Pet" ? petFigure : adultFigure},
                             {"PrefabGuid", "in-room-" + type}};
        engine::test::WriteRawFile(StorageFile(key), engine::DumpJson(node));
    }

    std::string StorageFile(const std::string& key) const { return dataDir() + "/Storage/" + key; }
    bool Stored(const std::string& key) const { return std::filesystem::exists(StorageFile(key)); }

    // The scene of a creator type, loaded: its grid has a content with grid settings but no cells of its own.
    CharacterCreatorInteractiveSystem* OpenCreator(CharacterType type, float cameraHeight = 10.0f) {
        // The type is set before any part of the scene exists, so the manager already holds it
        // when the scene loads.
        manager->SetCharacterType(type);
        sceneRoot = engine::GameObject::Create("CharacterCreator");
        // The root stays inactive until the panel and the system have their references, so the
        // scene does not come alive half wired.
        sceneRoot->SetActive(false);
        engine::GameObject* cam = engine::GameObject::CreateChild("Main Camera", sceneRoot->transform());
        // The orthographic size is half the visible height: the default of 10 gives 5.
        cam->AddComponent<engine::Camera>()->orthographicSize = cameraHeight / 2.0f;
        engine::GameObject* slotCache = engine::GameObject::CreateChild("SlotCache", sceneRoot->transform());
        // Both caches are inactive, so what is parked under them is not active in the scene.
        slotCache->SetActive(false);
        engine::GameObject* cache = engine::GameObject::CreateChild("MannequinCache", sceneRoot->transform());
        cache->SetActive(false);
        engine::GameObject* display = engine::GameObject::CreateChild("Display", sceneRoot->transform());
        engine::GameObject* panelObject = engine::GameObject::CreateChild("Panel", sceneRoot->transform());
        panel = panelObject->AddComponent<CharacterCreator>();
        panel->characterAssetManagerList = {{adultCatalogue}, {petCatalogue}};
        panel->selectedCharacter = display->transform();
        system = sceneRoot->AddComponent<CharacterCreatorInteractiveSystem>();
        system->characterCreator = panel;
        system->characterSlotCache = slotCache->transform();
        system->mannequinCache = cache->transform();
        sceneRoot->SetActive(true);
        // Loading is a routine spread over frames. The steps below carry it forward before the
        // system is handed to the test.
        system->StartRoutine(system->OnSceneLoaded(std::make_shared<engine::Json>(engine::Json::object())));
        Step(60);
        return system;
    }

    // A cell of the slot grid showing slot index.
    CharacterSlotCell* Slot(int index) {
        // Needs an opened scene and an index that mannequinsArray holds. Each call makes a new
        // cell, and the cell gets its system before it is configured with a figure.
        engine::GameObject* go =
            engine::GameObject::CreateChild("Slot" + std::to_string(index), sceneRoot->transform());
        CharacterSlotCell* cell = go->AddComponent<CharacterSlotCell>();
        cell->InitCell(system);
        cell->ConfigureCell(system->mannequinsArray[static_cast<size_t>(index)].Get(), index);
        return cell;
    }

    // Null when the panel has no character or when the character is not a TestFigure; check it
    // before use.
    TestFigure* Shown() const { return dynamic_cast<TestFigure*>(panel->character.Get()); }

    engine::Json PaletteFile() const {
        // A missing file is read as empty text, which is not valid JSON, so a missing file and a
        // broken one both give a null value.
        std::optional<engine::Json> document =
            engine::ParseJson(engine::test::ReadRawFile(StorageFile("CharacterPalette.json")).value_or(""));
        return document ? *document : engine::Json();
    }

    std::string adultFigure, petFigure, adultCatalogue, petCatalogue;
    // Plain pointers to objects living in the engine. The manager is set by SetUp; the other three
    // are null until OpenCreator, and a further call points them at the new scene.
    GameManager* manager = nullptr;
    engine::GameObject* sceneRoot = nullptr;
    CharacterCreatorInteractiveSystem* system = nullptr;
    CharacterCreator* panel = nullptr;
};

} // namespace wobo::test
