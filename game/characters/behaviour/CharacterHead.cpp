#include "game/characters/behaviour/CharacterHead.h"

#include "engine/render/SpriteRenderer.h"
#include "game/characters/behaviour/PaletteObject.h"

namespace wobo {

void CharacterHead::Init() {
    id = ID::CHARACTER_HEAD;
}

std::string CharacterHead::GetPrefabGuidForStaticObject() {
    PaletteObject* owner = character.Get();
    return owner ? owner->PreferredGuid() : std::string();
}

engine::Color CharacterHead::HairColor() const {
    engine::SpriteRenderer* front = frontHair.Get();
    return front ? front->color : engine::Color::white();
}

void CharacterHead::ChangeHairColor(engine::Color color) {
    for (const engine::Ref<engine::SpriteRenderer>& hair : {backHair, frontHair})
        if (engine::SpriteRenderer* renderer = hair.Get())
            renderer->color = color;
}

} // namespace wobo
