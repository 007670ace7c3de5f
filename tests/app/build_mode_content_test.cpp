#include "app/RegisterAllTypes.h"

#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectWorld.h"
#include "engine/object/Scene.h"
#include "engine/platform/Engine.h"
#include "game/build/palettes/CreatorContent.h"
#include "game/build/palettes/PaletteWrapper.h"
#include "game/build/palettes/SceneCreatorDataBase.h"
#include "game/build/palettes/SceneCreatorPalette.h"
#include "game/build/skins/IESkinnedBG.h"
#include "game/build/skins/IOCustomBgPaper.h"
#include "game/build/trash/IETrash.h"
#include "game/catalogue/daynight/IOLightTap.h"
#include "game/catalogue/doors/IOAnimatedDoor.h"
#include "game/catalogue/doors/IODoorLike.h"
#include "game/catalogue/daynight/SimpleLight.h"
#include "game/characters/behaviour/CharacterBehaviour.h"
#include "game/core/game/FW_JSONHelper.h"
#include "game/core/game/GameManager.h"
#include "game/core/game/SceneType.h"
#include "game/build/mode/CreatorSystemHandler.h"
#include "game/world/room/InteractiveSystem.h"
#include "game/core/scenes/SceneBuilder.h"
#include "game/core/util/EnumText.h"
#include "game/world/objects/IEBed.h"
#include "game/world/objects/IOChair.h"
#include "game/world/surfaces/IEGroundSurface.h"
#include "game/world/surfaces/IEShelf.h"
#include "tests/engine/data/TempFolder.h"
#include "tests/engine/platform/HeadlessEngine.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace wobo {
namespace {

// The shipped game, started as "--scene TestRoom" starts it; rooms are then opened with the node a
// building of the town gives them, their island as the world.
class BuildModeContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        config.dataDir = temp / "data";
        config.contentDir = engine::test::SourceDir() + "/content";
        config.generatedDir = WOBO_GENERATED_DIR;
        engine_ = std::make_unique<engine::Engine>(config);
        RegisterAllTypes();
        ASSERT_NE(engine_->scenes().LoadScene("TestRoom"), nullptr);
        // The room hands itself to the game, which opens it again with the home screen beneath.
        Step(120);
        ASSERT_TRUE(StepUntil([this] { return GameManager::Instance() && Room("TestRoom"); }, 1800));
    }
    void TearDown() override { engine_.reset(); }

    bool StepUntil(const std::function<bool()>& done, int frames) {
        for (int i = 0; i < frames; ++i) {
            if (done())
                return true;
            engine_->Step();
        }
        return done();
    }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i)
            engine_->Step();
    }

    // The room of that scene, once it is restored and a mode handler runs it.
    InteractiveSystem* Room(const std::string& scene) const {
        engine::Scene* loaded = engine_->world().FindScene(scene);
        InteractiveSystem* room = loaded ? loaded->FindRootComponent<InteractiveSystem>() : nullptr;
        const SceneBuilder* loader = SceneBuilder::Instance();
        return room && room->IsInitialized() && room->ActiveHandler() && !room->IsRestoring() &&
                       !(loader && loader->IsSceneLoading())
                   ? room
                   : nullptr;
    }

    // Opens a ready-made room as its building in the town does, then switches it to build mode.
    InteractiveSystem* OpenInBuildMode(IslandNames island, const std::string& scene) {
        ConfigNode node = NewConfigNode();
        (*node)[FW_JSONHelper::slotID] = "premade_rooms/";
        (*node)[FW_JSONHelper::sceneId] = "premade_rooms/" + scene;
        (*node)[FW_JSONHelper::worldName] = ToString(island);
        (*node)[FW_JSONHelper::townName] = ToString(TownNames::RoomCraft);
        (*node)[FW_JSONHelper::nextSceneType] = ToString(SceneType::GAME_SCENE);
        (*node)["playMode"] = true;
        if (!GameManager::LoadScene(ToString(island), node))
            return nullptr;
        Step(2);
        if (!StepUntil([&] { return Room(scene) != nullptr; }, 1800))
            return nullptr;
        InteractiveSystem* room = Room(scene);
        SceneCreatorPalette* palette = room->Handler<CreatorSystemHandler>() ? room->Handler<CreatorSystemHandler>()->palette.Get() : nullptr;
        if (!palette)
            return nullptr;
        palette->TogglePaletteButton();
        return StepUntil([&] { return room->IsCreateMode() && !room->IsSwitching(); }, 120) ? room : nullptr;
    }

    static SceneCreatorPalette* Palette(InteractiveSystem* room) { return room->Handler<CreatorSystemHandler>()->palette.Get(); }

    // Opens a category by its button, as a child's tap does, and lets its cards load.
    void Press(InteractiveSystem* room, CategoryName category) {
        SceneCreatorPalette* palette = Palette(room);
        for (EntityCategory* button : palette->gameObject()->GetComponentsInChildren<EntityCategory>(true))
            if (button->category == category)
                button->Select();
        StepUntil([&] { return !palette->content->IsLoading(); }, 600);
    }

    // What stands in the room by that name (not a card of the palette).
    template <class T> static T* Named(engine::Component* room, const std::string& name) {
        for (engine::Transform* child : room->transform()->children())
            if (child->gameObject()->name() == name)
                return child->gameObject()->GetComponent<T>();
        return nullptr;
    }

    // Picks an object up and lets go of it at a place at once, as a finger would that carried it there.
    void LetGo(IObject& thing, engine::Vector3 at) {
        thing.OnSelected();
        thing.SetPosition(at);
        thing.OnReleased();
        Step(40);
    }

    engine::test::TempFolder temp;
    engine::LogCapture log;
    engine::EngineConfig config;
    std::unique_ptr<engine::Engine> engine_;
};

