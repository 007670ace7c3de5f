#include "game/world/room/RoomStarter.h"

#include "engine/base/Log.h"
#include "engine/data/JsonHelpers.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectWorld.h"
#include "engine/object/Scene.h"
#include "engine/platform/Engine.h"
#include "engine/scene/SceneManager.h"
#include "game/core/assets/AssetLoader.h"
#include "game/core/game/FW_JSONHelper.h"
#include "game/core/game/GameManager.h"
#include "game/world/room/InteractiveSystem.h"
#include "game/core/scenes/SceneBuilder.h"

namespace wobo {

void RoomStarter::Start() {
    // With a scene loader the loader restores the room.
    if (SceneBuilder::Instance())
        return;
    StartRoutine(Run());
}

bool RoomStarter::BringUpTheGame() {
    engine::Engine* running = engine::Engine::Current();
    engine::SceneManager* scenes = engine::SceneManager::Current();
    engine::Scene* own = gameObject()->scene();
    if (!running || !scenes || !own)
        return false;
    const std::string& first = running->firstSceneName();
    if (first == own->name() || !scenes->HasScene(first))
        return false;
    // Alone, the room's own asset loader stood in for the game's. The game's is to take over: a
    // second loader would take the scene loader it sits with down with it.
    AssetLoader* standIn = AssetLoader::instance;
    if (standIn && standIn->gameObject()->scene() != own)
        standIn = nullptr;
    if (standIn)
        AssetLoader::instance = nullptr;
    auto keepStandIn = [standIn] {
        if (standIn && !AssetLoader::instance)
            AssetLoader::instance = standIn;
    };
    // Built now, inside this Start: its objects are awake, and the persistent ones have moved to the
    // persistent scene, before any of them starts. The rest of it is the intro of a run from the
    // beginning; it goes before it could start and take the screen from the room.
    engine::Scene* loaded = scenes->LoadScene(first, engine::LoadSceneMode::Additive);
    if (!loaded) {
        keepStandIn();
        return false;
    }
    scenes->UnloadSceneAsync(loaded);
    if (!SceneBuilder::Instance()) {
        engine::Log::Warning("RoomStarter: the first scene \"" + first + "\" has no scene loader; \"" + own->name() +
                             "\" is restored where it stands");
        keepStandIn();
        return false;
    }
    if (standIn)
        engine::DestroyImmediate(standIn);
    return true;
}

engine::Routine RoomStarter::Run() {
    engine::Ref<InteractiveSystem> room(GetComponent<InteractiveSystem>());
    if (!room) {
        engine::Log::Warning("RoomStarter: \"" + gameObject()->name() + "\" has no InteractiveSystem to start");
        co_return;
    }
    ConfigNode node = NewConfigNode();
    engine::Json parsed = engine::ParseJson(configData).value_or(engine::Json());
    if (parsed.is_object())
        *node = std::move(parsed);
    else
        engine::Log::Warning("RoomStarter: the configuration node of \"" + gameObject()->name() +
                             "\" is not a JSON object; starting with {}");
    const std::string sceneName = gameObject()->scene() ? gameObject()->scene()->name() : std::string();
    const bool withGame = BringUpTheGame();
    // The saved objects come back from templates, so the bundles' tables must be read first. A frame
    // goes by in any case, so the game manager has started before the room is handed to it.
    co_await engine::NextFrame{};
    if (AssetLoader* loader = AssetLoader::instance; loader && !loader->AllBundlesLoaded()) {
        loader->Init();
        engine::WaitUntil loaded{[] { return !AssetLoader::instance || AssetLoader::instance->AllBundlesLoaded(); }};
        co_await loaded;
    }
    if (!room)
        co_return;
    SceneBuilder* builder = SceneBuilder::Instance();
    GameManager* manager = GameManager::instance.Get();
    engine::SceneManager* scenes = engine::SceneManager::Current();
    if (withGame && builder && manager && scenes) {
        // This copy was never restored: the loader must neither save it nor offer its card on the way in.
        builder->sceneDelegate.SetInteractiveSystem(nullptr);
        SceneStack history;
        if (scenes->HasScene(kHomeScene))
            history.Push(kHomeScene, nullptr);
        else
            history.Push(sceneName, nullptr);
        manager->ChangeStack(std::move(history));
        if (FW_JSONHelper::GetNextSceneType(*node) == SceneType::NONE)
            FW_JSONHelper::SetNextSceneType(*node, SceneType::GAME_SCENE);
        GameManager::LoadScene(sceneName, node);
        co_return;
    }
    co_await room->OnSceneLoaded(node);
}

} // namespace wobo
