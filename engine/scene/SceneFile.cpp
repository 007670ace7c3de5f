/*
 * Turns JSON scene and template files into objects, and live objects back into JSON. Loading runs
 * in phases: FileLoader builds the whole object tree depth first while queuing references by file
 * id, then resolves them, and for scenes the roots are activated last, so that startup code sees
 * complete objects. Bad values are mostly logged and skipped, leaving the default; only a document
 * with the wrong outer layout is refused. Dumping also takes two passes: Dumper first indexes
 * which object owns each component, then writes the trees with component references turned into
 * object references.
 */
#include "engine/scene/SceneFile.h"

#include "engine/base/Log.h"
#include "engine/data/JsonHelpers.h"
#include "engine/object/Layers.h"
#include "engine/object/ObjectWorld.h"
#include "engine/object/TypeRegistry.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <functional>
#include <memory>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace engine {

namespace {

// Includes keys that only dumps write: "activeInHierarchy" and "worldPosition" are accepted
// without a warning, but no reader uses them, as both follow from the parents and the local
// values.
constexpr std::string_view kObjectKeys[] = {"id",           "name",       "active",   "tag",
                                            "layer",        "position",   "rotation", "rotationZ",
                                            "scale",        "components", "children", "activeInHierarchy",
                                            "worldPosition"};
constexpr std::string_view kComponentKeys[] = {"type", "enabled", "fields"};

template <size_t N> bool IsKnownKey(const std::string_view (&keys)[N], std::string_view key) {
    return std::find(std::begin(keys), std::end(keys), key) != std::end(keys);
}

// A value short enough to quote in a log line.
std::string Quote(const Json& value) {
    std::string text = DumpJson(value);
    if (text.size() > 60)
        text = text.substr(0, 57) + "...";
    return text;
}

// Leaves out untouched on failure, so a caller's preset default survives. Numbers in strings are
// not converted.
bool ReadFinite(const Json& j, float& out) {
    if (!j.is_number())
        return false;
    double d = j.get<double>();
    if (!std::isfinite(d))
        return false;
    out = static_cast<float>(d);
    return true;
}

// [x, y] or [x, y, z]; the missing z takes missingZ.
std::optional<Vector3> ReadVector(const Json& j, float missingZ) {
    if (!j.is_array() || (j.size() != 2 && j.size() != 3))
        return std::nullopt;
    // Presetting the third element is what supplies a missing z: [3, 4] read with missingZ 1 gives
    // (3, 4, 1). A single bad element rejects the whole vector.
    float f[3] = {0.0f, 0.0f, missingZ};
    for (size_t i = 0; i < j.size(); ++i)
        if (!ReadFinite(j[i], f[i]))
            return std::nullopt;
    return Vector3{f[0], f[1], f[2]};
}

std::optional<Quaternion> ReadRotation(const Json& j) {
    if (!j.is_array() || j.size() != 4)
        return std::nullopt;
    float f[4];
    for (size_t i = 0; i < 4; ++i)
        if (!ReadFinite(j[i], f[i]))
            return std::nullopt;
    // Four zeros have no direction and cannot be normalized. Other lengths are accepted and scaled
    // to 1, so [0, 0, 0, 2] becomes [0, 0, 0, 1].
    if (f[0] == 0.0f && f[1] == 0.0f && f[2] == 0.0f && f[3] == 0.0f)
        return std::nullopt;
    return Quaternion{f[0], f[1], f[2], f[3]}.normalized();
}

// The contains() test must come before the subscript: on a const document, operator[] requires the
// key to exist.
bool HasArray(const Json& doc, const char* key) {
    return doc.is_object() && doc.contains(key) && doc[key].is_array();
}
bool HasObject(const Json& doc, const char* key) {
    return doc.is_object() && doc.contains(key) && doc[key].is_object();
}

// Guards the unchecked doc["objects"] and doc["root"] lookups in the loaders. Parse and both load
// functions call it, since a loader can be handed a document that did not come through Parse with
// the same kind.
bool CheckLayout(const Json& doc, const std::string& filePath, SceneFile::Kind kind) {
    if (kind == SceneFile::Kind::Scene && !HasArray(doc, "objects")) {
        Log::Error(filePath + ": a scene file needs an \"objects\" array; nothing loaded");
        return false;
    }
    if (kind == SceneFile::Kind::Template && !HasObject(doc, "root")) {
        Log::Error(filePath + ": a template file needs a \"root\" object; nothing loaded");
        return false;
    }
    return true;
}

// Builds one file's objects and keeps the references to resolve once all of them exist.
class FileLoader final : public FieldContext {
public:
    // Keeps the path, scene and world by reference, so they must outlive the loader. One loader
    // serves one file, because ids are only unique within a file.
    FileLoader(const std::string& filePath, Scene& scene, ObjectWorld& world)
        : filePath_(filePath), scene_(scene), world_(world) {}

