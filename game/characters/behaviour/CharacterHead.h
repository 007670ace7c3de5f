#pragma once

#include "engine/base/Color.h"
#include "engine/base/Vector3.h"
#include "engine/object/Ref.h"
#include "game/characters/behaviour/CharacterPart.h"
#include "game/world/roles/IStyledHead.h"

#include <optional>

namespace engine {
class SpriteRenderer;
} // namespace engine

namespace wobo {

// The head: takes nothing, carries the hair colour, and answers for its character when a seat or bed
// records what lies on it.
class CharacterHead : public CharacterPart, public IStyledHead {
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
    engine::Color HairColor() const override;
    void ChangeHairColor(engine::Color color) override;

    // How long the hair is, as a share of how it grew (1); a cut keeps the hair's top where it is and
    // takes the rest off its ends, never below a tenth.
    float HairLength() const { return hairLength_; }
    void CutHair(float length);

private:
    struct Grown {
        engine::Vector3 scale;
        engine::Vector3 position;
    };
    float hairLength_ = 1.0f;
    // The hair as it grew, taken before the first cut.
    std::optional<Grown> grownBack_;
    std::optional<Grown> grownFront_;
};

} // namespace wobo
