/*
 * Turns a room into a JSON document and back. Loading reads the file, sets aside what it cannot
 * place (nodes without a template, keys nobody owns), rebuilds the objects over several frames,
 * then hands the document to the sections and the two handlers. Saving runs the other way: live
 * objects and sections first, then the handlers' parts, then the keys set aside, so a load
 * followed by a save loses none of them. A flag raised for the whole load blocks room saves,
 * because a half-built room would overwrite a full file.
 */
#include "game/world/room/RoomFile.h"

#include "engine/base/Log.h"
#include "engine/data/JsonHelpers.h"
#include "engine/object/GameObject.h"
#include "engine/platform/Engine.h"
#include "engine/scene/SceneManager.h"
#include "game/core/assets/AssetLoader.h"
#include "game/core/game/FW_JSONHelper.h"
#include "game/core/game/GameManager.h"
#include "game/world/room/IOScrollingObject.h"
#include "game/world/room/IRoomSteps.h"
#include "game/world/room/ISystemHandler.h"
#include "game/world/room/InteractiveSystem.h"
#include "game/world/room/RoomCamera.h"
#include "game/core/storage/ReadOperation.h"
#include "game/core/storage/StorageManager.h"
#include "game/world/containers/ChildrenSerializer.h"
#include "game/world/objects/IObject.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace wobo {

namespace {
constexpr const char* kDefaultRoomDocument = "{\"items\":[]}";
// A room comes back one object a frame; a larger one several a frame, so that its restore takes at most
// this many frames. Every frame updates everything already restored, so one object a frame would make
// the whole restore grow with the square of the room.
constexpr size_t kMostRestoreFrames = 300;

// The node's "guid" when it is a text; "" otherwise.
std::string GuidOf(const engine::Json& node) {
    if (!node.is_object())
        return "";
    const auto it = node.find("guid");
    // The type is checked before get, which throws when asked for a string from a number or an
    // object.
    return it != node.end() && it->is_string() ? it->get<std::string>() : "";
}

std::vector<RoomFileSection>& Sections() {
    // Built on first use, so a section may be added from another file's static initialiser,
    // whatever order those run in.
    static std::vector<RoomFileSection> sections;
    return sections;
}

bool IsSection(const std::string& key) {
    return std::any_of(Sections().begin(), Sections().end(),
                       [&key](const RoomFileSection& section) { return section.name == key; });
}
} // namespace

bool RoomFile::AddSection(RoomFileSection section) {
    for (RoomFileSection& known : Sections())
        if (known.name == section.name) {
            // Replaced in place, so the section keeps its position in the order of saving and
            // loading. The result is true here as well and does not tell a replacement from an
            // addition.
            known = std::move(section);
            return true;
        }
    Sections().push_back(std::move(section));
    return true;
}

