#pragma once

#include "game/core/assets/AssetLoader.h"
#include "game/core/assets/AssetTypes.h"
#include "game/core/assets/CustomAssetManager.h"
#include "game/core/assets/ICustomizable.h"

#include "engine/object/TypeRegistry.h"
#include "tests/engine/platform/HeadlessEngine.h"

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace wobo::test {

// A customisable template: remembers every file it was handed.
struct Doll : engine::Component, ICustomizable {
    std::string label;
    std::string prefabGuid;
    std::string customGuid;
    engine::Json node = engine::Json::object();
    std::vector<std::string> handedGuids;
    int madeUpGuids = 0;

    CustomizableData GetCustomizableData() override {
        if (customGuid.empty()) {
            customGuid = "BodyWear/doll-" + std::to_string(++madeUpGuids);
        }
        return {prefabGuid, customGuid, node};
    }
    void SetCustomizableData(const std::string& guid, const engine::Json& data) override {
        customGuid = guid;
        node = data;
        handedGuids.push_back(guid);
    }
};

// A template with nothing customisable on it.
struct Plain : engine::Component {
    std::string label;
};

// A fresh engine with the asset types registered, and bundles written with GUIDs of the test's choosing.
class AssetTest : public engine::test::HeadlessEngine {
protected:
    void SetUp() override {
        HeadlessEngine::SetUp();
        RegisterTypes();
    }

    static void RegisterTypes() {
        RegisterAssetTypes();
        engine::TypeRegistry& registry = engine::TypeRegistry::Instance();
        registry.Register<Doll>("Doll").Field("label", &Doll::label);
        registry.Register<Plain>("Plain").Field("label", &Plain::label);
    }

    // 32 hex digits that the fixture's own bundle GUIDs never use.
    static std::string Guid(int n) {
        char text[33];
        std::snprintf(text, sizeof text, "fe%030x", n);
        return text;
    }

    static std::string Template(const std::string& type, const std::string& label) {
        engine::Json root = {{"name", type},
                             {"components", engine::Json::array({{{"type", type}, {"fields", {{"label", label}}}}})}};
        return engine::DumpJson(engine::Json{{"root", root}}, 2);
    }

    // A bundle that holds no scenes; its files are (GUID, path, text). Not in bundles.json: the
    // loader asks the engine for it by name.
    void WriteTableBundle(const std::string& name, const std::vector<std::vector<std::string>>& files) {
        engine::Json assets = engine::Json::object();
        for (const auto& file : files) {
            assets[file[0]] = file[1];
            WriteContent("bundles/" + name + "/" + file[1], file[2]);
        }
        engine::Json manifest = {{"name", name}, {"scenes", false}, {"assets", assets}};
        WriteContent("bundles/" + name + "/manifest.json", engine::DumpJson(manifest, 2));
    }

    // The persistent loader object: an asset loader and a custom asset manager, bundles loaded.
    AssetLoader* StartLoader(std::vector<std::string> bundles) {
        engine::GameObject* go = engine::GameObject::Create("SceneBuilder");
        AssetLoader* loader = go->AddComponent<AssetLoader>();
        go->AddComponent<CustomAssetManager>();
        loader->requiredAssetBundles = std::move(bundles);
        loader->Init();
        Step();
        EXPECT_TRUE(loader->AllBundlesLoaded());
        return loader;
    }

    void WriteUserFile(const std::string& guid, const engine::Json& node) {
        engine::test::WriteRawFile(dataDir() + "/Storage/" + guid, engine::DumpJson(node));
    }

    int LiveObjects() { return engine().world().objectCount(); }
};

} // namespace wobo::test