    GameObject* Build(const Json& node, Transform* parent, const std::string& parentPath);
    void ResolveReferences();

    // Called by field readers during ReadFields. The target may not be built yet, so the setter is
    // queued together with a copy of readingField_, which lets a later warning name the field that
    // held the reference.
    void ResolveObjectLater(int localId, std::function<void(GameObject*)> assign) override {
        pending_.push_back({localId, std::move(assign), readingField_});
    }

private:
    struct Pending {
        int id = 0;
        std::function<void(GameObject*)> assign;
        std::string where;
    };

    void Warn(const std::string& where, const std::string& message) const {
        Log::Warning(filePath_ + ": " + where + ": " + message);
    }
    void Error(const std::string& where, const std::string& message) const {
        Log::Error(filePath_ + ": " + where + ": " + message);
    }

    void ReadId(const Json& node, const std::string& path, GameObject& go);
    void ReadSettings(const Json& node, const std::string& path, GameObject& go);
    void ReadTransform(const Json& node, const std::string& path, Transform& t);
    void ReadComponent(const Json& entry, const std::string& where, GameObject& go);
    void ReadFields(const Json& fields, const std::string& where, Component& c, const TypeInfo& info);

    const std::string& filePath_;
    Scene& scene_;
    ObjectWorld& world_;
    // File id to the object and its path; the path is used only to name the first holder when an
    // id is repeated.
    std::unordered_map<int, std::pair<GameObject*, std::string>> ids_;
    std::vector<Pending> pending_;
    // Describes the field being read; set by ReadFields before each read and empty outside it.
    std::string readingField_;
};

// Creates the object, attaches it to its parent, reads its own values and components, then
// recurses into the children. Parenting comes before ReadTransform, whose values are local to the
// parent. The path joins names for log lines: a "Hand" under "Arm" under "Root" is
// "Root/Arm/Hand". Paths need not be unique, as siblings may share a name.
GameObject* FileLoader::Build(const Json& node, Transform* parent, const std::string& parentPath) {
    std::string name = "GameObject";
    if (const Json* n = FindMember(node, "name")) {
        if (n->is_string())
            name = n->get<std::string>();
        else
            Warn(parentPath.empty() ? "(root)" : parentPath, "\"name\" " + Quote(*n) + " is not a string");
    }
    const std::string path = parentPath.empty() ? name : parentPath + "/" + name;

    GameObject* go = world_.NewObject(name, &scene_, true);
    if (parent)
        go->transform()->SetParent(parent, false);

    for (const auto& item : node.items())
        if (!IsKnownKey(kObjectKeys, item.key()))
            Warn(path, "unknown key \"" + item.key() + "\" ignored");

    ReadId(node, path, *go);
    ReadSettings(node, path, *go);
    ReadTransform(node, path, *go->transform());

    if (const Json* list = FindMember(node, "components")) {
        if (!list->is_array()) {
            Warn(path, "\"components\" is not an array; no components read");
        } else {
            for (size_t i = 0; i < list->size(); ++i)
                ReadComponent((*list)[i], path, *go);
        }
    }
    if (const Json* children = FindMember(node, "children")) {
        if (!children->is_array()) {
            Warn(path, "\"children\" is not an array; no children read");
        } else {
            for (size_t i = 0; i < children->size(); ++i) {
                const Json& child = (*children)[i];
                if (!child.is_object()) {
                    Warn(path, "child " + std::to_string(i) + " is not an object; skipped");
                    continue;
                }
                // The transform is fetched again here, after the components were read, because a
                // component entry may have replaced it. Reading children last also means that a
                // replaced transform has no children from this file yet.
                Build(child, go->transform(), path);
            }
        }
    }
    return go;
}

void FileLoader::ReadId(const Json& node, const std::string& path, GameObject& go) {
    const Json* id = FindMember(node, "id");
    if (!id)
        return;
    std::optional<int> value = id->is_number_integer() ? IntFromJson(*id) : std::nullopt;
    if (!value) {
        Warn(path, "\"id\" " + Quote(*id) + " is not an integer; the object cannot be referenced");
        return;
    }
    // emplace keeps an existing entry, so the first object in file order holds a repeated id. The
    // later object is still built, but references cannot reach it.
    auto [it, inserted] = ids_.emplace(*value, std::make_pair(&go, path));
    if (!inserted)
        Warn(path, "id " + std::to_string(*value) + " is already used by " + it->second.second +
                       "; references to it name that object");
}

void FileLoader::ReadSettings(const Json& node, const std::string& path, GameObject& go) {
    if (const Json* active = FindMember(node, "active")) {
        if (active->is_boolean())
            go.SetActive(active->get<bool>());
        else
            Warn(path, "\"active\" " + Quote(*active) + " is not true or false; left active");
    }
    if (const Json* tag = FindMember(node, "tag")) {
        if (tag->is_string())
            go.SetTag(tag->get<std::string>());
        else
            Warn(path, "\"tag\" " + Quote(*tag) + " is not a string; left Untagged");
    }
    if (const Json* layer = FindMember(node, "layer")) {
        // A number is taken as an index and a string is looked up by name; both results then pass
        // the same range check, so 0 to 31 is accepted and 32 is refused.
        std::optional<int> index = layer->is_number_integer() ? IntFromJson(*layer) : std::nullopt;
        if (layer->is_string())
            index = Layers::NameToLayer(layer->get<std::string>());
        if (index && *index >= 0 && *index < 32)
            go.SetLayer(*index);
        else
            Warn(path, "\"layer\" " + Quote(*layer) + " is not a layer name or index; left Default");
    }
}

void FileLoader::ReadTransform(const Json& node, const std::string& path, Transform& t) {
    if (const Json* p = FindMember(node, "position")) {
        if (auto v = ReadVector(*p, 0.0f))
            t.SetLocalPosition(*v);
        else
            Warn(path, "\"position\" " + Quote(*p) + " is not [x, y] or [x, y, z]; left at the origin");
    }
    const Json* rotation = FindMember(node, "rotation");
    const Json* rotationZ = FindMember(node, "rotationZ");
    if (rotation && rotationZ)
        Warn(path, "both \"rotation\" and \"rotationZ\" given; using \"rotation\"");
    // The choice depends on which key is present, not on which is readable: with both given, a
    // malformed "rotation" leaves the object unrotated and "rotationZ" is not tried.
    if (rotation) {
        if (auto q = ReadRotation(*rotation))
            t.SetLocalRotation(*q);
        else
            Warn(path, "\"rotation\" " + Quote(*rotation) + " is not a rotation [x, y, z, w]; left unrotated");
    } else if (rotationZ) {
        float degrees = 0.0f;
        if (ReadFinite(*rotationZ, degrees))
            t.SetLocalRotation(Quaternion::EulerZ(degrees));
        else
            Warn(path, "\"rotationZ\" " + Quote(*rotationZ) + " is not a number; left unrotated");
    }
    if (const Json* s = FindMember(node, "scale")) {
        // A two-element scale takes z = 1, unlike a position, which takes 0; a zero here would
        // flatten the object along z.
        if (auto v = ReadVector(*s, 1.0f))
            t.SetLocalScale(*v);
        else
            Warn(path, "\"scale\" " + Quote(*s) + " is not [x, y] or [x, y, z]; left at 1");
    }
}

void FileLoader::ReadComponent(const Json& entry, const std::string& path, GameObject& go) {
    const Json* type = FindMember(entry, "type");
    if (!type || !type->is_string()) {
        Error(path, "a component entry without a \"type\" name skipped: " + Quote(entry));
        return;
    }
    const std::string typeName = type->get<std::string>();
    // The object already has its transform, and its pose comes from the object's own keys, so a
    // plain Transform entry adds nothing and is passed over without a warning.
    if (typeName == "Transform")
        return;
    const TypeInfo* info = TypeRegistry::Instance().Find(typeName);
    if (!info) {
        Error(path, "unknown component type \"" + typeName + "\"");
        return;
    }
    if (!info->create) {
        Error(path, "component type \"" + typeName + "\" cannot be created (abstract)");
        return;
    }
    const std::string where = path + ": component \"" + typeName + "\"";
    for (const auto& item : entry.items())
        if (!IsKnownKey(kComponentKeys, item.key()))
            Log::Warning(filePath_ + ": " + where + ": unknown key \"" + item.key() + "\" ignored");

    std::unique_ptr<Component> made = info->create();
    Component* c = nullptr;
    if (dynamic_cast<Transform*>(made.get())) {
        // A derived transform (the UI's rect transform) takes the plain one's place and keeps the pose read above.
        const Transform* current = go.transform();
        // The exact type is compared, not the base class: only a plain Transform may be replaced.
        // Once a derived one is in place, a further transform entry is refused and the new
        // instance is freed with made.
        if (typeid(*current) != typeid(Transform)) {
            Error(path,
                  "a second transform \"" + typeName + "\" skipped; the object already has a " + current->TypeName());
            return;
        }
        // made gives up ownership here and the object takes it; c is then a plain pointer for
        // setting the enabled flag and the fields.
        c = go.ReplaceTransform(std::unique_ptr<Transform>(static_cast<Transform*>(made.release())));
    } else {
        c = go.AddComponent(std::move(made));
    }
    if (const Json* enabled = FindMember(entry, "enabled")) {
        if (enabled->is_boolean())
            c->SetEnabled(enabled->get<bool>());
        else
            Log::Warning(filePath_ + ": " + where + ": \"enabled\" " + Quote(*enabled) +
                         " is not true or false; left enabled");
    }
    if (const Json* fields = FindMember(entry, "fields")) {
        if (fields->is_object())
            ReadFields(*fields, where, *c, *info);
        else
            Log::Warning(filePath_ + ": " + where + ": \"fields\" is not an object; defaults kept");
    }
}

// Applies each JSON member through the reader registered for that field. Fields are independent:
// an unknown name, a failed read or a thrown std::exception costs only that field, and the loop
// goes on with the next.
void FileLoader::ReadFields(const Json& fields, const std::string& where, Component& c, const TypeInfo& info) {
    for (const auto& item : fields.items()) {
        const std::string& key = item.key();
        const FieldInfo* field = info.FindField(key);
        if (!field || !field->read) {
            Log::Warning(filePath_ + ": " + where + ": unknown field \"" + key + "\"");
            continue;
        }
        readingField_ = where + " field \"" + key + "\"";
        // Remembers the queue length so that a failed read can be undone. If 5 references are
        // waiting and the field queues 2 before failing, the queue is cut from 7 back to 5.
        const size_t mark = pending_.size();
        std::string error;
        bool ok = false;
        try {
            ok = field->read(c, item.value(), this, error);
        } catch (const std::exception& e) {
            error = e.what();
        }
        if (!ok) {
            // A failed read restores the old member, which can move a vector's elements:
            // references queued by it must not be assigned later.
            pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(mark), pending_.end());
            Log::Warning(filePath_ + ": " + where + ": field \"" + key + "\": bad value " + Quote(item.value()) + " (" +
                         (error.empty() ? "unreadable" : error) + "); default kept");
        }
    }
    readingField_.clear();
}

