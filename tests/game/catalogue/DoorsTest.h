/*
 * Gives catalogue tests a room and a bundle of furniture templates that they define in JSON. SetUp
 * writes the templates, restarts with that bundle and keeps each template's GUID by name; Generate
 * then uses the name to place an object. SetUp does not make a room, so a test calls MakeRoom and
 * LoadRoom before Generate.
 */
#pragma once

#include "engine/data/JsonHelpers.h"
#include "game/core/assets/AssetLoader.h"
#include "tests/game/world/WorldTest.h"

#include <map>
#include <string>
#include <vector>

namespace wobo::test {

// A room whose furniture comes from templates written for the test, each given whole (root, children
// and all); a template's own component gets its GUID and path.
class CatalogueRoomTest : public WorldTest {
protected:
    static constexpr const char* kRoomId = "premade_rooms/Kitchen";

    struct Template {
        std::string name;
        std::string type; // the component that carries the template's GUID
        engine::Json root;
    };
    // Called from SetUp, after the base set-up. Names must be unique, since a name serves as both
    // the file name and the key in guids.
    virtual std::vector<Template> Templates() = 0;

    void SetUp() override {
        WorldTest::SetUp();
        const std::vector<Template> templates = Templates();
        std::vector<std::pair<std::string, std::string>> files;
        for (const Template& t : templates)
            files.emplace_back(t.name + ".template.json", "{}");
        // The GUIDs are known only once the bundle is written, yet the templates must contain
        // them. So placeholder "{}" files go first, and the loop overwrites each with its real
        // content; made[i] belongs to files[i] and templates[i].
        const std::vector<std::string> made = WriteBundle("catalogue_test", files, false);
        for (size_t i = 0; i < templates.size(); ++i) {
            engine::Json root = templates[i].root;
            root["name"] = templates[i].name;
            for (engine::Json& c : root["components"])
                if (c["type"] == templates[i].type) {
                    c["fields"]["prefabGuid"] = made[i];
                    c["fields"]["path"] = files[i].first;
                }
            WriteContent("bundles/catalogue_test/" + files[i].first, engine::DumpJson(engine::Json{{"root", root}}, 2));
            guids[templates[i].name] = made[i];
        }
        // The restart comes after the rewrite, so the bundle is loaded with the finished templates
        // and not the placeholders.
        RestartWithBundles({"catalogue_test"});
    }

    static engine::Json Box(float w, float h, float x = 0, float y = 0, bool enabled = true) {
        engine::Json c = {{"type", "BoxCollider2D"}, {"fields", {{"size", {w, h}}, {"offset", {x, y}}}}};
        if (!enabled)
            c["enabled"] = false;
        return c;
    }

    static engine::Json RoomNode() { return {{"sceneId", kRoomId}, {"playMode", true}}; }

    // An unknown name throws from at() instead of sending the room an empty GUID.
    IObject* Generate(const std::string& name, engine::Vector3 at) {
        return room->GenerateIObject({{"guid", guids.at(name)}, {"pos", engine::ToJson(at)}});
    }

    // Looks at direct children only and returns null when none has the name.
    engine::Transform* Child(engine::Transform* parent, const std::string& name) {
        for (engine::Transform* child : parent->children())
            if (child->gameObject()->name() == name)
                return child;
        return nullptr;
    }

    // The room is left and made again from its file, as the next visit does.
    void Revisit() {
        // Pointers to objects under the old root are dead after this, so a test must look its
        // objects up again.
        engine::Destroy(root);
        Step();
        MakeRoom();
        LoadRoom(RoomNode());
        Step(5);
    }

    static bool Touchable(IObject* object) {
        engine::Collider2D* touch = object ? object->TouchCollider() : nullptr;
        return touch && touch->isActiveAndEnabled();
    }

    std::map<std::string, std::string> guids;
};

} // namespace wobo::test
