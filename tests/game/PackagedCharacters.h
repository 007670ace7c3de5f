#pragma once

#include "engine/object/GameObject.h"
#include "engine/platform/EngineTypes.h"
#include "game/GameTypes.h"
#include "game/core/assets/AssetLoader.h"
#include "game/core/assets/CustomAssetManager.h"

#include <functional>

namespace wobo::test {

// The game's types, and the packaged people and creator catalogues loaded through the game's own asset
// loader with the made-asset manager beside it, as a room finds them. False when a bundle did not load.
inline bool LoadPackagedCharacters(const std::function<void(int frames)>& step) {
    engine::RegisterAllEngineTypes();
    RegisterGameTypes();
    engine::GameObject* go = engine::GameObject::Create("SceneBuilder");
    AssetLoader* loader = go->AddComponent<AssetLoader>();
    loader->requiredAssetBundles = {"characters", "creatorassets"};
    loader->Init();
    go->AddComponent<CustomAssetManager>();
    step(2);
    return loader->AllBundlesLoaded();
}

} // namespace wobo::test