// Must run after every Build call for the file, so that a reference can point forward, or into
// another root's tree. It must also run before activation, while the object pointers in ids_ and
// the members behind the setters are as the build left them. A missing id still calls its setter,
// with null.
void FileLoader::ResolveReferences() {
    for (Pending& p : pending_) {
        auto it = ids_.find(p.id);
        if (it == ids_.end()) {
            Log::Warning(filePath_ + ": " + p.where + ": no object with id " + std::to_string(p.id) +
                         " in this file; the reference stays empty");
            p.assign(nullptr);
            continue;
        }
        p.assign(it->second.first);
    }
    pending_.clear();
}

// --- dumps ---------------------------------------------------------------------------

class Dumper {
public:
    // Maps the object's id to itself and each of its components' ids to the object's, then does
    // the same for the children. It has to cover everything to be dumped before DumpTree starts,
    // or references to objects not yet visited would keep a component's id.
    void Index(const GameObject& go) {
        owner_[go.GetInstanceID()] = go.GetInstanceID();
        for (const auto& c : go.components())
            owner_[c->GetInstanceID()] = go.GetInstanceID();
        for (Transform* child : go.transform()->children())
            Index(*child->gameObject());
    }

    // Writes the keys that Build reads, plus the derived world values, and recurses into the
    // children. The ids are live instance ids rather than those of the file the object came from.
    Json DumpTree(const GameObject& go) const {
        const Transform& t = *go.transform();
        Json out = Json::object();
        out["id"] = go.GetInstanceID();
        out["name"] = go.name();
        out["active"] = go.activeSelf();
        out["activeInHierarchy"] = go.activeInHierarchy();
        out["tag"] = go.tag();
        // A layer without a name is written as its number; ReadSettings accepts either form.
        std::string layerName = Layers::LayerToName(go.layer());
        out["layer"] = layerName.empty() ? Json(go.layer()) : Json(layerName);
        out["position"] = ToJson(t.localPosition());
        out["worldPosition"] = ToJson(t.position());
        Quaternion q = t.localRotation();
        // With x and y both zero the rotation turns about z alone, so one angle in "rotationZ"
        // describes it; otherwise the full quaternion is written under "rotation".
        if (q.x == 0.0f && q.y == 0.0f)
            out["rotationZ"] = FloatToJson(q.eulerZ());
        else
            out["rotation"] = ToJson(q);
        out["scale"] = ToJson(t.localScale());

        Json components = Json::array();
        for (const auto& c : go.components()) {
            // Transforms are left out because the pose is already among the object's own keys.
            if (c->IsDestroyed() || dynamic_cast<const Transform*>(c.get()))
                continue;
            components.push_back(DumpComponent(*c));
        }
        out["components"] = std::move(components);

        Json children = Json::array();
        for (Transform* child : t.children())
            if (!child->gameObject()->IsDestroyed())
                children.push_back(DumpTree(*child->gameObject()));
        out["children"] = std::move(children);
        return out;
    }

private:
    Json DumpComponent(const Component& c) const {
        Json out = Json::object();
        out["type"] = c.TypeName();
        out["enabled"] = c.enabled();
        const TypeInfo* info = c.typeInfo();
        if (!info || info->fields.empty())
            return out;
        Json fields = Json::object();
        for (const FieldInfo& f : info->fields) {
            if (!f.write)
                continue;
            Json value = f.write(c);
            // Only fields marked remap can hold references; other values are left alone even if
            // they happen to have the same shape.
            if (f.remap)
                PointAtOwners(value);
            fields[f.name] = std::move(value);
        }
        out["fields"] = std::move(fields);
        return out;
    }

