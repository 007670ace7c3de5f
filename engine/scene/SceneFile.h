#pragma once

// Scene and template files.
//
//   scene file     *.scene.json     {"name": "First", "objects": [OBJECT, ...]}
//   template file  *.template.json  {"root": OBJECT}
//
//   OBJECT = {
//     "id": 12,                      optional local id, unique in the file, for references
//     "name": "GameManager",         default "GameObject"
//     "active": true,                active self, default true
//     "tag": "Untagged",
//     "layer": "Default",            by name (Layers), or an index 0..31
//     "position": [x, y, z],         local to the parent; [x, y] leaves z at 0
//     "rotation": [x, y, z, w],      or "rotationZ": degrees about z
//     "scale": [x, y, z],            [x, y] leaves z at 1
//     "components": [COMPONENT, ...],
//     "children": [OBJECT, ...]
//   }
//   COMPONENT = {"type": "TypeName", "enabled": true, "fields": {"name": VALUE, ...}}
//
// Field values are read by the type registry's field traits: numbers, strings, [x, y(, z)],
// colours, enumeration names, asset GUIDs ("<32 hex digits>"), references to objects of the
// same file ({"ref": 12}, also before that object appears) and arrays of any of these.
// A "Transform" component entry is allowed and ignored: the transform comes from
// position, rotation and scale. An entry of a registered type derived from Transform
// ({"type": "RectTransform", "fields": {...}}) replaces the object's transform with one of
// that type, keeping position, rotation and scale, and its fields are read into it; a second
// such entry on one object is an error and skipped. A scene's "name" is informative; scenes
// are named after their files.
//
// Loading never gives up on a file over one bad part: an unknown component type, an unknown
// field, a bad value or an unknown reference id is logged with the file and the object path
// ("Canvas/Button") and skipped. Only a file that is not JSON, or that lacks "objects" or
// "root", yields nothing.
//
// Dumps use the same layout, so a dumped object loads back as a template: "id" is the
// instance id, references name the instance id of the object holding their target, and two
// read-only keys are added, "activeInHierarchy" and "worldPosition", which loading ignores.

#include "engine/object/FieldTraits.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine {

class GameObject;
class ObjectWorld;
class Scene;

class SceneFile {
public:
    enum class Kind { Scene, Template };

    // Parses the text and checks the top-level layout; logs and gives nothing when unusable.
    static std::optional<Json> Parse(std::string_view text, const std::string& filePath, Kind kind);

    // Builds the file's objects dormant in scene, resolves the references, then activates
    // each root in order, so Awake and OnEnable see every object of the file wired.
    // False (logged, nothing built) when the document has no "objects" array.
    static bool LoadSceneInto(const Json& doc, const std::string& filePath, Scene& scene, ObjectWorld& world);

    // Builds the tree dormant in the world's template scene and never activates it:
    // Instantiate makes live copies. nullptr (logged) when the document has no "root" object.
    static GameObject* LoadTemplate(const Json& doc, const std::string& filePath, ObjectWorld& world);

    // The object and its subtree as it is now, destroyed parts left out.
    static Json DumpObject(const GameObject& go);
    // {"activeScene": name, "scenes": [{"name", "active", "objects": [...]}]} for every loaded
    // scene, the persistent one included.
    static Json DumpScenes(const ObjectWorld& world);
};

} // namespace engine
