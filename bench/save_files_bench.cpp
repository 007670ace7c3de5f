// The save files that grow with play, read as the game reads them, at 1,000, 10,000 and 100,000 entries:
// the town map's buildings, which characters stand in which room, and every character's record. Run from
// a release build:
//   cmake --preset release && cmake --build --preset release --target save_files_bench
//   build/release/bench/save_files_bench
// A cost that grows with the file as the file does grows tenfold from one size to the next.
#include "engine/base/Log.h"
#include "engine/data/FileSystem.h"
#include "engine/data/JsonHelpers.h"
#include "engine/object/GameObject.h"
#include "engine/platform/Engine.h"
#include "engine/platform/EngineTypes.h"
#include "game/GameTypes.h"
#include "game/characters/palette/CharacterDatabase.h"
#include "game/characters/palette/ISystemTab.h"
#include "game/core/game/ConfigNode.h"
#include "game/frontend/selection/TownBuildingSelector.h"
#include "game/frontend/selection/TownSelectionScreen.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

using namespace wobo;

// Runs the readers' routines, which finish at once when their file is there.
struct Host : engine::Component {};

// The slots of one tab of the map, as many as the packaged map's.
constexpr int kSlots = 10;
// Characters the palette's first page and a room's own bring out of the records.
constexpr int kCharactersLooked = 20;

// A fresh engine over an empty content folder and a data folder of its own, gone with the fixture.
class SaveFolder {
public:
    SaveFolder() {
        char folder[] = "/tmp/wobo-save-files-bench-XXXXXX";
        root_ = mkdtemp(folder) ? folder : "/tmp/wobo-save-files-bench";
        std::filesystem::create_directories(root_ + "/content/bundles");
        std::filesystem::create_directories(root_ + "/data/Storage");
        std::ofstream(root_ + "/content/bundles/bundles.json") << R"({"bundles": []})";
        engine::EngineConfig config;
        config.dataDir = root_ + "/data";
        config.contentDir = root_ + "/content";
        engine_ = std::make_unique<engine::Engine>(config);
        engine::RegisterAllEngineTypes();
        RegisterGameTypes();
    }
    ~SaveFolder() {
        engine_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }

    void Store(const std::string& file, const std::string& text) {
        std::ofstream(root_ + "/data/Storage/" + file, std::ios::binary | std::ios::trunc) << text;
    }
    engine::Engine& engine() { return *engine_; }

private:
    engine::LogCapture quiet_;
    std::string root_;
    std::unique_ptr<engine::Engine> engine_;
};

// Written as text, so making it costs the same whatever the readers do.
std::string BuildingFile(int entries) {
    std::string text = "{";
    for (int i = 0; i < entries; ++i)
        text += std::string(i ? "," : "") + "\"Tab_" + std::to_string(i / kSlots) + "_Slot " +
                std::to_string(i % kSlots) + "\":{\"scene\":\"Building_" + std::to_string(i) + "\"}";
    return text + "}";
}

std::string Key(int i) {
    return "CustomAdultCharacters/SLOT_" + std::to_string(i);
}

std::string SystemTabsFile(int rooms) {
    std::string text = "{";
    for (int i = 0; i < rooms; ++i)
        text += std::string(i ? "," : "") + "\"custom_rooms/Room_" + std::to_string(i) + "\":{\"characters\":{\"" +
                Key(i) + "\":{\"pos\":[1.5,-3.0,5.0],\"CharacterState\":{\"name\":\"Stand\"}}}}";
    return text + "}";
}

std::string CharacterPaletteFile(int keys) {
    std::string text = "{";
    for (int i = 0; i < keys; ++i)
        text += std::string(i ? "," : "") + "\"" + Key(i) +
                "\":{\"skin\":{\"Hair\":{\"sprite\":\"hair_02\",\"color\":\"{\\\"r\\\":0.4,\\\"g\\\":0.2,\\\"b\\\":0.1,"
                "\\\"a\\\":1.0}\"}},\"expression\":\"Happy\"}";
    return text + "}";
}

