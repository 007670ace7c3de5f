/*
 * Gives build palette tests a room in build mode and a palette wired in code instead of from a
 * template. SetUp opens the room; a test then fills catalogue entries with Entry, Object and
 * Objects, hands them to MakePalette, and calls Open to put one sub-category's cards in the grid.
 * The cards load over the following frames, so Loaded is asked after stepping.
 */
#pragma once

#include "engine/object/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/build/palettes/CreatorContent.h"
#include "game/build/palettes/SceneCreatorDataBase.h"
#include "game/build/palettes/SceneCreatorPalette.h"
#include "game/build/skins/IOCustomBgPaper.h"
#include "game/build/mode/CreatorSystemHandler.h"
#include "game/world/room/InteractiveSystem.h"
#include "tests/game/world/WorldTemplateTest.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace wobo::test {

// A room in build mode with a build palette made in code under its camera: a panel 6 wide with three
// card columns 2 apart and six colour columns 1 apart, over templates of every size the cards fit.
class BuildPaletteTest : public WorldTemplateTest {
protected:
    // The names are the keys by which tests look up guids. The sizes matter to the fitting tests:
    // Sofa is too wide for a card, Lamp too high, and Small fits as it is.
    std::vector<TemplateDef> Templates() override {
        return {{"Small", "IOSimple", {1.0f, 1.0f}},
                {"Sofa", "IOSimple", {3.5f, 1.4f}},
                {"Lamp", "IOSimple", {1.0f, 3.0f}},
                // A template whose box never gets a size.
                {"Flat", "IOSimple", {0.0f, 0.0f}},
                {"ColourPaper", "IOCustomBgPaper", {1.0f, 1.0f}, {{"bgPaperType", ID::COLORPAPER}}},
                {"WallPaper", "IOCustomBgPaper", {2.0f, 4.0f}, {{"bgPaperType", ID::WALLPAPER}}}};
    }

    void SetUp() override {
        WorldTemplateTest::SetUp();
        MakeRoom();
        LoadRoom({{"createMode", true}});
        Step(2);
    }

    // The name ends up in wallPaperTemplateGuid, so a caller passes a template's guid there and
    // not a title.
    static std::shared_ptr<SceneCreatorPaletteData> Entry(IslandNames island, TownNames town,
                                                          const std::string& name = "") {
        auto entry = std::make_shared<SceneCreatorPaletteData>();
        entry->islandName = island;
        entry->townName = town;
        entry->wallPaperTemplateGuid = name;
        return entry;
    }

    // An unknown template name throws from at(), so a typing error fails the test instead of
    // giving an empty card.
    IEntityContainer Object(const std::string& templateName) { return {templateName, guids.at(templateName)}; }
    std::vector<IEntityContainer> Objects(const std::string& templateName, int count) {
        return std::vector<IEntityContainer>(static_cast<std::size_t>(count), Object(templateName));
    }

    // With a room given, the catalogue is ordered for it, as the build-mode handler orders it.
    SceneCreatorPalette* MakePalette(std::vector<std::shared_ptr<SceneCreatorPaletteData>> entries,
                                     std::shared_ptr<CreatorCategory> categories = nullptr,
                                     std::optional<IslandNames> island = std::nullopt) {
        engine::GameObject* go = engine::GameObject::CreateChild("SceneCreatorPalette", camera->transform());
        go->transform()->SetLocalPosition({8.9f, 0.0f, 10.0f});
        engine::BoxCollider2D* box = go->AddComponent<engine::BoxCollider2D>();
        box->size = engine::Vector2{6.0f, 10.0f};
        // The box is 6 wide with its centre at 3, so the panel's origin is its left edge and the
        // columns below count from there.
        box->offset = engine::Vector2{3.0f, 0.0f};
        palette = go->AddComponent<SceneCreatorPalette>();
        palette->paletteWidth = 6.0f;
        engine::GameObject* grid = engine::GameObject::CreateChild("Content", go->transform());
        content = grid->AddComponent<CreatorContent>();
        content->zOrder = -1.0f;
        palette->content = content;
        engine::GameObject* columns = engine::GameObject::CreateChild("Columns", grid->transform());
        for (int k = 0; k < 3; ++k)
            engine::GameObject::CreateChild("Column" + std::to_string(k), columns->transform())
                ->transform()
                ->SetLocalPosition({1.0f + 2.0f * static_cast<float>(k), 0.0f, 0.0f});
        engine::GameObject* colours = engine::GameObject::CreateChild("ColourColumns", grid->transform());
        for (int k = 0; k < 6; ++k)
            engine::GameObject::CreateChild("Colour" + std::to_string(k), colours->transform())
                ->transform()
                ->SetLocalPosition({0.5f + static_cast<float>(k), 0.0f, 0.0f});
        palette->defaultContent = columns->transform();
        palette->colorContent = colours->transform();
        // Moves out of the by-value vector; a test that keeps its own shared pointers can still
        // compare entries afterwards.
        for (std::shared_ptr<SceneCreatorPaletteData>& entry : entries)
            palette->sceneCreatorPaletteData.emplace_back(std::move(entry));
        if (categories)
            palette->creatorCategory = DataAssetRef<CreatorCategory>(std::move(categories));
        // Reorders the entries already in the list, so it has to follow the loop above. Without an
        // island they stay as the test gave them.
        if (island)
            palette->SetWorld(*island, TownNames::RoomCraft);
        room->Handler<CreatorSystemHandler>()->palette = palette;
        // Comes last, once the grid, columns, catalogue and categories are in place for the
        // palette to use.
        palette->SetISystem(room);
        return palette;
    }

    // Opens a sub-category's cards and lets the first rows load.
    void Open(subCategoryName sub, int frames = 3) {
        // Needs MakePalette first: palette and content are null until then.
        content->SetWrappers(palette->sceneCreatorDataBase->GetWrappers(sub), sub);
        Step(frames);
    }

    // Counts cards that hold an object now, which includes one still waiting for its size and
    // leaves out skipped ones.
    int Loaded() const {
        int n = 0;
        for (const auto& card : content->wrappers)
            n += card->loadedObject ? 1 : 0;
        return n;
    }

    SceneCreatorPalette* palette = nullptr;
    CreatorContent* content = nullptr;
};

} // namespace wobo::test
