#pragma once

#include "engine/base/Json.h"
#include "engine/routine/Routine.h"
#include "game/core/game/ConfigNode.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Transform;
} // namespace engine

namespace wobo {

class InteractiveSystem;
class IObject;

// A key of the room file (and of the town map's file) kept by the part of the game that owns it: the
// room file writes and reads it through these callbacks and knows nothing else of it.
struct RoomFileSection {
    std::string name;
    // The value written under the name; none leaves the key out.
    std::function<std::optional<engine::Json>(InteractiveSystem&)> save;
    // Given the value read under the name (null when the file has none) once the objects are restored.
    // Empty for an owner that reads its key in a load step of its own.
    std::function<void(InteractiveSystem&, const engine::Json*)> load;
};

// The room's save file, `<sceneId>.json`: builds the document from what stands in the room, writes it,
// and brings the room back from it. The room owns it and forwards its save and restore operations here.
class RoomFile {
public:
    explicit RoomFile(InteractiveSystem& room) : room_(room) {}
    RoomFile(const RoomFile&) = delete;
    RoomFile& operator=(const RoomFile&) = delete;

    // Sections are written after "cameraLocalPos" in the order they were added; one added again under
    // the same name takes the first one's place. A key of a file read that neither the room nor any
    // section knows is written back as it was read.
    static bool AddSection(RoomFileSection section);

    // Reads the file (a first visit: the packaged copy, else {"items":[]}), makes its objects again a few
    // a frame, loads the sections and lets the handlers load their parts.
    engine::Routine LoadAll(ConfigNode config);
    // True from the start of LoadAll until its last step; a room caught half restored is not written.
    bool IsRestoring() const { return restoring_; }

    // A new document with "items", "cameraLocalPos" and the sections that have something to write.
    engine::Json ExportJSON();
    // Appends the save nodes of the objects directly under parent; characters are saved apart and
    // grouping objects hand on their children.
    void SerializeChildren(engine::Transform* parent, engine::Json& array);
    // The document's text, whole, to the save id followed by ".json".
    void SaveAll(const engine::Json& document);
    // One saved object made again from its node and joined to the room; none (logged) for an empty
    // or unknown GUID.
    IObject* GenerateIObject(const engine::Json& node);
    // The save on pause and quit: the document with the handlers' keys, and the characters' records and
    // system tabs, all written. Nothing without an active handler or while a restore runs.
    bool SaveRoom();
    // The save on leaving, the same one with the handlers' unload between collecting and writing; or a
    // selection scene's camera.
    engine::Routine SaveOnUnload();

private:
    // While a mode handler is active and no restore runs (logged).
    bool CanSave() const;
    // The document with the handlers' keys; the characters' records and places stored, not yet written.
    engine::Json Collect();
    // The characters' files, then the room file.
    void Write(const engine::Json& document);
    // Read again at each use: the room names its save id when its scene has loaded.
    std::string FileName() const;
    void WriteSelectionFile();
    void SaveSections(engine::Json& document);
    // The keys kept as read that the document does not hold yet, at its end.
    void AddKeptKeys(engine::Json& document) const;

    InteractiveSystem& room_;
    bool restoring_ = false;
    // Saved objects whose template could not be found this visit: written back unchanged, so a
    // missing bundle costs them nothing.
    std::vector<engine::Json> unresolvedItems_;
    engine::Json keptKeys_ = engine::Json::object();
};

} // namespace wobo
