#pragma once

#include "engine/base/Json.h"
#include "game/characters/looks/SkinHandler.h"
#include "game/characters/wear/WearableHandler.h"

namespace wobo {

class PaletteObject;

class WearablesData_Base {
public:
    static constexpr bool kEditorRecord = true;
    virtual ~WearablesData_Base() = default;
    bool initialized = false;
    virtual void UpdateHandlers(PaletteObject* paletteObject) = 0;
    // The slot that puts on an item of this kind as it is let go on the character; none for a kind
    // no slot puts on that way.
    virtual WearableHandler* SlotFor(int kind) = 0;

protected:
    WearablesData_Base() = default;
    WearablesData_Base(const WearablesData_Base&) = default;
    WearablesData_Base& operator=(const WearablesData_Base&) = default;
};

// A person's wear slots: "headWear", "eyeWear", "footWear", "bodyWear" in the record.
class WearablesData : public WearablesData_Base {
public:
    HeadWearHandler headWearHandler;
    EyeWearHandler eyeWearHandler;
    BodyWearHandler bodyWearHandler;
    FootWearHandler footWearHandler;
    // Held, but neither set up, saved nor read.
    MaskWearHandler maskWearHandler;

    // Head, eye, foot, body.
    void UpdateHandlers(PaletteObject* paletteObject) override;
    WearableHandler* SlotFor(int kind) override;
    engine::Json ToJSON(PaletteObject* character);
    void FromJSON(const engine::Json* node, PaletteObject* character);

    template <class V> void VisitFields(V& v) {
        v("headWearHandler", headWearHandler);
        v("eyeWearHandler", eyeWearHandler);
        v("bodyWearHandler", bodyWearHandler);
        v("footWearHandler", footWearHandler);
        v("maskWearHandler", maskWearHandler);
    }
};

// A newborn baby's slots: "headWear", "pacifier".
class NewBornBabyWearablesData : public WearablesData_Base {
public:
    HeadWearHandler headWearHandler;
    PacifierHandler pacifierHandler;

    void UpdateHandlers(PaletteObject* paletteObject) override;
    WearableHandler* SlotFor(int kind) override;
    engine::Json ToJSON(PaletteObject* character);
    void FromJSON(const engine::Json* node, PaletteObject* character);

    template <class V> void VisitFields(V& v) {
        v("headWearHandler", headWearHandler);
        v("pacifierHandler", pacifierHandler);
    }
};

// A pet's slots: "headWear", "eyeWear" and the scarf, which is a look ({"guid": sprite GUID}).
class PetWearablesData : public WearablesData_Base {
public:
    HeadWearHandler headWearHandler;
    EyeWearHandler eyeWearHandler;
    ScarfHandler neckWearHandler;

    void UpdateHandlers(PaletteObject* paletteObject) override;
    WearableHandler* SlotFor(int kind) override;
    engine::Json ToJSON();
    void FromJSON(const engine::Json* node);

    template <class V> void VisitFields(V& v) {
        v("headWearHandler", headWearHandler);
        v("eyeWearHandler", eyeWearHandler);
        v("neckWearHandler", neckWearHandler);
    }
};

} // namespace wobo
