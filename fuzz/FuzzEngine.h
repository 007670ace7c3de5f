#pragma once

// What the fuzz targets share: a quiet log, folders of their own, and a headless engine made the way the
// tests make theirs (tests/engine/platform/HeadlessEngine.h), without the test framework.

#include "engine/base/Log.h"
#include "engine/platform/Engine.h"
#include "tests/engine/data/TempFolder.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

namespace wobo::fuzz {

// The repository root: from the environment, else the one the targets were built from.
inline std::string SourceDir() {
    if (const char* dir = std::getenv("WOBO_SOURCE_DIR"); dir && *dir)
        return dir;
    return WOBO_FUZZ_SOURCE_DIR;
}

// Millions of inputs each log a few lines; writing them would cost more than the reading.
// WOBO_FUZZ_LOG=1 shows them when a finding is replayed.
class QuietLog : public engine::LogSink {
public:
    QuietLog() {
        if (const char* show = std::getenv("WOBO_FUZZ_LOG"); !show || std::string_view(show) != "1")
            engine::Log::SetSink(this);
    }
    void Write(engine::LogLevel, std::string_view) override {}
};

inline QuietLog& InstallQuietLog() {
    static QuietLog quiet;
    return quiet;
}

// The input as text.
inline std::string_view AsText(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

inline void WriteFile(const std::string& path, std::string_view text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

// Removes everything in the folder, keeping the folder.
inline void EmptyFolder(const std::string& path) {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(path, ec))
        std::filesystem::remove_all(entry.path(), ec);
}

// One process-wide data folder (content comes from the source tree or a folder of the target's own);
// engines are made on it on demand.
class FuzzEngine {
public:
    explicit FuzzEngine(std::string contentDir = {}) {
        InstallQuietLog();
        dataDir_ = folder_ / "data";
        contentDir_ = contentDir.empty() ? folder_ / "content" : std::move(contentDir);
        std::filesystem::create_directories(dataDir_);
        if (contentDir_ == folder_ / "content")
            WriteFile(contentDir_ + "/bundles/bundles.json", R"({"bundles": []})");
    }

    // A new engine on the same folders, as a relaunch of the game would see them.
    engine::Engine& Restart(engine::NetworkReachability network = engine::NetworkReachability::NotReachable) {
        engine_.reset();
        engine::EngineConfig config;
        config.dataDir = dataDir_;
        config.contentDir = contentDir_;
        config.sourceContentDir = SourceDir() + "/content";
        config.network = network;
#ifdef WOBO_GENERATED_DIR
        config.generatedDir = WOBO_GENERATED_DIR;
#endif
        engine_ = std::make_unique<engine::Engine>(config);
        return *engine_;
    }
    void Stop() {
        engine_.reset();
    }
    // The engine, no longer owned: it is not shut down.
    engine::Engine* Release() {
        return engine_.release();
    }

    engine::Engine& engine() {
        return *engine_;
    }
    bool running() const {
        return engine_ != nullptr;
    }
    const std::string& dataDir() const {
        return dataDir_;
    }
    const std::string& contentDir() const {
        return contentDir_;
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames && !engine_->hasQuit(); ++i)
            engine_->Step();
    }

private:
    engine::test::TempFolder folder_;
    std::string dataDir_;
    std::string contentDir_;
    std::unique_ptr<engine::Engine> engine_;
};

} // namespace wobo::fuzz
