#pragma once

#include "game/core/assets/AssetLoader.h"
#include "tests/game/world/WorldTest.h"

#include <map>
#include <string>
#include <vector>

namespace wobo::test {

// A room whose objects can be made again from templates: each template is a root with a main box of
// the given size and one component of the given type and fields; its "prefabGuid" is its own GUID.
class WorldTemplateTest : public WorldTest {
protected:
    struct TemplateDef {
        std::string name;
        std::string type;
        engine::Vector2 size{1, 1};
        engine::Json fields = engine::Json::object();
        // Further components of the root, as a scene file writes them.
        engine::Json components = engine::Json::array();
    };

    virtual std::vector<TemplateDef> Templates() = 0;
    // Further files of the bundle (pictures, data assets), by path and content; their GUIDs go into
    // guids under their paths.
    virtual std::vector<std::pair<std::string, std::string>> ExtraFiles() { return {}; }

    void SetUp() override {
        WorldTest::SetUp();
        std::vector<TemplateDef> defs = Templates();
        std::vector<std::pair<std::string, std::string>> files;
        for (const TemplateDef& def : defs)
            files.emplace_back(def.name + ".template.json", "{}");
        const std::vector<std::pair<std::string, std::string>> extra = ExtraFiles();
        files.insert(files.end(), extra.begin(), extra.end());
        std::vector<std::string> made = WriteBundle("props", files, false);
        for (size_t i = 0; i < extra.size(); ++i)
            guids[extra[i].first] = made[defs.size() + i];
        for (size_t i = 0; i < defs.size(); ++i) {
            engine::Json fields = defs[i].fields;
            fields["prefabGuid"] = made[i];
            fields["path"] = defs[i].name + ".template.json";
            engine::Json root = {
                {"name", defs[i].name},
                {"components",
                 engine::Json::array({{{"type", "BoxCollider2D"},
                                       {"fields", {{"size", engine::Json::array({defs[i].size.x, defs[i].size.y})}}}},
                                      {{"type", defs[i].type}, {"fields", fields}}})}};
            for (const engine::Json& component : defs[i].components)
                root["components"].push_back(component);
            WriteContent("bundles/props/" + files[i].first, engine::DumpJson(engine::Json{{"root", root}}, 2));
            guids[defs[i].name] = made[i];
        }
        RestartEngine();
        engine::RegisterAllEngineTypes();
        RegisterGameTypes();
        ASSERT_NE(engine().scenes().LoadScene("World"), nullptr);
        engine::GameObject* go = engine::GameObject::Create("SceneBuilder");
        AssetLoader* loader = go->AddComponent<AssetLoader>();
        loader->requiredAssetBundles = {"props"};
        loader->Init();
        Step(2);
        ASSERT_TRUE(loader->AllBundlesLoaded());
    }

    // A live object of the template, attached to the room, at the position.
    template <class T> T* Make(const std::string& name, engine::Vector3 position) {
        engine::Json node = {{"guid", guids.at(name)},
                             {"pos", engine::Json::array({position.x, position.y, position.z})}};
        IObject* made = IObject::GenerateIObject(room, node);
        EXPECT_NE(made, nullptr) << name;
        T* typed = dynamic_cast<T*>(made);
        EXPECT_NE(typed, nullptr) << name << " is not of the asked type";
        return typed;
    }

    std::map<std::string, std::string> guids;
};

} // namespace wobo::test