// However a room is reached from the map, build mode offers the wall, floor and colour papers on their
// templates, a theme with things in it, a dustbin and a wall and a floor to paper.
TEST_F(BuildModeContentTest, EveryRoomOfTheMapOffersPapersAThemeTheDustbinAndSurfacesToPaper) {
    const std::vector<std::pair<IslandNames, std::string>> rooms = {{IslandNames::Apartment, "TestRoom"},
                                                                    {IslandNames::Kitchen_MH, "Kitchen"},
                                                                    {IslandNames::LivingRoom_MH, "PlayRoom"},
                                                                    {IslandNames::Bedroom_MH, "Bedroom"},
                                                                    {IslandNames::Garden, "Garden"}};
    for (const auto& [island, scene] : rooms) {
        SCOPED_TRACE(scene);
        InteractiveSystem* room = OpenInBuildMode(island, scene);
        ASSERT_NE(room, nullptr);
        SceneCreatorPalette* palette = Palette(room);
        for (subCategoryName sub :
             {subCategoryName::WallPaper, subCategoryName::FloorPaper, subCategoryName::ColorPaper}) {
            auto cards = palette->sceneCreatorDataBase->GetWrappers(sub);
            EXPECT_FALSE(cards.empty()) << ToString(sub);
            for (const auto& card : cards)
                EXPECT_NE(dynamic_cast<BgPaletteWrapper&>(*card).templateObject.Get(), nullptr) << ToString(sub);
        }
        Press(room, CategoryName::Theme);
        EXPECT_EQ(palette->currentCategory, CategoryName::Theme);
        EXPECT_GE(palette->content->wrappers.size(), 10u) << "the theme's things";

        CreatorSystemHandler* creator = room->Handler<CreatorSystemHandler>();
        EXPECT_NE(creator->Trash(), nullptr);
        std::set<std::string> surfaces;
        for (IESkinnedBG* one : creator->SkinnedBgs())
            surfaces.insert(one->gameObject()->name() + ":" +
                            (one->BackGroundType() == IESkinnedBG::BgType::Wall ? "wall" : "floor"));
        EXPECT_EQ(surfaces, (std::set<std::string>{"FloorPaper:floor", "WallPaper:wall"}));
    }
}

