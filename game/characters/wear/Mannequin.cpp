/*
 * Dresses a figure in the seven pictures of a piece of clothing. SetBodyWear also makes the figure
 * follow that piece, with Update copying its position; SetClothMannequin changes the pictures and
 * leaves the followed piece alone.
 */
#include "game/characters/wear/Mannequin.h"

#include "engine/base/Log.h"
#include "game/characters/wear/BodyWear.h"

namespace wobo {

void Mannequin::Update() {
    // Once the clothes are gone the figure stays at its last position.
    if (BodyWear* clothes = current.Get())
        transform()->SetPosition(clothes->transform()->position());
}

void Mannequin::SetBodyWear(BodyWear* bodyWear) {
    current = bodyWear;
    // Null ends the following but leaves the last pictures on the figure.
    if (bodyWear)
        ShowSprites(*bodyWear);
}

void Mannequin::SetClothMannequin(BodyWear* bodyWear) {
    if (!bodyWear)
        return;
    engine::Log::Info(bodyWear->rightHand.guid + " : ----------------------------------------------- ");
    ShowSprites(*bodyWear);
}

void Mannequin::ShowSprites(BodyWear& w) {
    const std::pair<engine::Ref<engine::SpriteRenderer>*, const engine::AssetRef*> pairs[] = {
        {&RighHand, &w.rightHand}, {&LeftHand, &w.leftHand}, {&shirt, &w.shirt},    {&lowerBody, &w.lower},
        {&drape, &w.drape},        {&RightLeg, &w.rightLeg}, {&LeftLeg, &w.leftLeg}};
    for (const auto& [renderer, sprite] : pairs)
        if (engine::SpriteRenderer* r = renderer->Get())
            r->SetSprite(BodyWear::SpriteOf(*sprite));
}

} // namespace wobo
