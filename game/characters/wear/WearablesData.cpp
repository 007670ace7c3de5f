#include "game/characters/wear/WearablesData.h"

#include "engine/data/JsonHelpers.h"

namespace wobo {

void WearablesData::UpdateHandlers(PaletteObject* paletteObject) {
    headWearHandler.Init(paletteObject);
    eyeWearHandler.Init(paletteObject);
    footWearHandler.Init(paletteObject);
    bodyWearHandler.Init(paletteObject);
    initialized = true;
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
    if (!node || !node->is_object())
        return;
    headWearHandler.FromJSON(engine::FindMember(*node, "headWear"));
    eyeWearHandler.FromJSON(engine::FindMember(*node, "eyeWear"));
    footWearHandler.FromJSON(engine::FindMember(*node, "footWear"));
    bodyWearHandler.FromJSON(engine::FindMember(*node, "bodyWear"));
}

void NewBornBabyWearablesData::UpdateHandlers(PaletteObject* paletteObject) {
    headWearHandler.Init(paletteObject);
    pacifierHandler.Init(paletteObject);
    initialized = true;
}

engine::Json NewBornBabyWearablesData::ToJSON(PaletteObject* /*character*/) {
    engine::Json node = engine::Json::object();
    node["headWear"] = headWearHandler.ToJSON();
    node["pacifier"] = pacifierHandler.ToJSON();
    return node;
}

void NewBornBabyWearablesData::FromJSON(const engine::Json* node, PaletteObject* /*character*/) {
    if (!node || !node->is_object())
        return;
    headWearHandler.FromJSON(engine::FindMember(*node, "headWear"));
    pacifierHandler.FromJSON(engine::FindMember(*node, "pacifier"));
}

void PetWearablesData::UpdateHandlers(PaletteObject* paletteObject) {
    headWearHandler.Init(paletteObject);
    eyeWearHandler.Init(paletteObject);
    neckWearHandler.Init(paletteObject);
    initialized = true;
}

engine::Json PetWearablesData::ToJSON() {
    engine::Json node = engine::Json::object();
    node["headWear"] = headWearHandler.ToJSON();
    node["eyeWear"] = eyeWearHandler.ToJSON();
    node["scarf"] = neckWearHandler.ToJSON();
    return node;
}

void PetWearablesData::FromJSON(const engine::Json* node) {
    if (!node || !node->is_object())
        return;
    headWearHandler.FromJSON(engine::FindMember(*node, "headWear"));
    eyeWearHandler.FromJSON(engine::FindMember(*node, "eyeWear"));
    neckWearHandler.FromJSON(engine::FindMember(*node, "scarf"));
}

} // namespace wobo