// Every seat, table, shelf, cupboard, bed and lamp of the palette does what it looks like: each is taken
// out of its card in the bedroom's build mode, then in play mode Mia sits on the seats and lies in the
// beds, the blocks stand on every top and board, and the lamps light.
TEST_F(BuildModeContentTest, FurnitureFromThePaletteSeatsHoldsLaysDownAndLights) {
    InteractiveSystem* room = OpenInBuildMode(IslandNames::Bedroom_MH, "Bedroom");
    ASSERT_NE(room, nullptr);
    SceneCreatorPalette* palette = Palette(room);
    enum class Does { Seat, Hold, LayDown, Light };
    const std::vector<std::pair<subCategoryName, Does>> lists = {
        {subCategoryName::Chair, Does::Seat},   {subCategoryName::Toilet, Does::Seat},
        {subCategoryName::BathTub, Does::Seat}, {subCategoryName::Table, Does::Hold},
        {subCategoryName::Shelf, Does::Hold},   {subCategoryName::Cupboard, Does::Hold},
        {subCategoryName::Fridge, Does::Hold},  {subCategoryName::Stove, Does::Hold},
        {subCategoryName::Basin, Does::Hold},   {subCategoryName::Bed, Does::LayDown},
        {subCategoryName::Light, Does::Light}};
    // Each piece stands on its own, well right of the room, so nothing of the room answers for it; low
    // enough for things to be put on it (a held thing's bottom never rises above -0.25).
    std::vector<std::pair<IObject*, Does>> made;
    std::set<std::string> seen;
    for (const auto& [sub, does] : lists) {
        palette->content->SetWrappers(palette->sceneCreatorDataBase->GetWrappers(sub), sub);
        ASSERT_TRUE(StepUntil([&] { return !palette->content->IsLoading(); }, 600)) << ToString(sub);
        for (const auto& card : palette->content->wrappers) {
            IObject* preview = card->loadedObject.Get();
            ASSERT_NE(preview, nullptr) << ToString(sub);
            if (!seen.insert(preview->prefabGuid).second)
                continue;
            const engine::Vector3 at{30.0f + 6.0f * static_cast<float>(made.size()), -2.0f, 5.0f};
            IObject* piece = card->GetNewInstance(room->transform(), at);
            ASSERT_NE(piece, nullptr);
            made.emplace_back(piece, does);
        }
    }
    EXPECT_GE(made.size(), 20u);
    Step(40);
    palette->TogglePaletteButton();
    ASSERT_TRUE(StepUntil([&] { return room->IsPlayMode() && !room->IsSwitching(); }, 120));
    Step(10);

    CharacterBehaviour* mia = Named<CharacterBehaviour>(room, "Mia");
    IObject* blocks = Named<IObject>(room, "Blocks");
    ASSERT_NE(mia, nullptr);
    ASSERT_NE(blocks, nullptr);
    for (const auto& [piece, does] : made) {
        const std::string name = IEntity::ChangeObjectName(piece->gameObject()->name());
        SCOPED_TRACE(name);
        switch (does) {
        case Does::Seat: {
            IOChair* seat = piece->GetComponent<IOChair>();
            ASSERT_NE(seat, nullptr) << "a seat";
            LetGo(*mia, piece->Position() + engine::Vector3{0.0f, 0.6f, 0.0f});
            EXPECT_EQ(mia->transform()->parent(), seat->transform()) << "Mia sits on it";
            break;
        }
        case Does::Hold: {
            // What has doors is opened first: a closed door keeps things off the boards behind it.
            for (IODoorLike* door : piece->gameObject()->GetComponentsInChildren<IODoorLike>(false))
                if (!door->IsOpen())
                    door->OnTap({door->Position().x, door->Position().y}, 0);
            for (IOAnimatedDoor* door : piece->gameObject()->GetComponentsInChildren<IOAnimatedDoor>(false))
                if (!door->IsOpen())
                    door->OnTap({door->Position().x, door->Position().y}, 0);
            Step(40);
            // The blocks are let go with their bottom just under each top, just over each board.
            std::vector<std::pair<IEntity*, float>> holders;
            for (IEGroundSurface* top : piece->gameObject()->GetComponentsInChildren<IEGroundSurface>(false))
                if (!dynamic_cast<IEShelf*>(top))
                    holders.emplace_back(top, top->Top() - 0.1f);
            for (IEShelf* board : piece->gameObject()->GetComponentsInChildren<IEShelf>(false))
                holders.emplace_back(board, board->transform()->position().y + board->baseLine + 0.05f);
            ASSERT_FALSE(holders.empty()) << "a top or boards";
            for (const auto& [holder, bottom] : holders) {
                LetGo(*blocks, {holder->transform()->position().x, bottom + blocks->Height() / 2.0f,
                                holder->transform()->position().z});
                EXPECT_EQ(blocks->transform()->parent(), holder->transform())
                    << "the blocks stand on " << holder->gameObject()->name();
            }
            break;
        }
        case Does::LayDown: {
            IEBed* bed = piece->gameObject()->GetComponentInChildren<IEBed>();
            ASSERT_NE(bed, nullptr) << "a bed";
            LetGo(*mia, bed->transform()->position() + engine::Vector3{0.0f, 0.6f, 0.0f});
            if (bed->isBabyOnly) {
                EXPECT_NE(mia->transform()->parent(), bed->transform()) << "a cot is for babies";
                break;
            }
            EXPECT_EQ(mia->transform()->parent(), bed->transform()) << "Mia lies in it";
            EXPECT_EQ(mia->GetCurrentBed(), bed);
            break;
        }
        case Does::Light: {
            IOLightTap* lamp = piece->GetComponent<IOLightTap>();
            ASSERT_NE(lamp, nullptr) << "a lamp";
            lamp->OnTap({piece->Position().x, piece->Position().y}, 0);
            EXPECT_TRUE(lamp->IsOn());
            ASSERT_FALSE(lamp->lights.empty());
            for (const engine::Ref<SimpleLight>& light : lamp->lights)
                EXPECT_EQ(light->lightState, LightState::ONN) << "its lit look shows";
            break;
        }
        }
    }
}

} // namespace
} // namespace wobo
