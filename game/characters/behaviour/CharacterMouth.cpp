/*
 * Feeds a character and swaps its mouth sprite between open and closed. OnHandleInteractee accepts
 * only food, and only while the owner can eat, then hands the bite and its effect to Bite.
 * OpenMouth saves the sprite it replaces in normalCharacterMouth, and CloseMouth puts that one
 * back.
 */
#include "game/characters/behaviour/CharacterMouth.h"

#include "engine/object/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/characters/behaviour/CharacterBehaviour.h"
#include "game/core/assets/AssetLoader.h"
#include "game/core/audio/SoundManager.h"
#include "game/world/room/InteractiveSystem.h"
#include "game/world/objects/IOEatable.h"

namespace wobo {

void CharacterMouth::Init() {
    id = ID::CHARACTER_MOUTH;
}

bool CharacterMouth::IsOwnerUnableToEat() const {
    const PaletteObject* owner = character.Get();
    if (!owner || owner->inPalette)
        return true;
    // Only a CharacterBehaviour is asked about a bed; other owners can eat whenever they are out
    // of the palette.
    const auto* person = dynamic_cast<const CharacterBehaviour*>(owner);
    return person && person->GetCurrentBed() != nullptr;
}

bool CharacterMouth::OnHandleInteractee(IObject* interactee) {
    auto* food = dynamic_cast<IOEatable*>(interactee);
    if (!food || IsOwnerUnableToEat())
        return false;
    // Eaten on the mouth, a little nearer the viewer.
    engine::Vector3 at = transform()->position();
    at.z -= kEatDepth;
    Bite::EatFood(*food, at);
    PlayEatingEffect(food->EatableColor());
    return true;
}

void CharacterMouth::PlaySound(const std::string& id) const {
    if (id.empty())
        return;
    InteractiveSystem* system = ISystem();
    // Without a system or its audio the sound is silently skipped.
    if (SoundManager* audio = system ? system->Audio() : nullptr)
        audio->PlayOneShot(id, 1.0f);
}

void CharacterMouth::PlayEatingEffect(engine::Color color) {
    Bite::PlayEffect(*this, eatingAudio, eatingEffect.Get(), color, {0.0f, 0.0f, 0.0f});
}

void CharacterMouth::OpenMouth(IOEatable* /*eatable*/) {
    engine::SpriteRenderer* renderer = characterMouth.Get();
    if (!renderer)
        return;
    // With no open sprite set or loaded, the face stays as it is but the opening sound still
    // plays.
    std::shared_ptr<engine::Sprite> open =
        openMouth.empty() ? nullptr : AssetLoader::LoadAssetByGUID<engine::Sprite>(openMouth.guid);
    // Open twice in a row, the mouth still closes to the sprite it had before.
    if (!open || renderer->sprite() != open)
        normalCharacterMouth = renderer->sprite();
    if (open)
        renderer->SetSprite(open);
    PlaySound(openMouthAudio);
}

void CharacterMouth::CloseMouth(IOEatable* /*eatable*/) {
    engine::SpriteRenderer* renderer = characterMouth.Get();
    // Before the first opening there is no saved sprite, so closing changes nothing; the saved one
    // is kept afterwards, so closing twice is harmless.
    if (renderer && normalCharacterMouth)
        renderer->SetSprite(normalCharacterMouth);
}

} // namespace wobo