    // A reference to a component names its object, as references in files do.
    void PointAtOwners(Json& value) const {
        // Lists of references are handled element by element. A reference is recognised by its
        // exact shape, an object with the single key "ref" and an integer value. If component 57
        // sits on object 12, {"ref": 57} becomes {"ref": 12}; a reference to object 12 itself
        // stays the same, and so does an id outside the index.
        if (value.is_array()) {
            for (Json& e : value)
                PointAtOwners(e);
            return;
        }
        if (!value.is_object() || value.size() != 1 || !value.contains("ref") || !value["ref"].is_number_integer())
            return;
        auto it = owner_.find(value["ref"].get<int>());
        if (it != owner_.end())
            value["ref"] = it->second;
    }

    std::unordered_map<int, int> owner_;
};

} // namespace

// Gives a document only if the text is valid JSON and has the outer layout for its kind. Object
// contents are not checked here; faults in them surface as log lines during loading.
std::optional<Json> SceneFile::Parse(std::string_view text, const std::string& filePath, Kind kind) {
    std::string error;
    std::optional<Json> doc = ParseJson(text, &error);
    if (!doc) {
        Log::Error(filePath + ": not a JSON file (" + error + "); nothing loaded");
        return std::nullopt;
    }
    if (!CheckLayout(*doc, filePath, kind))
        return std::nullopt;
    return doc;
}

