#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/render/SpriteRenderer.h"

namespace wobo {

class BodyWear;

// A figure that shows a piece of clothing on a body while it is carried, following it.
class Mannequin : public engine::Component {
public:
    engine::Ref<engine::SpriteRenderer> RighHand;
    engine::Ref<engine::SpriteRenderer> LeftHand;
    engine::Ref<engine::SpriteRenderer> shirt;
    engine::Ref<engine::SpriteRenderer> lowerBody;
    engine::Ref<engine::SpriteRenderer> drape;
    engine::Ref<engine::SpriteRenderer> RightLeg;
    engine::Ref<engine::SpriteRenderer> LeftLeg;
    engine::Ref<BodyWear> current;

    void Update() override;
    void SetBodyWear(BodyWear* bodyWear);
    void SetClothMannequin(BodyWear* bodyWear);

private:
    void ShowSprites(BodyWear& bodyWear);
};

} // namespace wobo
