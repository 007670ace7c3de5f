#pragma once

#include "engine/base/Json.h"
#include "engine/object/Ref.h"

namespace wobo {

class IOSimple;
class PaletteObject;

// One wear slot of a character: the item worn (or, before the character is set up, its template) and
// the slot node last read. Until the slots attach live items, a slot writes back what it read, so a
// character's record keeps its clothes across a save.
class WearableHandler {
public:
    virtual ~WearableHandler() = default;

    engine::Json node;
    engine::Ref<IOSimple> current;
    PaletteObject* character = nullptr;

    // --- in slot order ---------------------------------------------------------------------------------
    // {"guid": the worn item's key}, else the node read, else {"guid": "none"}.
    virtual engine::Json ToJSON();
    // Keeps a node that names a GUID; a node without one changes nothing.
    virtual void FromJSON(const engine::Json* slotNode);

    virtual void Init(PaletteObject* wearer) { character = wearer; }
    // Takes a dropped item into the slot; false while the slot cannot wear it yet.
    virtual bool Apply(IOSimple* item);
    // The item was dragged off the wearer.
    virtual void OnRemoveExternally(IOSimple* item);

protected:
    WearableHandler() = default;
    WearableHandler(const WearableHandler&) = default;
    WearableHandler& operator=(const WearableHandler&) = default;
};

class HeadWearHandler : public WearableHandler {};
class EyeWearHandler : public WearableHandler {};
class FootWearHandler : public WearableHandler {};
class MaskWearHandler : public WearableHandler {};
// A baby's pacifier.
class PacifierHandler : public WearableHandler {};

// The clothes: an empty slot writes {}, never "none".
class BodyWearHandler : public WearableHandler {
public:
    engine::Json ToJSON() override;
    // With the switch effect when playVfx.
    bool Apply(IOSimple* item, bool playVfx);
    using WearableHandler::Apply;
};

} // namespace wobo
