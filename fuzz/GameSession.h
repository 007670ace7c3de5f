#pragma once

// The game on the packaged content, kept for the whole process. Making an engine, reading the bundles,
// decoding the pictures and bringing up the game's persistent managers costs a second or more, far more
// than what an input is tried against; so the game comes up once, and each input is a visit: the data
// folder emptied and given the input's files, the scene loaded afresh and its room handed its
// configuration as the scene loader hands it over, its restore run to the end, then the scene unloaded.
// What an input can leave outside the room (the saved files, the rooms' remembered camera places) is
// cleared before the next.

#include "app/RegisterAllTypes.h"
#include "engine/data/JsonHelpers.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/routine/RoutineRunner.h"
#include "engine/scene/SceneManager.h"
#include "fuzz/FuzzEngine.h"
#include "game/core/game/ConfigNode.h"
#include "game/world/room/IOScrollingObject.h"
#include "game/world/room/InteractiveSystem.h"
#include "game/world/room/RoomStarter.h"
#include "game/core/scenes/SceneBuilder.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace wobo::fuzz {

class GameSession {
public:
    static constexpr const char* kTestRoom = "TestRoom";
    static constexpr const char* kTownMap = "LevelSelectionScene";
    // The restore takes a frame an object: this many frames is a room far fuller than any packaged one.
    static constexpr int kMostFrames = 600;

    // On the packaged content, less the bundles named: a target whose file never reaches them need not
    // pay for them in every visit.
    explicit GameSession(std::initializer_list<std::string_view> leftOut = {})
        : contentDir_(ContentWithout(contentRoot_.path(), leftOut)), folders_(contentDir_) {
        engine::Engine& engine = folders_.Restart();
        // Every visit builds its scene again; the files need not be read and parsed again too.
        engine.scenes().KeepParsedScenes();
        RegisterAllTypes();
        // Opened on its own, the test room brings up the game and is opened again through its loader.
        if (!engine.scenes().LoadScene(kTestRoom))
            std::abort(); // the packaged content itself is broken
        for (int frame = 0; frame < kStartFrames && !GameIsUp(); ++frame)
            folders_.Step();
        if (!GameIsUp())
            std::abort();
        Leave();
    }
    // Exit has destroyed statics of the game already by now, and the engine's shutdown would reset
    // them: the game is left standing (reachable, so no leak), and only the folders go.
    ~GameSession() {
        static engine::Engine* const left = folders_.Release();
        (void)left;
    }
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    engine::Engine& engine() { return folders_.engine(); }
    void Step(int frames = 1) { folders_.Step(frames); }
    // Steps until done() holds, at most frames; true when it held.
    bool StepUntil(const std::function<bool()>& done, int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            if (done())
                return true;
            folders_.Step();
        }
        return done();
    }

    // A file inside the storage root, where the game keeps its saves.
    std::string Stored(std::string_view file) const { return folders_.dataDir() + "/Storage/" + std::string(file); }

    // The data folder holds these files only (paths inside the storage root), and no room remembers
    // where its camera was.
    void Store(std::initializer_list<std::pair<std::string_view, std::string_view>> files) {
        EmptyFolder(folders_.dataDir());
        for (const auto& [file, text] : files)
            WriteFile(Stored(file), text);
        IOScrollingObject::CamPositions().clear();
    }

    // The scene afresh, its room handed the configuration its starter holds, and the frames stepped
    // until the room has settled in; nullptr when it went meanwhile.
    InteractiveSystem* Visit(const std::string& scene) {
        engine::Scene* loaded = engine().scenes().LoadScene(scene);
        InteractiveSystem* found = loaded ? FindRoom(*loaded) : nullptr;
        RoomStarter* starter = found ? found->GetComponent<RoomStarter>() : nullptr;
        if (!found || !starter)
            std::abort();
        ConfigNode config = NewConfigNode();
        if (std::optional<engine::Json> parsed = engine::ParseJson(starter->configData); parsed && parsed->is_object())
            *config = std::move(*parsed);
        engine::Ref<InteractiveSystem> room(found);
        // A frame to start in; the starter stands back, the loader being up.
        folders_.Step();
        if (!room)
            return nullptr;
        if (SceneBuilder* builder = SceneBuilder::Instance())
            builder->sceneDelegate.iSystem = room.Get();
        const engine::RoutineHandle entering = room->StartRoutine(room->OnSceneLoaded(config));
        StepUntil([&] { return !room || (!engine().routines().IsRunning(entering) && !room->IsRestoring()); },
                  kMostFrames);
        return room.Get();
    }

    // The visited scenes go, with everything the visit made in them; what the game keeps stays. Given
    // the room, it first takes itself down as when the child leaves it, writing what it writes then.
    void Leave(InteractiveSystem* leaving = nullptr) {
        if (engine::Ref<InteractiveSystem> room(leaving); room) {
            const engine::RoutineHandle unloading = room->StartRoutine(room->OnSceneUnload());
            StepUntil([&] { return !room || !engine().routines().IsRunning(unloading); }, kMostFrames);
        }
        engine::SceneManager& scenes = engine().scenes();
        std::vector<engine::Scene*> loaded;
        for (int i = 0; i < scenes.sceneCount(); ++i)
            if (scenes.GetSceneAt(i)->isLoaded())
                loaded.push_back(scenes.GetSceneAt(i));
        for (engine::Scene* scene : loaded)
            scenes.UnloadSceneAsync(scene);
        folders_.Step(2);
    }

    static InteractiveSystem* FindRoom(engine::Scene& scene) {
        for (engine::GameObject* root : scene.rootObjects())
            if (InteractiveSystem* room = root->GetComponentInChildren<InteractiveSystem>())
                return room;
        return nullptr;
    }

