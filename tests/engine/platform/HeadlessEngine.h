#pragma once

#include "engine/base/Log.h"
#include "engine/data/JsonHelpers.h"
#include "engine/platform/Engine.h"
#include "tests/engine/data/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine::test {

// The repository root: from the test environment, else from where this header sits.
inline std::string SourceDir() {
    if (const char* dir = std::getenv("WOBO_SOURCE_DIR"); dir && *dir)
        return dir;
    std::string here = __FILE__;
    std::string tail = "/tests/engine/platform/HeadlessEngine.h";
    return here.size() > tail.size() ? here.substr(0, here.size() - tail.size()) : ".";
}

// Each test gets a fresh headless engine over its own temporary data folder and its own packaged folder
// (an empty bundle list until the test writes bundles), fixed 1/60 s frames and a capture of the log.
// Content is read when the engine starts: write it, then RestartEngine().
class HeadlessEngine : public ::testing::Test {
protected:
    void SetUp() override {
        WriteBundleList();
        RestartEngine();
    }
    void TearDown() override { engine_.reset(); }

    // A new engine on the same folders, as a relaunch of the game would see them.
    void RestartEngine() {
        engine_.reset();
        EngineConfig c = config;
        if (c.dataDir.empty())
            c.dataDir = dataDir();
        if (c.contentDir.empty())
            c.contentDir = contentDir();
        engine_ = std::make_unique<Engine>(c);
    }
    void StopEngine() { engine_.reset(); }

    Engine& engine() { return *engine_; }

    // Steps up to n frames; fewer when the application quits. Gives the number run, the quitting one included.
    int Step(int n = 1) {
        int stepped = 0;
        for (; stepped < n && !engine_->hasQuit(); ++stepped)
            engine_->Step();
        return stepped;
    }

    std::string dataDir() const { return temp / "data"; }
    std::string contentDir() const { return temp / "content"; }

    // Runs on the repository's own content/ from the next RestartEngine().
    void UseSourceContent() { config.contentDir = SourceDir() + "/content"; }

    void WriteContent(const std::string& relative, const std::string& text) {
        WriteRawFile(contentDir() + "/" + relative, text);
    }
    // A bundle folder whose manifest names each file under a GUID of its own, added to the end of the bundle
    // list; gives the GUIDs in order.
    std::vector<std::string> WriteBundle(const std::string& name,
                                         const std::vector<std::pair<std::string, std::string>>& files,
                                         bool scenes = true) {
        Json assets = Json::object();
        std::vector<std::string> guids;
        for (const auto& [path, text] : files) {
            char guid[33];
            std::snprintf(guid, sizeof guid, "%032x", ++lastGuid_);
            guids.push_back(guid);
            assets[guid] = path;
            WriteContent("bundles/" + name + "/" + path, text);
        }
        Json manifest = {{"name", name}, {"scenes", scenes}, {"assets", assets}};
        WriteContent("bundles/" + name + "/manifest.json", DumpJson(manifest, 2));
        bundleNames_.push_back(name);
        WriteBundleList();
        return guids;
    }
    // A one-file scene: {"name": name, "objects": [{"name": each root}]}.
    static std::string SceneText(const std::string& name, const std::vector<std::string>& roots) {
        Json objects = Json::array();
        for (const std::string& root : roots)
            objects.push_back({{"name", root}});
        return DumpJson(Json{{"name", name}, {"objects", objects}}, 2);
    }

    TempFolder temp;
    LogCapture log;
    // Read by RestartEngine(); empty folders mean the test's own.
    EngineConfig config;

private:
    void WriteBundleList() { WriteContent("bundles/bundles.json", DumpJson(Json{{"bundles", bundleNames_}}, 2)); }

    std::unique_ptr<Engine> engine_;
    std::vector<std::string> bundleNames_;
    unsigned lastGuid_ = 0;
};

} // namespace engine::test
