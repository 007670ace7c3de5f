#pragma once

#include <string>
#include <string_view>

namespace wobo {

// The folders and names of user-made files under the storage root, shared by everything that makes them.
class CustomAssetPaths {
public:
    // Custom clothes, also those a creator mannequin dresses.
    static constexpr std::string_view BodyWear = "BodyWear/";
    // Characters customised in a room.
    static constexpr std::string_view CharacterBehaviour = "CharacterBehaviour/";
    // Made objects: "ObjectCreator/<object type>/<name>".
    static constexpr std::string_view ObjectCreator = "ObjectCreator/";
    // The prefix of a creator slot's file name.
    static constexpr std::string_view Slot = "SLOT_";

    // The character creator's folder for a character type, by the type's name ("Adult", "Pet", ...).
    static std::string CreatorFolder(std::string_view characterTypeName);
    // folder followed by a new GUID in its 36-character form, naming no file that exists.
    static std::string NewCustomGuid(std::string_view folder);
    // "ObjectCreator/" + object type name + "/" + name.
    static std::string MadeObjectGuid(std::string_view objectTypeName, std::string_view name);
    // folder + "SLOT_" + the first n from 0 whose file is not in the storage root.
    static std::string NextSlotGuid(std::string_view folder);
};

} // namespace wobo
