// Scene and template files: read through the type registry (every engine and game type registered),
// built, a template copied, two frames of the objects' lifecycle run, and the whole world dumped back.

#include "app/RegisterAllTypes.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectWorld.h"
#include "engine/object/Scene.h"
#include "engine/scene/SceneFile.h"
#include "fuzz/FuzzEngine.h"

#include <optional>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static wobo::fuzz::FuzzEngine folders;
    const std::string_view text = wobo::fuzz::AsText(data, size);
    engine::Engine& engine = folders.Restart();
    wobo::RegisterAllTypes();
    engine::ObjectWorld& world = engine.world();

    if (std::optional<engine::Json> doc =
            engine::SceneFile::Parse(text, "fuzz.scene.json", engine::SceneFile::Kind::Scene)) {
        engine::Scene* scene = world.CreateScene("Fuzz");
        world.SetActiveScene(scene);
        (void)engine::SceneFile::LoadSceneInto(*doc, "fuzz.scene.json", *scene, world);
    } else if (std::optional<engine::Json> doc =
                   engine::SceneFile::Parse(text, "fuzz.template.json", engine::SceneFile::Kind::Template)) {
        engine::Scene* scene = world.CreateScene("Fuzz");
        world.SetActiveScene(scene);
        if (engine::GameObject* made = engine::SceneFile::LoadTemplate(*doc, "fuzz.template.json", world))
            (void)engine::Instantiate(*made);
    }
    folders.Step(2);
    (void)engine::SceneFile::DumpScenes(world);
    folders.Stop();
    return 0;
}
