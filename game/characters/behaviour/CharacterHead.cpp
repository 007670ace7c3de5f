/*
 * Recolours and cuts a character's hair, treating the back and front renderers alike and skipping
 * a missing one. Each cut is worked out from the scale and position saved before the first cut,
 * not from the current ones.
 */
#include "game/characters/behaviour/CharacterHead.h"

#include "engine/base/Mathf.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/characters/behaviour/PaletteObject.h"

#include <cmath>
#include <utility>

namespace wobo {

void CharacterHead::Init() {
    id = ID::CHARACTER_HEAD;
}

std::string CharacterHead::GetPrefabGuidForStaticObject() {
    PaletteObject* owner = character.Get();
    return owner ? owner->PreferredGuid() : std::string();
}

// White stands in when there is no front hair, even if the back hair has a colour.
engine::Color CharacterHead::HairColor() const {
    engine::SpriteRenderer* front = frontHair.Get();
    return front ? front->color : engine::Color::white();
}

void CharacterHead::ChangeHairColor(engine::Color color) {
    for (const engine::Ref<engine::SpriteRenderer>& hair : {backHair, frontHair})
        if (engine::SpriteRenderer* renderer = hair.Get())
            renderer->color = color;
}

namespace {
constexpr float kShortestHair = 0.1f;

// The hair's top edge in its own space: the edge a cut keeps in place.
float TopOf(const engine::SpriteRenderer& hair) {
    const std::shared_ptr<engine::Sprite>& shown = hair.sprite();
    if (!shown)
        return 0.0f;
    const engine::Bounds bounds = shown->bounds();
    return bounds.center.y + bounds.extents.y;
}
} // namespace

void CharacterHead::CutHair(float length) {
    // Clamping would not reliably stop a NaN, which would then spread into the hair's scale and
    // position.
    if (!std::isfinite(length))
        return;
    hairLength_ = engine::Mathf::Clamp(length, kShortestHair, 1.0f);
    for (auto [hair, grown] : {std::pair{backHair.Get(), &grownBack_}, {frontHair.Get(), &grownFront_}}) {
        if (!hair)
            continue;
        engine::Transform* t = hair->transform();
        // Saved once per renderer, so cutting to 0.5 twice leaves half the length, not a quarter.
        if (!*grown)
            *grown = Grown{t->localScale(), t->localPosition()};
        const Grown& was = **grown;
        const float scaleY = was.scale.y * hairLength_;
        t->SetLocalScale({was.scale.x, scaleY, was.scale.z});
        // Shrinking pulls the top towards the pivot, so the hair is raised by the same amount.
        // With scale 1, top at 2 and length 0.5, the top falls to 1 and the shift of 1 brings it
        // back to 2.
        t->SetLocalPosition({was.position.x, was.position.y + (was.scale.y - scaleY) * TopOf(*hair), was.position.z});
    }
}

} // namespace wobo