engine::Routine RoomFile::LoadAll(ConfigNode config) {
    // Raised before the first co_await, since a pause or quit can ask for a save in any frame the
    // restore waits through.
    restoring_ = true;
    std::shared_ptr<ReadOperation> read = StorageManager::Read(FileName(), kDefaultRoomDocument);
    co_await read->Read();
    // The storage layer parsed the file to check it; that document is the one restored.
    auto sceneData = std::make_shared<engine::Json>(
        read->document ? std::move(*read->document)
                       : engine::ParseJson(read->data.value_or(kDefaultRoomDocument)).value_or(engine::Json()));
    // The parsed document now lives in sceneData, so the read operation need not be held through
    // the frames of the restore.
    read.reset();
    if (sceneData->is_discarded() || !sceneData->is_object()) {
        engine::Log::Warning("InteractiveSystem: the room file " + FileName() +
                             " is not a JSON object; the room "
                             "starts empty");
        // The unreadable file is set aside before the next save replaces it with the document of
        // the empty room.
        StorageManager::KeepAsideBeforeNextWrite(FileName());
        *sceneData = engine::Json::parse(kDefaultRoomDocument);
    }
    // Both stores are filled afresh by each load; nodes left from an earlier one would be written
    // to the file twice.
    unresolvedItems_.clear();
    keptKeys_ = engine::Json::object();
    for (const auto& [key, value] : sceneData->items())
        if (key != "items" && key != "cameraLocalPos" && !IsSection(key))
            keptKeys_[key] = value;
    // These steps run before any object exists and share the document, so what they change in it
    // is what the restore below reads.
    for (IRoomSteps* steps : room_.Parts<IRoomSteps>())
        co_await steps->OnRoomLoading(sceneData);
    if (IOScrollingObject* scroller = room_.Scroller()) {
        scroller->InitializeCameraPosition(sceneData.get());
        for (IRoomSteps* steps : room_.Parts<IRoomSteps>())
            steps->OnRoomCameraPlaced();
    }

    // Counted across the frames of the restore: whatever it leaves out, the file it came from is kept.
    const unsigned cutsBefore = IObject::NestedRestore::Cuts();
    // Set for losses that a later save cannot make good: nodes without a GUID, or an "items" that
    // is not an array.
    bool leftOut = false;
    const auto items = sceneData->find("items");
    if (items != sceneData->end() && items->is_array()) {
        // Rounded up: 300 items give 599 / 300 = 1 a frame, 301 give 600 / 300 = 2. An empty array
        // would give 0, which the max lifts to 1.
        const size_t perFrame = std::max<size_t>(1, (items->size() + kMostRestoreFrames - 1) / kMostRestoreFrames);
        size_t madeThisFrame = 0;
        for (const engine::Json& node : *items) {
            IObject* made = GenerateIObject(node);
            if (!made) {
                // A node with a GUID may find its template on another visit, so it is kept whole
                // and exported again. One without a GUID can never be found and counts as left
                // out.
                const std::string guid = GuidOf(node);
                engine::Log::Info(guid + " not found");
                if (!guid.empty())
                    unresolvedItems_.push_back(node);
                else
                    leftOut = true;
                continue;
            }
            // Called once the object is placed and knows its room, both done by GenerateIObject,
            // so its own state is read last.
            made->FromJSON(&node);
            // Only objects really made count towards the frame's share; nodes that failed use up
            // none of it.
            if (++madeThisFrame < perFrame)
                continue;
            madeThisFrame = 0;
            co_await engine::NextFrame{};
        }
    } else if (items != sceneData->end()) {
        engine::Log::Warning("InteractiveSystem: \"items\" of " + FileName() +
                             " is not an array; no objects are "
                             "restored");
        leftOut = true;
    }
    // The counter is compared with its value from before the loop, so only a change during this
    // restore counts.
    if (leftOut || IObject::NestedRestore::Cuts() != cutsBefore) {
        engine::Log::Warning("InteractiveSystem: the restore of " + FileName() +
                             " left parts of it out; the file is kept aside before it is next written");
        StorageManager::KeepAsideBeforeNextWrite(FileName());
    }

    // Sections load after the objects, so a callback can look them up in the room. The pointer it
    // gets leads into sceneData and should not be kept after the load.
    for (const RoomFileSection& section : Sections())
        if (section.load) {
            const auto it = sceneData->find(section.name);
            section.load(room_, it == sceneData->end() ? nullptr : &*it);
        }
    GameManager::ShowBackButton(true);
    if (room_.ActiveHandler()) {
        co_await room_.Gameplay()->OnSceneLoaded(config, sceneData);
        co_await room_.Creator()->OnSceneLoaded(config, sceneData);
    }
    // Lowered only after the handlers have finished, as their parts belong to the saved document
    // too.
    restoring_ = false;
}

