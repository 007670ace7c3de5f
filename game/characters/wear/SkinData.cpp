#include "game/characters/wear/SkinData.h"

#include "engine/data/JsonHelpers.h"
#include "engine/render/SpriteRenderer.h"
#include "game/characters/behaviour/CharacterBehaviour.h"
#include "game/characters/expressions/AnimationInfo.h"

#include <array>
#include <utility>

namespace wobo {

void HairHandler::SetHairColor(engine::Color color) {
    if (!customizedData.is_object())
        customizedData = engine::Json::object();
    customizedData["color"] = engine::Color::ToHtmlStringRGBA(color);
    for (const engine::Ref<engine::SpriteRenderer>& hair : {hairWear, hairWearBack})
        if (engine::SpriteRenderer* renderer = hair.Get())
            renderer->color = color;
}

engine::Color HairHandler::GetHairColor() const {
    engine::SpriteRenderer* front = hairWear.Get();
    return front ? front->color : engine::Color::white();
}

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
    const bool usable = node && node->is_object();
    for (auto& [key, handler] : Handlers())
        handler->FromJSON(usable ? engine::FindMember(*node, key) : nullptr);
}

void SkinData::ChangeExpressionSprites(const AnimationInfo& info) {
    eyeHandler.ApplyExpressionSprites(info.eyeSpriteGuid);
    eyebrowHandler.ApplyExpressionSprites(info.eyebrowSpriteGuid);
    mouthHandler.ApplyExpressionSprites(info.mouthSpriteGuid);
}

} // namespace wobo
