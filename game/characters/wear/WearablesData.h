#pragma once

#include "engine/base/Json.h"
#include "game/characters/wear/SkinData.h"
#include "game/characters/wear/WearableHandler.h"

namespace wobo {

class PaletteObject;

class WearablesData_Base {
public:
    virtual ~WearablesData_Base() = default;
    bool initialized = false;
    virtual void UpdateHandlers(PaletteObject* paletteObject) = 0;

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
    engine::Json ToJSON(PaletteObject* character);
    void FromJSON(const engine::Json* node, PaletteObject* character);
};

// A newborn's wear slots: "headWear", "pacifier" in the record.
class NewBornBabyWearablesData : public WearablesData_Base {
public:
    HeadWearHandler headWearHandler;
    PacifierHandler pacifierHandler;

    // Head, pacifier.
    void UpdateHandlers(PaletteObject* paletteObject) override;
    engine::Json ToJSON(PaletteObject* character);
    void FromJSON(const engine::Json* node, PaletteObject* character);
};

// A pet's wear slots: "headWear", "eyeWear" and the scarf's look under "scarf".
class PetWearablesData : public WearablesData_Base {
public:
    HeadWearHandler headWearHandler;
    EyeWearHandler eyeWearHandler;
    ScarfHandler neckWearHandler;

    // Head, eye, scarf.
    void UpdateHandlers(PaletteObject* paletteObject) override;
    engine::Json ToJSON();
    void FromJSON(const engine::Json* node);
};

} // namespace wobo