void FileSizes(benchmark::internal::Benchmark* b) {
    b->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
}

// Opening the map: the town screen reads "building.json" and puts its buildings on one tab's slots,
// then the building popup asks what stands anywhere on the map.
void BM_TownMapBuildingFile(benchmark::State& state) {
    SaveFolder folder;
    folder.Store(TownSelectionScreen::BuildingJsonPath, BuildingFile(static_cast<int>(state.range(0))));
    engine::GameObject* map = engine::GameObject::Create("Map");
    TownSelectionScreen* town = map->AddComponent<TownSelectionScreen>();
    for (int i = 0; i < kSlots; ++i)
        engine::GameObject::CreateChild("Slot " + std::to_string(i), map->transform())
            ->AddComponent<TownBuildingSelector>();
    for (auto _ : state) {
        town->StartRoutine(town->OnSceneLoad(nullptr));
        town->Init();
        benchmark::DoNotOptimize(town->PlacedAnywhere());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TownMapBuildingFile)->Apply(FileSizes);

// A room's visit starts with every room's characters read from "SystemTabs.json".
void BM_SystemTabsRead(benchmark::State& state) {
    SaveFolder folder;
    folder.Store(ISystemTab::SYSTEM_TABS_FILE, SystemTabsFile(static_cast<int>(state.range(0))));
    Host* host = engine::GameObject::Create("Host")->AddComponent<Host>();
    for (auto _ : state) {
        host->StartRoutine(ISystemTab::Init(nullptr));
        benchmark::DoNotOptimize(ISystemTab::GetSystemTab("custom_rooms/Room_0"));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SystemTabsRead)->Apply(FileSizes);

// A file that lists one room's characters again in a second room: each repeated one leaves the second.
void BM_SystemTabsReadRepeated(benchmark::State& state) {
    SaveFolder folder;
    std::string characters;
    for (int i = 0; i < state.range(0); ++i)
        characters += std::string(i ? "," : "") + "\"" + Key(i) + "\":{\"pos\":[1.5,-3.0,5.0]}";
    folder.Store(ISystemTab::SYSTEM_TABS_FILE, "{\"custom_rooms/A\":{\"characters\":{" + characters +
                                                   "}},\"custom_rooms/B\":{\"characters\":{" + characters + "}}}");
    Host* host = engine::GameObject::Create("Host")->AddComponent<Host>();
    for (auto _ : state) {
        host->StartRoutine(ISystemTab::Init(nullptr));
        benchmark::DoNotOptimize(ISystemTab::GetSystemTab("custom_rooms/B"));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SystemTabsReadRepeated)->Apply(FileSizes);

// Leaving a room writes every room's characters back.
void BM_SystemTabsSave(benchmark::State& state) {
    SaveFolder folder;
    folder.Store(ISystemTab::SYSTEM_TABS_FILE, SystemTabsFile(static_cast<int>(state.range(0))));
    ISystemTab::Reset();
    for (auto _ : state)
        benchmark::DoNotOptimize(ISystemTab::SaveAll());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SystemTabsSave)->Apply(FileSizes);

// The character palette's database reads every record, then the characters brought out take theirs.
void BM_CharacterPaletteRead(benchmark::State& state) {
    SaveFolder folder;
    const int keys = static_cast<int>(state.range(0));
    folder.Store(CharacterDatabase::CHARACTER_DATA_FILE, CharacterPaletteFile(keys));
    Host* host = engine::GameObject::Create("Host")->AddComponent<Host>();
    for (auto _ : state) {
        CharacterDatabase database(nullptr, NewConfigNode());
        host->StartRoutine(database.Load());
        for (int i = 0; i < kCharactersLooked; ++i)
            benchmark::DoNotOptimize(engine::FindMember(database.characterStatesData, Key(keys - 1 - i)));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CharacterPaletteRead)->Apply(FileSizes);

} // namespace
