#pragma once

#include "engine/object/Ref.h"
#include "engine/render/Sprite.h"
#include "game/characters/wear/WornObject.h"

#include <memory>

namespace wobo {

// A mask; the mask slot puts it at its height on the face.
class MaskWear : public WornObject {
public:
    float height = 0.0f;
    MaskWear() = default;
    MaskWear(const MaskWear& other) : WornObject(other), height(other.height) {}
    void Init() override;
};

// A scarf or necklace.
class NeckWear : public WornObject {
public:
    void Init() override;
};

// Lies loose as its first picture and shows the second in a baby's mouth.
class IOPacifier : public WornObject {
public:
    engine::AssetRef firstSprite;
    engine::AssetRef secSprite;
    void Init() override;
    void SetSprite(int i);
};

class BandAid : public WornObject {
public:
    BandAid() { outOfScenePos = {0.0f, 100.0f, 0.0f}; }
    void Init() override;

protected:
    bool RestsAtOwnOrder() const override { return true; }
    bool ReleaseInertWhileWorn() const override { return false; }
};

// A baby's clothes: folded on a shelf, hanging while held.
class NewBornBabyWear : public IOSimple {
public:
    engine::AssetRef folded;
    engine::AssetRef hanged;
    engine::AssetRef shirt;
    void Init() override;
    void OnSelected() override;
    void OnReleased() override;
};

// Shoes: the foot slot copies their pictures onto the feet; a finger cannot pick them up.
class FootWear : public IOSimple {
public:
    engine::Ref<engine::SpriteRenderer> RFoot;
    engine::Ref<engine::SpriteRenderer> LFoot;
    int restingSortingOrder = 0;
    FootWear() = default;
    FootWear(const FootWear& other) : IOSimple(other), restingSortingOrder(other.restingSortingOrder) {}
    void Init() override;
    IObject* OnPointerDown(engine::Vector2, int) override { return nullptr; }
    IObject* OnPointerDrag(engine::Vector2, int) override { return nullptr; }
    IObject* OnPointerUp(engine::Vector2, int) override { return nullptr; }
    void SetParent(IEntity* newParent, engine::Transform* parentTransform) override;
};

} // namespace wobo
