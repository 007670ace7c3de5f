/*
 * Treats the wear slots of a person, a newborn baby or a pet as one unit: hands them their
 * character, picks the slot for a dropped item, and turns them into a JSON record and back. Each
 * class passes these calls on to its own slot handlers, which do the actual work. ToJSON and
 * FromJSON share their keys, so the two must change together. UpdateHandlers sets `initialized`;
 * reading a record does not.
 */
#include "game/characters/wear/WearablesData.h"

#include "engine/data/JsonHelpers.h"
#include "game/characters/behaviour/PaletteObject.h"
#include "game/characters/wear/BodyWear.h"
#include "game/characters/wear/EyeWear.h"
#include "game/characters/wear/HeadWear.h"
#include "game/characters/wear/SmallWear.h"
#include "game/world/room/ID.h"

namespace wobo {

void WearablesData::UpdateHandlers(PaletteObject* paletteObject) {
    headWearHandler.Init(paletteObject);
    eyeWearHandler.Init(paletteObject);
    footWearHandler.Init(paletteObject);
    bodyWearHandler.Init(paletteObject);
    // Set last, once each slot above has been given the character.
    initialized = true;
}

// The result points into this object and lives no longer than it does. Kinds other than head and
// eye wear give null, so callers must check.
WearableHandler* WearablesData::SlotFor(int kind) {
    // Clothes are not among them: the person puts them on itself, with their effect.
    return kind == ID::HEAD_WEAR ? static_cast<WearableHandler*>(&headWearHandler)
           : kind == ID::EYE_WEAR ? &eyeWearHandler
                                  : nullptr;
}

engine::Json WearablesData::ToJSON(PaletteObject* /*character*/) {
    engine::Json node = engine::Json::object();
    node["headWear"] = headWearHandler.ToJSON();
    node["eyeWear"] = eyeWearHandler.ToJSON();
    node["footWear"] = footWearHandler.ToJSON();
    node["bodyWear"] = bodyWearHandler.ToJSON();
    return node;
}

void WearablesData::FromJSON(const engine::Json* node, PaletteObject* /*character*/) {
    // A missing or malformed record leaves the slots as they were instead of emptying them.
    if (!node || !node->is_object())
        return;
    // The look-up result is handed straight on, so what an absent key does to a slot is decided by
    // its handler.
    headWearHandler.FromJSON<HeadWear>(engine::FindMember(*node, "headWear"));
    eyeWearHandler.FromJSON<EyeWear>(engine::FindMember(*node, "eyeWear"));
    footWearHandler.FromJSON<FootWear>(engine::FindMember(*node, "footWear"));
    bodyWearHandler.FromJSON<BodyWear>(engine::FindMember(*node, "bodyWear"));
}

void NewBornBabyWearablesData::UpdateHandlers(PaletteObject* paletteObject) {
    headWearHandler.Init(paletteObject);
    pacifierHandler.Init(paletteObject);
    initialized = true;
}

WearableHandler* NewBornBabyWearablesData::SlotFor(int kind) {
    return kind == ID::HEAD_WEAR        ? static_cast<WearableHandler*>(&headWearHandler)
           : kind == ID::BABY_PACIFIER ? &pacifierHandler
                                       : nullptr;
}

engine::Json NewBornBabyWearablesData::ToJSON(PaletteObject* /*character*/) {
    // Each inner pair opens with a string, which makes the braces an object with two members
    // instead of an array.
    return engine::Json{{"headWear", headWearHandler.ToJSON()}, {"pacifier", pacifierHandler.ToJSON()}};
}

void NewBornBabyWearablesData::FromJSON(const engine::Json* node, PaletteObject* /*character*/) {
    if (!node || !node->is_object())
        return;
    headWearHandler.FromJSON<HeadWear>(engine::FindMember(*node, "headWear"));
    pacifierHandler.FromJSON<IOPacifier>(engine::FindMember(*node, "pacifier"));
}

void PetWearablesData::UpdateHandlers(PaletteObject* paletteObject) {
    headWearHandler.Init(paletteObject);
    eyeWearHandler.Init(paletteObject);
    neckWearHandler.Init(paletteObject);
    initialized = true;
}

// The scarf has no kind here, though its slot is set up and saved like the others.
WearableHandler* PetWearablesData::SlotFor(int kind) {
    return kind == ID::HEAD_WEAR ? static_cast<WearableHandler*>(&headWearHandler)
           : kind == ID::EYE_WEAR ? &eyeWearHandler
                                  : nullptr;
}

engine::Json PetWearablesData::ToJSON() {
    engine::Json node = engine::Json::object();
    node["headWear"] = headWearHandler.ToJSON();
    node["eyeWear"] = eyeWearHandler.ToJSON();
    // The key differs from the field's name; FromJSON looks up this same string.
    node["scarf"] = neckWearHandler.ToJSON();
    return node;
}

void PetWearablesData::FromJSON(const engine::Json* node) {
    if (!node || !node->is_object())
        return;
    headWearHandler.FromJSON<HeadWear>(engine::FindMember(*node, "headWear"));
    eyeWearHandler.FromJSON<EyeWear>(engine::FindMember(*node, "eyeWear"));
    // No item class is named, unlike above, because the scarf is a look and not a worn object.
    neckWearHandler.FromJSON(engine::FindMember(*node, "scarf"));
}

} // namespace wobo
