#pragma once

#include "engine/base/Color.h"
#include "engine/object/Ref.h"
#include "game/characters/behaviour/CharacterPart.h"

namespace engine {
class SpriteRenderer;
} // namespace engine

namespace wobo {

// The head: takes nothing, carries the hair colour, and answers for its character when a seat or bed
// records what lies on it.
class CharacterHead : public CharacterPart {
public:
    engine::Ref<engine::SpriteRenderer> backHair;
    engine::Ref<engine::SpriteRenderer> frontHair;

    CharacterHead() = default;
    CharacterHead(const CharacterHead& other)
        : CharacterPart(other), backHair(other.backHair), frontHair(other.frontHair) {}

    void Init() override;
    bool OnHandleInteractee(IObject* /*interactee*/) override { return false; }
    engine::Json ToJSON(engine::Json node) override { return node; }
    std::string GetPrefabGuidForStaticObject() override;

    // The front hair's colour.
    engine::Color HairColor() const;
    void ChangeHairColor(engine::Color color);
};

} // namespace wobo
