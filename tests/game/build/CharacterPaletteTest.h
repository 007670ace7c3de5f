/*
 * Lets character palette tests run against files on disk, as a started game would. SetUp writes a
 * bundle of people, palette, placeholder and catalogue, and StartGame then brings up the engine
 * and loads it. Tests go through EnterRoom and LeaveRoom, which saves the room before removing it,
 * and may call StartGame again to see what survived in storage. Palette, Pages and LoadedPerson
 * reach into the live objects, while the stored-file helpers look at what was saved.
 */
#pragma once

#include "engine/data/JsonHelpers.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectWorld.h"
#include "engine/object/TypeRegistry.h"
#include "game/characters/palette/Batch.h"
#include "game/characters/palette/BatchPaletteContent.h"
#include "game/characters/palette/CharacterDatabase.h"
#include "game/characters/palette/CharacterPalette.h"
#include "game/characters/palette/ISystemTab.h"
#include "game/characters/behaviour/PaletteObject.h"
#include "game/characters/palette/PalettePlaceHolder.h"
#include "game/core/assets/AssetLoader.h"
#include "game/characters/palette/GameSystemHandler.h"
#include "game/core/scenes/SceneBuilder.h"
#include "game/core/storage/StorageManager.h"
#include "tests/game/world/WorldTest.h"

#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace wobo::test {

// A person as far as the palette needs one: its look is one word that its record keeps.
struct TestPerson : PaletteObject {
    // Written by ToJSON and read by FromJSON, so a test can change it on one person and recognise
    // that person after a reload.
    std::string look = "plain";

    void Init() override {
        PaletteObject::Init();
        id = ID::CHARACTER;
        // The base Init runs first and may have filled the filter, so it is emptied before the
        // palette and the ground are set as what a released person can land on.
        onReleaseFilter.Reset();
        onReleaseFilter.AddInteractors({ID::CHARACTER_PALETTE, ID::GROUND});
    }
    engine::Json ToJSON(engine::Json node) override {
        // Calls IObject's version directly, past PaletteObject. If that gives something other than
        // an object, it is returned unchanged.
        node = IObject::ToJSON(std::move(node));
        if (node.is_object())
            node["look"] = look;
        return node;
    }
    void PlaceInsidePalette() override { HandToPalettePage(); }
    void FromJSON(const engine::Json* node) override {
        // A null node or a record without the word keeps the present look. No base version is
        // called, so nothing else is restored here.
        if (const engine::Json* stored = node ? engine::FindMember(*node, "look") : nullptr)
            look = stored->get<std::string>();
    }
};

// Rooms built in code around the real palette template: nine people over two categories, the
// placeholder template, and a scene loader that holds the palette as the game's does.
class CharacterPaletteTest : public WorldTest {
protected:
    // Also the index of the first file after the people in SetUp's list, so the palette,
    // placeholder and catalogue are found at this number, plus 1 and plus 2.
    static constexpr int kPeople = 9;

    void SetUp() override {
        // Calls HeadlessEngine's SetUp by name, so WorldTest's own does not run through this call;
        // rooms are made later by EnterRoom.
        HeadlessEngine::SetUp();
        WriteBundle("world", {{"World.scene.json", SceneText("World", {})}});
        std::vector<std::pair<std::string, std::string>> files;
        for (int i = 0; i < kPeople; ++i)
            files.emplace_back("Person" + std::to_string(i) + ".template.json", "{}");
        files.emplace_back("Palettes/CharacterPalette.template.json", "{}");
        files.emplace_back(std::string(BatchPaletteContent::kPlaceHolderPath), "{}");
        files.emplace_back("People.asset.json", "{}");
        // The files go out as empty objects first because their guids are known only once the
        // bundle is written. The guids come back in the order of the files, and the real contents,
        // which quote them, then replace the placeholders.
        const std::vector<std::string> made = WriteBundle("props", files, false);
        for (int i = 0; i < kPeople; ++i) {
            people.push_back(made[i]);
            WriteContent("bundles/props/" + files[i].first, PersonTemplate(i, made[i]));
        }
        // With nine people this is index 11: 0 to 8 are the people, 9 the palette and 10 the
        // placeholder.
        dataGuid = made[kPeople + 2];
        WriteContent("bundles/props/" + files[kPeople].first, PaletteTemplate(dataGuid));
        WriteContent("bundles/props/" + files[kPeople + 1].first, PlaceHolderTemplate());
        engine::Json men = engine::Json::array();
        engine::Json women = engine::Json::array();
        // Persons 0 to 6 go into the first list and 7 and 8 into the second, so the two categories
        // differ in length.
        for (int i = 0; i < kPeople; ++i)
            (i < 7 ? men : women).push_back(made[i]);
        WriteContent(
            "bundles/props/People.asset.json",
            engine::DumpJson(
                {{"type", "CharacterPaletteData"}, {"fields", {{"maleGUIDs", men}, {"femaleGUIDs", women}}}}, 2));
        // Has to wait until the last file is written, since the bundle is loaded from disk in
        // here.
        StartGame();
    }

