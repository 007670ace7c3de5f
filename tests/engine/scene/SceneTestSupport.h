/*
 * Gives scene tests a small engine to run in, plus components that record what happens to them.
 * The fixture empties the shared Journal and registers the test types before a test body runs.
 * Component callbacks then append lines to that Journal, so a test can compare the wake order and
 * see which references were already wired at Awake. MakeBundle puts files and a manifest on disk
 * and loads them as a bundle, while Step drives the world, scene manager and routines through one
 * frame.
 */
#pragma once

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/data/AssetBundles.h"
#include "engine/data/FileSystem.h"
#include "engine/object/AssetRef.h"
#include "engine/object/ObjectWorld.h"
#include "engine/object/TypeRegistry.h"
#include "engine/routine/RoutineRunner.h"
#include "engine/scene/SceneManager.h"
#include "tests/engine/data/TempFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine::test {

// What the test components saw, in order.
inline std::vector<std::string>& Journal() {
    // One list serves the whole process and outlives each test, so the fixture has to empty it.
    static std::vector<std::string> lines;
    return lines;
}

inline std::string NameOf(const GameObject* go) {
    return go ? go->name() : "-";
}

// A component with one field of each kind a file fills in.
class Probe : public Component {
public:
    float speed = 1.0f;
    std::string label;
    Ref<GameObject> target;
    Ref<Probe> partner;
    std::vector<Ref<Transform>> waypoints;
    // Starts with three empty references instead of none, so a test can tell an untouched default
    // from a list that a failed read has cleared or half filled.
    std::vector<Ref<GameObject>> slots = std::vector<Ref<GameObject>>(3);
    std::vector<int> steps;
    AssetRef prefab;
    int jumps = 0;

    void Awake() override {
        int wired = 0;
        // Counts only the references that resolve: two objects and a null give waypoints=2.
        for (const auto& w : waypoints)
            wired += w ? 1 : 0;
        Journal().push_back("Awake " + gameObject()->name() + " target=" + NameOf(target.Get()) + " partner=" +
                            NameOf(partner ? partner->gameObject() : nullptr) + " waypoints=" + std::to_string(wired));
    }
    void OnEnable() override { Journal().push_back("OnEnable " + gameObject()->name()); }
    void OnDestroy() override { Journal().push_back("OnDestroy " + gameObject()->name()); }

    void Jump() { ++jumps; }
    void JumpBy(int n) { jumps += n; }
};

class Marker : public Component {
public:
    int value = 0;
    void Awake() override { Journal().push_back("Awake " + gameObject()->name() + " marker"); }
};

inline void RegisterTestTypes() {
    RegisterEngineTypes();
    TypeRegistry& registry = TypeRegistry::Instance();
    registry.Register<Probe>("Probe")
        .Field("speed", &Probe::speed)
        .Field("label", &Probe::label)
        .Field("target", &Probe::target)
        .Field("partner", &Probe::partner)
        .Field("waypoints", &Probe::waypoints)
        .Field("slots", &Probe::slots)
        .Field("steps", &Probe::steps)
        .Field("prefab", &Probe::prefab)
        .Operation("Jump", &Probe::Jump)
        .Operation("JumpBy", &Probe::JumpBy);
    registry.Register<Marker>("Marker").Field("value", &Marker::value);
}

// A fresh engine over a packaged folder in a temporary directory.
class SceneFixture : public ::testing::Test {
protected:
    // The members below are already constructed when this body runs, so anything their
    // construction might journal is dropped too.
    SceneFixture() {
        Time::clock().Reset();
        Journal().clear();
        RegisterTestTypes();
    }
    ~SceneFixture() override { Journal().clear(); }

    std::string BundleFolder(const std::string& bundle) const { return temp / ("packaged/bundles/" + bundle); }

    // Writes the files and a manifest naming them by the given GUIDs, then loads the bundle.
    void MakeBundle(const std::string& bundle, bool sceneBundle, const std::map<std::string, std::string>& files,
                    const std::map<std::string, std::string>& guids = {}) {
        Json assets = Json::object();
        for (const auto& [path, text] : files) {
            WriteRawFile(BundleFolder(bundle) + "/" + path, text);
            auto it = guids.find(path);
            // A path missing from guids gets a generated GUID, so callers name only those they
            // refer to.
            std::string guid = it != guids.end() ? it->second : NextGuid();
            assets[guid] = path;
        }
        Json manifest = {{"name", bundle}, {"scenes", sceneBundle}, {"assets", assets}};
        WriteRawFile(BundleFolder(bundle) + "/manifest.json", manifest.dump());
        // A failed ASSERT leaves only this helper; the calling test carries on.
        ASSERT_TRUE(bundles.LoadBundle(bundle));
    }

    std::string NextGuid() {
        // Pads to 32 characters: the first call gives 31 times 'e' followed by "1".
        std::string digits = std::to_string(++guidCounter_);
        return std::string(32 - digits.size(), 'e') + digits;
    }

    // One frame in the main loop's order; duringUpdate runs where game code would.
    void Step(const std::function<void()>& duringUpdate = {}) {
        Time::clock().BeginFrame(1.0 / 60.0, 1.0 / 60.0);
        scenes.Poll();
        world.UpdatePhase();
        if (duringUpdate)
            duringUpdate();
        RoutineRunner::Current()->StepFrame();
        world.LateUpdatePhase();
        RoutineRunner::Current()->StepEndOfFrame();
        world.EndOfFramePhase();
    }

    // Declaration order matters: later members are built from earlier ones and destroyed before
    // them, so the scene manager goes before the world it uses and the folder goes last.
    TempFolder temp;
    FileSystem fs{temp / "data", temp / "packaged"};
    RoutineRunner runner;
    ObjectWorld world;
    AssetBundles bundles{fs};
    SceneManager scenes{world, bundles, fs};

private:
    int guidCounter_ = 0;
};

} // namespace engine::test