IObject* RoomFile::GenerateIObject(const engine::Json& node) {
    const std::string guid = GuidOf(node);
    AssetLoader::LoadedObject loaded;
    if (!guid.empty())
        loaded = AssetLoader::LoadObjectByGUID(guid);
    IObject* templateObject = loaded.object ? loaded.object->GetComponent<IObject>() : nullptr;
    if (!templateObject) {
        // An instance made for this call belongs to it and is destroyed when it has no IObject. A
        // shared template is left alone.
        if (loaded.object && loaded.instance)
            engine::Destroy(loaded.object);
        engine::Log::Warning("<color=#00ffff>" + guid + " Not found \n JSON : " + engine::DumpJson(node) + "</color>");
        return nullptr;
    }
    // The template's own placement is the fallback for whatever the node does not give in a usable
    // form.
    engine::Vector3 position = templateObject->transform()->position();
    engine::Quaternion rotation = templateObject->transform()->rotation();
    const auto pos = node.find("pos");
    // A position that parses can still hold an infinity or NaN; one such component rejects the
    // whole vector.
    if (std::optional<engine::Vector3> read = pos != node.end() ? engine::Vector3FromJson(*pos) : std::nullopt;
        read && std::isfinite(read->x) && std::isfinite(read->y) && std::isfinite(read->z))
        position = *read;
    else
        engine::Log::Warning("InteractiveSystem: the node of " + guid +
                             " has no usable \"pos\"; it stands where its template does");
    if (const auto rot = node.find("rot"); rot != node.end()) {
        if (std::optional<engine::Quaternion> read = engine::QuaternionFromJson(*rot))
            rotation = *read;
        else
            engine::Log::Warning("InteractiveSystem: the node of " + guid +
                                 " has no usable \"rot\"; it keeps its template's");
    }

    engine::GameObject* copy = nullptr;
    if (loaded.instance) {
        // A user-made item comes as a fresh instance of its own; it only needs placing.
        copy = loaded.object;
        // Parented first, so that the saved position and rotation are applied last, with the room
        // already as parent.
        copy->transform()->SetParent(room_.transform(), false);
        copy->transform()->SetPosition(position);
        copy->transform()->SetRotation(rotation);
    } else {
        const std::string name = loaded.object->name();
        copy = engine::Instantiate(*loaded.object, position, rotation, room_.transform());
        copy->SetName(name);
    }
    IObject* object = copy->GetComponent<IObject>();
    // Joined to the room here, before LoadAll calls FromJSON on it.
    object->SetISystem(&room_);
    IObject::NoteHeldLeftOut(*object, node);
    return object;
}

engine::Json RoomFile::ExportJSON() {
    engine::Json document = engine::Json::object();
    document["items"] = engine::Json::array();
    SerializeChildren(room_.transform(), document["items"]);
    // Nodes that found no template follow the live objects, so they move to the end of the array
    // on each save.
    for (const engine::Json& node : unresolvedItems_)
        document["items"].push_back(node);
    const engine::Vector3 local = room_.CameraRig().LocalPosition();
    // The height is snapped, not saved as it stands: with levels 0 and 10, a camera at y = 7 is
    // stored at 10.
    document["cameraLocalPos"] = {local.x, RoomCamera::NearestCameraLevel(local.y, room_.CameraLevels()), local.z};
    SaveSections(document);
    return document;
}

void RoomFile::SaveSections(engine::Json& document) {
    for (const RoomFileSection& section : Sections())
        if (section.save)
            if (std::optional<engine::Json> value = section.save(room_))
                document[section.name] = std::move(*value);
}

void RoomFile::AddKeptKeys(engine::Json& document) const {
    // Only gaps are filled: a value already written by a section or handler wins over the one read
    // from the file.
    for (const auto& [key, value] : keptKeys_.items())
        if (!document.contains(key))
            document[key] = value;
}

void RoomFile::SerializeChildren(engine::Transform* parent, engine::Json& array) {
    if (!parent)
        return;
    if (!array.is_array())
        array = engine::Json::array();
    // Held as a copy, so the loop does not depend on the parent's own list while ToJSON runs.
    const std::vector<engine::Transform*> children = parent->children();
    for (engine::Transform* child : children) {
        // Objects switched off, themselves or through a parent, are not saved and so do not return
        // on the next load.
        if (!child->gameObject()->activeInHierarchy())
            continue;
        // A grouping node's objects are the room's own, written here as if they lay at the root.
        if (IEntity* group = child->gameObject()->GetComponent<IEntity>();
            group && group->enabled() &&
            (group->id == ID::CHILDREN_SERIALIZER || dynamic_cast<ChildrenSerializer*>(group))) {
            // The same array is passed down, so nested groups flatten into one list and the group
            // itself gets no node.
            SerializeChildren(child, array);
            continue;
        }
        IObject* object = child->gameObject()->GetComponent<IObject>();
        if (!object || !object->enabled())
            continue;
        if (object->id == ID::CHARACTER || object->id == ID::BABY_CHARACTER ||
            object->id == ID::NEW_BORN_BABY_CHARACTER)
            continue;
        // Objects built into the scene have no template to come back from.
        if (object->PrefabGuid().empty() && parent == room_.transform())
            continue;
        // A null node is how an object declines to be saved.
        engine::Json node = object->ToJSON(nullptr);
        if (!node.is_null())
            array.push_back(std::move(node));
    }
}