    // The engine again on the same folders, as a relaunch finds them.
    void StartGame() {
        RestartEngine();
        engine::RegisterAllEngineTypes();
        RegisterGameTypes();
        // The templates name this type as text, so it is registered after the restart and before
        // the bundle loads.
        engine::TypeRegistry::Instance().Register<TestPerson>("TestPerson").Base<PaletteObject>();
        ASSERT_NE(engine().scenes().LoadScene("World"), nullptr);
        engine::GameObject* go = engine::GameObject::Create("SceneBuilder");
        AssetLoader* loader = go->AddComponent<AssetLoader>();
        loader->requiredAssetBundles = {"props"};
        // Replaces the pointer from an earlier start, whose objects belonged to the engine that
        // was shut down.
        builder = go->AddComponent<SceneBuilder>();
        Step(2);
        ASSERT_TRUE(loader->AllBundlesLoaded());
    }

    // The path is the same for everyone; prefabGuid is what tells one person from another.
    static std::string PersonTemplate(int i, const std::string& guid) {
        engine::Json root = {
            {"name", "Person" + std::to_string(i)},
            {"components",
             engine::Json::array(
                 {{{"type", "BoxCollider2D"}, {"fields", {{"size", {1.0, 2.0}}}}},
                  {{"type", "TestPerson"}, {"fields", {{"prefabGuid", guid}, {"path", "Person.template.json"}}}}})}};
        return engine::DumpJson(engine::Json{{"root", root}}, 2);
    }
    // The ids 2, 3 and 4 tie the parts together: the palette points at its content by 2, and the
    // content at its two scroll objects by 3 and 4. Changing an id means changing its ref as well.
    static std::string PaletteTemplate(const std::string& data) {
        engine::Json content = {
            {"id", 2},
            {"name", "Content"},
            {"components",
             engine::Json::array(
                 {{{"type", "BatchPaletteContent"},
                   {"fields", {{"gap", 2.5}, {"leftScroll", {{"ref", 3}}}, {"rightScroll", {{"ref", 4}}}}}}})}};
        const engine::Json left = {{"id", 3}, {"name", "LeftScroll"}};
        const engine::Json right = {{"id", 4}, {"name", "RightScroll"}};
        engine::Json root = {
            {"name", "CharacterPalette"},
            {"components", engine::Json::array({{{"type", "BoxCollider2D"}, {"fields", {{"size", {17.8, 3.0}}}}},
                                                {{"type", "CharacterPalette"},
                                                 {"fields",
                                                  {{"content", {{"ref", 2}}},
                                                   {"data", engine::Json::array({data})},
                                                   {"paletteHidePosition", -7.0},
                                                   {"paletteShowPosition", -3.5}}}}})},
            {"children", engine::Json::array({content, left, right})}};
        return engine::DumpJson(engine::Json{{"root", root}}, 2);
    }
    static std::string PlaceHolderTemplate() {
        engine::Json root = {
            {"name", "PalettePlaceHolder"},
            {"components", engine::Json::array({{{"type", "BoxCollider2D"}}, {{"type", "PalettePlaceHolder"}}})}};
        return engine::DumpJson(engine::Json{{"root", root}}, 2);
    }

