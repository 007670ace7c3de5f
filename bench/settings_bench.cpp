// Start-up cost of the settings store against its size. Run from a release build:
//   cmake --preset release && cmake --build --preset release --target settings_bench
//   build/release/bench/settings_bench
#include "engine/data/FileSystem.h"
#include "engine/data/SettingsStore.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

using namespace engine;

// A data folder of its own under the system's temporary folder, gone when the benchmark ends.
class Folder {
public:
    Folder() {
        path_ = std::filesystem::temp_directory_path() / ("wobo-settings-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path_);
    }
    ~Folder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    std::string path() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

// A settings file of `keys` entries spread over the three sections, the way a long-played game
// collects one key per visited scene, achievement and promotion name. Written as text, so making it
// costs the same before and after any change to the store.
std::string WriteSettings(FileSystem& files, const std::string& file, int keys) {
    std::string sections[3];
    for (int i = 0; i < keys; ++i) {
        std::string& out = sections[i % 3];
        out += out.empty() ? "\n    " : ",\n    ";
        out += "\"Key_" + std::to_string(i) + "\": ";
        switch (i % 3) {
        case 0:
            out += std::to_string(i);
            break;
        case 1:
            out += std::to_string(i) + ".25";
            break;
        default:
            out += "\"value " + std::to_string(i) + "\"";
            break;
        }
    }
    const std::string text = "{\n  \"ints\": {" + sections[0] + "\n  },\n  \"floats\": {" + sections[1] +
                             "\n  },\n  \"strings\": {" + sections[2] + "\n  }\n}\n";
    files.WriteText(file, text);
    return file;
}

void BM_SettingsLoad(benchmark::State& state) {
    Folder folder;
    FileSystem files(folder.path(), folder.path());
    const std::string file =
        WriteSettings(files, folder.path() + "/" + SettingsStore::kFileName, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        SettingsStore store(files, file);
        benchmark::DoNotOptimize(store.HasKey("Key_0"));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SettingsLoad)->Arg(1000)->Arg(100000)->Arg(500000)->Unit(benchmark::kMillisecond);

// The first change after start writes the whole file back.
void BM_SettingsLoadChangeSave(benchmark::State& state) {
    Folder folder;
    FileSystem files(folder.path(), folder.path());
    const std::string file =
        WriteSettings(files, folder.path() + "/" + SettingsStore::kFileName, static_cast<int>(state.range(0)));
    int round = 0;
    for (auto _ : state) {
        SettingsStore store(files, file);
        store.SetInt("Play10minTimeKey", ++round);
        benchmark::DoNotOptimize(store.Save());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SettingsLoadChangeSave)->Arg(1000)->Arg(100000)->Arg(500000)->Unit(benchmark::kMillisecond);

} // namespace