std::string RoomFile::FileName() const {
    return room_.SceneId() + ".json";
}

void RoomFile::SaveAll(const engine::Json& document) {
    const std::string file = FileName();
    if (!StorageManager::Write(file, engine::DumpJson(document)))
        engine::Log::Error("InteractiveSystem: the room file " + file + " could not be written");
}

bool RoomFile::CanSave() const {
    // Having no handler is an ordinary case and is not logged. Collect and Write use both handlers
    // without a check, so this test has to come first.
    if (!room_.ActiveHandler())
        return false;
    if (restoring_) {
        engine::Log::Warning("InteractiveSystem: " + room_.SceneId() +
                             " is still being restored; its file is not written");
        return false;
    }
    return true;
}

// Everything taken in the same frame, so the room file, the characters' records and the rooms they stand
// in tell the same story whichever of leaving, pause or quit is the last thing the game hears.
engine::Json RoomFile::Collect() {
    // The order matters: the handlers add to the exported document, and the kept keys come last
    // because they only fill what is still absent.
    engine::Json document = ExportJSON();
    room_.Gameplay()->Collect(document);
    room_.Creator()->Collect(document);
    AddKeptKeys(document);
    return document;
}

void RoomFile::Write(const engine::Json& document) {
    // The handlers write what Collect stored with them, so Collect has to come before Write.
    room_.Gameplay()->WriteCollected();
    room_.Creator()->WriteCollected();
    SaveAll(document);
}

bool RoomFile::SaveRoom() {
    if (!CanSave())
        return false;
    Write(Collect());
    return true;
}

engine::Routine RoomFile::SaveOnUnload() {
    if (room_.ActiveHandler()) {
        if (!CanSave())
            co_return;
        // Collected before the first wait, while everybody still stands in the room. It is shared
        // with the handlers' unload routines, whose changes to it are written at the end.
        auto document = std::make_shared<engine::Json>(Collect());
        // Putting the people away stores their records once more; the save writes after it.
        co_await room_.Gameplay()->OnSceneUnload(document);
        co_await room_.Creator()->OnSceneUnload(document);
        // Written without asking CanSave again; the check before collecting covers the whole
        // unload.
        Write(*document);
    } else if (const ConfigNode& config = room_.ConfigData();
               config && FW_JSONHelper::GetNextSceneType(*config) == SceneType::SCENE_SELECTION) {
        WriteSelectionFile();
    }
}

// Saves a scene that has no active handler. The file is named after the active scene rather than
// the room's save id, and the document gets no "items" of its own.
void RoomFile::WriteSelectionFile() {
    engine::Engine* running = engine::Engine::Current();
    engine::Scene* scene = running ? running->scenes().GetActiveScene() : nullptr;
    if (!scene)
        return;
    const engine::Vector3 local = room_.CameraRig().LocalPosition();
    const std::vector<float>& levels = room_.CameraLevels();
    float y = local.y;
    // minmax_element on an empty list returns its end, which must not be read; without levels y is
    // saved as it is.
    if (!levels.empty()) {
        const auto [low, high] = std::minmax_element(levels.begin(), levels.end());
        // Limited to the range, not snapped to a level as in the room file: with levels 0 and 10,
        // 14 becomes 10 but 7 stays 7.
        y = std::clamp(y, *low, *high);
    }
    engine::Json document = engine::Json::object();
    document["cameraLocalPos"] = {local.x, y, local.z};
    SaveSections(document);
    AddKeptKeys(document);
    const std::string file = scene->name() + ".json";
    if (!StorageManager::Write(file, engine::DumpJson(document)))
        engine::Log::Error("InteractiveSystem: the selection file " + file + " could not be written");
}

} // namespace wobo
