#include "game/characters/wear/SkinData.h"

#include "engine/data/JsonHelpers.h"
#include "game/characters/behaviour/CharacterBehaviour.h"
#include "game/characters/expressions/AnimationInfo.h"

namespace wobo {

engine::Json SkinNodeOf(const SkinHandlerList& handlers) {
    engine::Json node = engine::Json::object();
    for (const auto& [key, handler] : handlers)
        node[key] = handler->ToJSON();
    return node;
}

void ReadSkinNode(const SkinHandlerList& handlers, const engine::Json* node) {
    const bool usable = node && node->is_object();
    for (const auto& [key, handler] : handlers)
        handler->FromJSON(usable ? engine::FindMember(*node, key) : nullptr);
}

// --- people ---------------------------------------------------------------------------------------------

SkinHandlerList SkinData::Handlers() {
    return {
        {"hairHandler", &hairHandler},   {"bodyColorHandler", &bodyColorHandler}, {"mouthHandler", &mouthHandler},
        {"eyeHandler", &eyeHandler},     {"noseHandler", &noseHandler},           {"eyebrowHandler", &eyebrowHandler},
        {"beardHandler", &beardHandler}, {"faceHandler", &faceHandler},           {"earHandler", &earHandler},
        {"tailHandler", &tailHandler},   {"hornHandler", &hornHandler},           {"wingHandler", &wingHandler}};
}

void SkinData::Init(CharacterBehaviour* owner) {
    character = owner;
    bodyColorHandler.Init(owner);
    eyeHandler.Init(owner);
    mouthHandler.Init(owner);
    eyebrowHandler.Init(owner);
}

engine::Json SkinData::ToJSON() {
    return SkinNodeOf(Handlers());
}

void SkinData::FromJSON(const engine::Json* node) {
    ReadSkinNode(Handlers(), node);
}

void SkinData::ChangeExpressionSprites(const AnimationInfo& info) {
    eyeHandler.ApplyExpressionSprites(info.eyeSpriteGuid);
    eyebrowHandler.ApplyExpressionSprites(info.eyebrowSpriteGuid);
    mouthHandler.ApplyExpressionSprites(info.mouthSpriteGuid);
}

void SkinData::OnInstantiatedByCreator() {
    for (SkinHandler* handler : std::initializer_list<SkinHandler*>{
             &hairHandler, &bodyColorHandler, &mouthHandler, &eyeHandler, &noseHandler, &eyebrowHandler, &beardHandler,
             &faceHandler, &earHandler, &tailHandler, &hornHandler})
        handler->SetCustomizedData(engine::Json());
}

// --- babies ---------------------------------------------------------------------------------------------

SkinHandlerList NewBornSkinData::Handlers() {
    return {
        {"hairHandler", &hairHandler},     {"bodyColorHandler", &bodyColorHandler}, {"mouthHandler", &mouthHandler},
        {"eyeHandler", &eyeHandler},       {"noseHandler", &noseHandler},           {"eyebrowHandler", &eyebrowHandler},
        {"bodyHandler", &bodyWearHandler}, {"tailHandler", &tailHandler},           {"hornHandler", &hornHandler}};
}

void NewBornSkinData::Init(PaletteObject* baby) {
    character = baby;
    bodyColorHandler.Init(baby);
    eyeHandler.Init(baby);
    mouthHandler.Init(baby);
    eyebrowHandler.Init(baby);
}

engine::Json NewBornSkinData::ToJSON() {
    return SkinNodeOf(Handlers());
}

void NewBornSkinData::FromJSON(const engine::Json* node) {
    ReadSkinNode(Handlers(), node);
}

void NewBornSkinData::ChangeExpressionSprites(const AnimationInfo& info) {
    eyeHandler.ApplyExpressionSprites(info.eyeSpriteGuid);
    eyebrowHandler.ApplyExpressionSprites(info.eyebrowSpriteGuid);
    mouthHandler.ApplyExpressionSprites(info.mouthSpriteGuid);
}

// --- pets -----------------------------------------------------------------------------------------------

SkinHandlerList PetSkinData::Handlers() {
    return {{"faceHandler", &faceHandler}, {"mouthHandler", &mouthHandler},     {"eyeHandler", &eyeHandler},
            {"noseHandler", &noseHandler}, {"eyebrowHandler", &eyebrowHandler}, {"earHandler", &earHandler},
            {"bodyHandler", &bodyHandler}, {"tailHandler", &tailHandler}};
}

void PetSkinData::Init(PaletteObject* pet) {
    petBehaviour = pet;
    for (SkinHandler* handler :
         std::initializer_list<SkinHandler*>{&faceHandler, &mouthHandler, &eyeHandler, &noseHandler, &eyebrowHandler,
                                             &earHandler, &tailHandler, &bodyHandler})
        handler->Init(pet);
}

engine::Json PetSkinData::ToJSON() {
    return SkinNodeOf(Handlers());
}

void PetSkinData::FromJSON(const engine::Json* node) {
    ReadSkinNode(Handlers(), node);
}

} // namespace wobo