// Builds all roots, resolves references, and only then activates, so that no startup code runs
// while a reference is still waiting. Entries that are not objects are skipped, and the result is
// still true; false means the layout was wrong and nothing was built.
bool SceneFile::LoadSceneInto(const Json& doc, const std::string& filePath, Scene& scene, ObjectWorld& world) {
    if (!CheckLayout(doc, filePath, Kind::Scene))
        return false;
    FileLoader loader(filePath, scene, world);
    const Json& objects = doc["objects"];
    std::vector<Ref<GameObject>> roots;
    for (size_t i = 0; i < objects.size(); ++i) {
        if (!objects[i].is_object()) {
            Log::Warning(filePath + ": object " + std::to_string(i) + " of \"objects\" is not an object; skipped");
            continue;
        }
        roots.emplace_back(loader.Build(objects[i], nullptr, ""));
    }
    loader.ResolveReferences();
    // An Awake may destroy or move what comes later; look each root up again.
    for (const Ref<GameObject>& root : roots)
        if (GameObject* go = root.Get(); go && !go->IsDestroyed() && go->dormant())
            world.Activate(go);
    return true;
}

// Builds into the world's template scene and, unlike LoadSceneInto, does not activate the root.
// References are resolved within the file, so the returned tree is already linked up. Returns null
// only when the layout check fails.
GameObject* SceneFile::LoadTemplate(const Json& doc, const std::string& filePath, ObjectWorld& world) {
    if (!CheckLayout(doc, filePath, Kind::Template))
        return nullptr;
    FileLoader loader(filePath, *world.templateScene(), world);
    GameObject* root = loader.Build(doc["root"], nullptr, "");
    loader.ResolveReferences();
    return root;
}