    // A room in play mode with its palette loaded, its characters placed.
    InteractiveSystem* EnterRoom(const std::string& sceneId) {
        // A room still open is left first, so that it saves before the next one is made. Entering
        // the same scene id twice therefore tests saving and loading together.
        if (root)
            LeaveRoom();
        MakeRoom();
        LoadRoom({{"sceneId", sceneId}, {"playMode", true}});
        Step(4);
        // A missing palette marks the test as failed but the room is still returned, since a fatal
        // assertion cannot be used in a function with a result.
        EXPECT_NE(Palette(), nullptr);
        return room;
    }

    // Leaves as the scene loader does: the room saves itself, then goes with its objects.
    void LeaveRoom() {
        // The save is a routine on the room, so it is started and given a frame while the room
        // still exists; destroying the root first would take the routine with it.
        room->StartRoutine(room->OnSceneUnload());
        Step(1);
        engine::Destroy(root);
        Step(1);
        // Cleared so that EnterRoom does not leave the same room twice and Play answers null
        // between rooms.
        root = nullptr;
        room = nullptr;
    }

    CharacterPalette* Palette() const { return builder ? builder->characterPalette.Get() : nullptr; }
    BatchPaletteContent* Pages() const { return Palette() ? Palette()->content.Get() : nullptr; }
    GameSystemHandler* Play() const { return room ? room->Handler<GameSystemHandler>() : nullptr; }

    // The loaded character of a page slot that is a real person.
    TestPerson* LoadedPerson(size_t slot = 0) {
        Batch* page = Pages() ? Pages()->CurrentBatch() : nullptr;
        if (!page || slot >= page->paletteObjects.size())
            return nullptr;
        // Null as well when the slot holds a placeholder, because the cast fails for it; the
        // checks above cover a missing page and a slot out of range.
        return dynamic_cast<TestPerson*>(page->paletteObjects[slot].Get());
    }

    // Pulls a loaded person up out of the palette and lets it fall at the point.
    TestPerson* PullOut(size_t slot, engine::Vector2 dropAt) {
        TestPerson* person = LoadedPerson(slot);
        if (!person)
            return nullptr;
        const engine::Vector3 at = person->transform()->position();
        const engine::Vector2 start{at.x, at.y};
        BatchPaletteContent* pages = Pages();
        pages->OnPointerDown(start, 0);
        // Presses on the person and drags 0.6 straight up, which is expected to hand over the
        // person itself and not a copy.
        IObject* holder = pages->OnPointerDrag({start.x, start.y + 0.6f}, 0);
        EXPECT_EQ(holder, person);
        person->transform()->SetPosition({dropAt.x, dropAt.y, 0.0f});
        // Ends the drag on the person directly, without a pointer-up to the palette, after it has
        // been moved to the drop point. The caller steps frames to see it fall.
        person->draggingPointerId = IEntity::EMPTY;
        return person;
    }

    std::string StoredPath(const std::string& file) const { return StorageManager::ExternalLocation() + file; }
    // Tells a missing file, which gives no value, from an empty one, which gives an empty string.
    std::optional<std::string> ReadStored(const std::string& file) const {
        std::ifstream in(StoredPath(file), std::ios::binary);
        if (!in)
            return std::nullopt;
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    engine::Json StoredJson(const std::string& file) const {
        std::optional<std::string> text = ReadStored(file);
        std::optional<engine::Json> parsed = text ? engine::ParseJson(*text) : std::nullopt;
        // A missing file and one that does not parse both come out as a null value; use ReadStored
        // where the difference matters.
        return parsed ? *parsed : engine::Json();
    }
    void WriteStored(const std::string& file, const std::string& text) {
        engine::test::WriteRawFile(StoredPath(file), text);
    }

    SceneBuilder* builder = nullptr;
    // Guids in the order of the person numbers, so people[3] belongs to Person3.
    std::vector<std::string> people;
    std::string dataGuid;
};

} // namespace wobo::test
