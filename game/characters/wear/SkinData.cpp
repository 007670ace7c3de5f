/*
 * Saves, restores and binds the parts of a look for a character, a newborn and a pet. Each class
 * has a Handlers table pairing a JSON key with a part, and both ToJSON and FromJSON walk it, so a
 * part missing from the table is neither saved nor restored. Init is separate from the table and
 * binds parts to their owner. Expression changes bypass the table as well and go straight to eyes,
 * eyebrows and mouth.
 */
#include "game/characters/wear/SkinData.h"

#include "engine/data/JsonHelpers.h"
#include "engine/render/SpriteRenderer.h"
#include "game/characters/behaviour/CharacterBehaviour.h"
#include "game/characters/expressions/AnimationInfo.h"

#include <array>
#include <utility>

namespace wobo {

// The colour goes into the saved record as well as onto both hair pictures, so what is stored
// matches what is shown. A record that is not an object is replaced first.
void HairHandler::SetHairColor(engine::Color color) {
    if (!customizedData.is_object())
        customizedData = engine::Json::object();
    customizedData["color"] = engine::Color::ToHtmlStringRGBA(color);
    // The list holds copies of the two references, but they lead to the same renderers, so the
    // colour reaches the real pictures.
    for (const engine::Ref<engine::SpriteRenderer>& hair : {hairWear, hairWearBack})
        if (engine::SpriteRenderer* renderer = hair.Get())
            renderer->color = color;
}

// The front picture speaks for both, and without it the answer is white even if the back one is
// tinted.
engine::Color HairHandler::GetHairColor() const {
    engine::SpriteRenderer* front = hairWear.Get();
    return front ? front->color : engine::Color::white();
}

// The pointers lead into this object, so the table must not outlive it. The keys are the saved
// format: renaming one makes parts saved under the old key read as absent.
std::array<std::pair<const char*, SkinHandler*>, 12> SkinData::Handlers() {
    return {{{"hairHandler", &hairHandler},
             {"bodyColorHandler", &bodyColorHandler},
             {"mouthHandler", &mouthHandler},
             {"eyeHandler", &eyeHandler},
             {"noseHandler", &noseHandler},
             {"eyebrowHandler", &eyebrowHandler},
             {"beardHandler", &beardHandler},
             {"faceHandler", &faceHandler},
             {"earHandler", &earHandler},
             {"tailHandler", &tailHandler},
             {"hornHandler", &hornHandler},
             {"wingHandler", &wingHandler}}};
}

// Four of the twelve parts are bound to the owner here; the other eight get no Init call.
void SkinData::Init(CharacterBehaviour* owner) {
    character = owner;
    bodyColorHandler.Init(owner);
    eyeHandler.Init(owner);
    mouthHandler.Init(owner);
    eyebrowHandler.Init(owner);
}

engine::Json SkinData::ToJSON() {
    engine::Json node = engine::Json::object();
    for (auto& [key, handler] : Handlers())
        node[key] = handler->ToJSON();
    return node;
}

void SkinData::FromJSON(const engine::Json* node) {
    // With an unusable node each part still gets its FromJSON call, with null, just as it does
    // when only its own key is absent.
    const bool usable = node && node->is_object();
    for (auto& [key, handler] : Handlers())
        handler->FromJSON(usable ? engine::FindMember(*node, key) : nullptr);
}

void SkinData::ChangeExpressionSprites(const AnimationInfo& info) {
    eyeHandler.ApplyExpressionSprites(info.eyeSpriteGuid);
    eyebrowHandler.ApplyExpressionSprites(info.eyebrowSpriteGuid);
    mouthHandler.ApplyExpressionSprites(info.mouthSpriteGuid);
}

namespace {

// The size is deduced from the table, which lets the newborn's nine parts and the pet's eight
// share this code.
template <size_t N> engine::Json WriteHandlers(const std::array<std::pair<const char*, SkinHandler*>, N>& handlers) {
    engine::Json node = engine::Json::object();
    for (const auto& [key, handler] : handlers)
        node[key] = handler->ToJSON();
    return node;
}

template <size_t N>
void ReadHandlers(const std::array<std::pair<const char*, SkinHandler*>, N>& handlers, const engine::Json* node) {
    const bool usable = node && node->is_object();
    for (const auto& [key, handler] : handlers)
        handler->FromJSON(usable ? engine::FindMember(*node, key) : nullptr);
}

} // namespace

// The key "bodyHandler" belongs to the field bodyWearHandler here, while in the pet's table the
// same key belongs to bodyHandler.
std::array<std::pair<const char*, SkinHandler*>, 9> NewBornSkinData::Handlers() {
    return {{{"hairHandler", &hairHandler},
             {"bodyColorHandler", &bodyColorHandler},
             {"mouthHandler", &mouthHandler},
             {"eyeHandler", &eyeHandler},
             {"noseHandler", &noseHandler},
             {"eyebrowHandler", &eyebrowHandler},
             {"bodyHandler", &bodyWearHandler},
             {"tailHandler", &tailHandler},
             {"hornHandler", &hornHandler}}};
}

void NewBornSkinData::Init(PaletteObject* baby) {
    character = baby;
    bodyColorHandler.Init(baby);
    eyeHandler.Init(baby);
    mouthHandler.Init(baby);
    eyebrowHandler.Init(baby);
}

engine::Json NewBornSkinData::ToJSON() {
    return WriteHandlers(Handlers());
}

void NewBornSkinData::FromJSON(const engine::Json* node) {
    ReadHandlers(Handlers(), node);
}

std::array<std::pair<const char*, SkinHandler*>, 8> PetSkinData::Handlers() {
    return {{{"faceHandler", &faceHandler},
             {"mouthHandler", &mouthHandler},
             {"eyeHandler", &eyeHandler},
             {"noseHandler", &noseHandler},
             {"eyebrowHandler", &eyebrowHandler},
             {"earHandler", &earHandler},
             {"bodyHandler", &bodyHandler},
             {"tailHandler", &tailHandler}}};
}

void PetSkinData::Init(PaletteObject* pet) {
    petBehaviour = pet;
    // All eight pet parts are bound, unlike the four of the other two classes, so a new part has
    // to be added both here and in Handlers. Naming the element type lets pointers to different
    // handler classes share one array.
    for (SkinHandler* handler : std::array<SkinHandler*, 8>{&faceHandler, &mouthHandler, &eyeHandler, &noseHandler,
                                                            &eyebrowHandler, &earHandler, &tailHandler, &bodyHandler})
        handler->Init(pet);
}

engine::Json PetSkinData::ToJSON() {
    return WriteHandlers(Handlers());
}

void PetSkinData::FromJSON(const engine::Json* node) {
    ReadHandlers(Handlers(), node);
}

} // namespace wobo
