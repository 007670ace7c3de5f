// A saved room read back: the test room of the packaged content opened on its own, as
// `wobo --scene TestRoom` does, over a room file that is the input. The restore makes each saved object
// again from its template one a frame; when it has finished the room is written back, as on leaving.

#include "app/RegisterAllTypes.h"
#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectWorld.h"
#include "engine/object/Scene.h"
#include "fuzz/FuzzEngine.h"
#include "game/core/interaction/InteractiveSystem.h"

#include <algorithm>
#include <string>

namespace {

constexpr const char* kRoomFile = "/Storage/premade_rooms/TestRoom.json";
// The restore takes a frame an object: this many frames is a room far fuller than any packaged one.
constexpr int kMostFrames = 600;
constexpr int kFramesToStart = 60;

wobo::InteractiveSystem* FindRoom(engine::Scene& scene) {
    for (engine::GameObject* root : scene.rootObjects())
        if (wobo::InteractiveSystem* room = root->GetComponentInChildren<wobo::InteractiveSystem>())
            return room;
    return nullptr;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static wobo::fuzz::FuzzEngine folders(wobo::fuzz::SourceDir() + "/content");
    wobo::fuzz::EmptyFolder(folders.dataDir());
    wobo::fuzz::WriteFile(folders.dataDir() + kRoomFile, wobo::fuzz::AsText(data, size));

    engine::Engine& engine = folders.Restart();
    wobo::RegisterAllTypes();
    engine::Scene* scene = engine.scenes().LoadScene("TestRoom");
    if (!scene)
        std::abort(); // the packaged content itself is broken
    wobo::InteractiveSystem* room = FindRoom(*scene);
    if (!room)
        std::abort();
    engine::Ref<wobo::InteractiveSystem> held(room);
    // The restore starts once the bundles' tables are read, a few frames in; wait for it to begin, then
    // to end.
    bool started = false;
    int frame = 0;
    for (; frame < kMostFrames && held; ++frame) {
        folders.Step();
        if (held && held->IsRestoring())
            started = true;
        else if (started || frame >= kFramesToStart)
            break;
    }
    const bool saved = held && !held->IsRestoring() && held->SaveRoom();
    engine::Log::Info("fuzz: the restore " + std::string(started ? "ran" : "never started") + ", " +
                      std::to_string(frame) + " frames; the room was " + (saved ? "" : "not ") + "written back");
    folders.Stop();
    return 0;
}
