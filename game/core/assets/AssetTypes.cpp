/*
 * Adds two types to the type registry: AssetLoader with two of its fields, bound through member
 * pointers, and CustomAssetManager by name alone, with no fields.
 */
#include "game/core/assets/AssetTypes.h"

#include "engine/object/TypeRegistry.h"
#include "game/core/assets/AssetLoader.h"
#include "game/core/assets/CustomAssetManager.h"

namespace wobo {

void RegisterAssetTypes() {
    engine::TypeRegistry& registry = engine::TypeRegistry::Instance();
    registry.Register<AssetLoader>("AssetLoader")
        .Field("requiredAssetBundles", &AssetLoader::requiredAssetBundles)
        .Field("mergerScriptable", &AssetLoader::mergerScriptable);
    registry.Register<CustomAssetManager>("CustomAssetManager");
}

} // namespace wobo