// The index covers this object's tree alone, so a reference to a component elsewhere keeps that
// component's own id.
Json SceneFile::DumpObject(const GameObject& go) {
    Dumper dumper;
    dumper.Index(go);
    return dumper.DumpTree(go);
}

Json SceneFile::DumpScenes(const ObjectWorld& world) {
    const std::vector<Scene*> scenes = world.scenes();
    Dumper dumper;
    // All scenes are indexed before any is written, so a reference from one scene to a component
    // in another also ends up naming its object.
    for (const Scene* scene : scenes)
        for (const GameObject* go : scene->rootObjects())
            dumper.Index(*go);

    Json out = Json::object();
    Scene* active = world.activeScene();
    // Without an active scene the key is still written, with a JSON null.
    out["activeScene"] = active ? Json(active->name()) : Json();
    Json list = Json::array();
    for (const Scene* scene : scenes) {
        Json entry = Json::object();
        entry["name"] = scene->name();
        entry["active"] = scene == active;
        Json objects = Json::array();
        for (const GameObject* go : scene->rootObjects())
            if (!go->IsDestroyed())
                objects.push_back(dumper.DumpTree(*go));
        entry["objects"] = std::move(objects);
        list.push_back(std::move(entry));
    }
    out["scenes"] = std::move(list);
    return out;
}

} // namespace engine
