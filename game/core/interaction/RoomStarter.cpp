/*
 * Restores a room that has no scene loader: one routine parses the configuration text, waits for
 * the asset bundles if need be, then runs the room's own OnSceneLoaded.
 */
#include "game/core/interaction/RoomStarter.h"
#include "engine/data/JsonHelpers.h"

#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "game/core/assets/AssetLoader.h"
#include "game/core/interaction/InteractiveSystem.h"
#include "game/core/scenes/SceneBuilder.h"

namespace wobo {

void RoomStarter::Start() {
    // With a scene loader the loader restores the room.
    if (SceneBuilder::Instance())
        return;
    StartRoutine(Run());
}

engine::Routine RoomStarter::Run() {
    engine::Ref<InteractiveSystem> room(GetComponent<InteractiveSystem>());
    if (!room) {
        engine::Log::Warning("RoomStarter: \"" + gameObject()->name() + "\" has no InteractiveSystem to start");
        co_return;
    }
    ConfigNode node = NewConfigNode();
    // Text that fails to parse becomes a null value, so it takes the same path as valid JSON of
    // another kind, such as [1]: a warning, and the new node stays as made.
    engine::Json parsed = engine::ParseJson(configData).value_or(engine::Json());
    if (parsed.is_object())
        *node = std::move(parsed);
    else
        engine::Log::Warning("RoomStarter: the configuration node of \"" + gameObject()->name() +
                             "\" is not a JSON object; starting with {}");
    // The saved objects come back from templates, so the bundles' tables must be read first.
    if (AssetLoader* loader = AssetLoader::instance; loader && !loader->AllBundlesLoaded()) {
        loader->Init();
        // Looks the loader up again at each check, so the wait also ends if the loader goes away.
        engine::WaitUntil loaded{[] { return !AssetLoader::instance || AssetLoader::instance->AllBundlesLoaded(); }};
        co_await loaded;
    }
    // The room may have been destroyed during the wait; the Ref then tests false.
    if (!room)
        co_return;
    co_await room->OnSceneLoaded(node);
}

} // namespace wobo