private:
    static constexpr int kStartFrames = 1200;

    // The loader has opened the room and let go of it.
    static bool GameIsUp() {
        SceneBuilder* builder = SceneBuilder::Instance();
        auto* room = builder ? dynamic_cast<InteractiveSystem*>(builder->sceneDelegate.InteractiveSystem()) : nullptr;
        return room && !builder->isLoading && !builder->IsSceneLoading() && !room->IsRestoring();
    }

    // The packaged content itself, or a folder of links to all of it but the bundles left out.
    static std::string ContentWithout(const std::string& root, std::initializer_list<std::string_view> leftOut) {
        namespace fs = std::filesystem;
        const fs::path source = SourceDir() + "/content";
        if (leftOut.size() == 0)
            return source.string();
        const fs::path made = fs::path(root) / "content";
        fs::create_directories(made / "bundles");
        for (const fs::directory_entry& entry : fs::directory_iterator(source))
            if (entry.path().filename() != "bundles")
                fs::create_directory_symlink(entry.path(), made / entry.path().filename());
        for (const fs::directory_entry& entry : fs::directory_iterator(source / "bundles"))
            if (entry.is_directory())
                fs::create_directory_symlink(entry.path(), made / "bundles" / entry.path().filename());
        std::ifstream in(source / "bundles/bundles.json");
        std::optional<engine::Json> list = engine::ParseJson(std::string(std::istreambuf_iterator<char>(in), {}));
        if (!list || !list->contains("bundles") || !(*list)["bundles"].is_array())
            std::abort();
        engine::Json kept = engine::Json::array();
        for (const engine::Json& name : (*list)["bundles"])
            if (std::find(leftOut.begin(), leftOut.end(), name.get<std::string>()) == leftOut.end())
                kept.push_back(name);
        (*list)["bundles"] = kept;
        WriteFile((made / "bundles/bundles.json").string(), engine::DumpJson(*list, 2));
        return made.string();
    }

    engine::test::TempFolder contentRoot_;
    std::string contentDir_;
    FuzzEngine folders_;
};

} // namespace wobo::fuzz
