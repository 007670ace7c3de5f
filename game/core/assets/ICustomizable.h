#pragma once

#include "engine/data/JsonHelpers.h"

#include <string>

namespace wobo {

// What a customisable object saves as its user-made file.
struct CustomizableData {
    // The template the object was made from.
    std::string templateGuid;
    // The object's user-made GUID: the path of its file relative to the storage root.
    std::string customGuid;
    engine::Json node;
};

// Everything that can be kept as a user-made file and come back as a live object: characters, body wear,
// made objects, the creator mannequins. Implemented by components beside engine::Component.
class ICustomizable {
public:
    virtual ~ICustomizable() = default;

    // Makes the custom GUID up the first time, and keeps it from then on.
    virtual CustomizableData GetCustomizableData() = 0;
    // A freshly instantiated object gets its user-made GUID and the node read from its file.
    virtual void SetCustomizableData(const std::string& guid, const engine::Json& node) = 0;

protected:
    ICustomizable() = default;
    ICustomizable(const ICustomizable&) = default;
    ICustomizable& operator=(const ICustomizable&) = default;
};

} // namespace wobo
