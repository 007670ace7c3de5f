#include "game/characters/behaviour/CharacterMouth.h"

#include "engine/anim/Tweens.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectWorld.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/characters/behaviour/CharacterBehaviour.h"
#include "game/core/assets/AssetLoader.h"
#include "game/core/audio/SoundManager.h"
#include "game/world/room/InteractiveSystem.h"
#include "game/world/objects/IOEatable.h"

namespace wobo {

namespace {
// A bite's effect is gone well before this; its copy goes with it.
constexpr float kEffectLifetime = 3.0f;
} // namespace

void CharacterMouth::Init() {
    id = ID::CHARACTER_MOUTH;
}

bool CharacterMouth::IsOwnerUnableToEat() const {
    const PaletteObject* owner = character.Get();
    if (!owner || owner->inPalette)
        return true;
    const auto* person = dynamic_cast<const CharacterBehaviour*>(owner);
    return person && person->GetCurrentBed() != nullptr;
}

void CharacterMouth::MoveFoodToMouth(IOEatable& food) {
    engine::Vector3 at = transform()->position();
    at.z -= kEatDepth;
    food.MoveTo(at, std::nullopt, false);
}

bool CharacterMouth::OnHandleInteractee(IObject* interactee) {
    auto* food = dynamic_cast<IOEatable*>(interactee);
    if (!food || IsOwnerUnableToEat())
        return false;
    MoveFoodToMouth(*food);
    engine::Ref<IOEatable> eaten(food);
    engine::Tweens::Scale(food->transform(), engine::Vector3{0.0f, 0.0f, 0.0f}, kEatTime).OnComplete([eaten] {
        if (IOEatable* gone = eaten.Get())
            gone->DestroyObject();
    });
    PlayEatingEffect(food->EatableColor());
    return true;
}

void CharacterMouth::PlaySound(const std::string& id) const {
    if (id.empty())
        return;
    InteractiveSystem* system = ISystem();
    if (SoundManager* audio = system ? system->Audio() : nullptr)
        audio->PlayOneShot(id, 1.0f);
}

void CharacterMouth::PlayEatingEffect(engine::Color color) {
    PlaySound(eatingAudio);
    engine::GameObject* effectTemplate = eatingEffect.Get();
    if (!effectTemplate)
        return;
    engine::GameObject* copy = engine::Instantiate(*effectTemplate, transform());
    copy->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
    copy->SetActive(true);
    if (engine::ParticleSystem* particles = copy->GetComponent<engine::ParticleSystem>()) {
        particles->startColor = color;
        particles->Play();
    }
    engine::Destroy(copy, kEffectLifetime);
}

void CharacterMouth::OpenMouth(IOEatable* /*eatable*/) {
    engine::SpriteRenderer* renderer = characterMouth.Get();
    if (!renderer)
        return;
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
    if (renderer && normalCharacterMouth)
        renderer->SetSprite(normalCharacterMouth);
}

} // namespace wobo
