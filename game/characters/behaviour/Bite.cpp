/*
 * Shrinks eaten food to nothing and plays the sound and particles of the bite. The two functions
 * keep no state and don't call each other. Their timed work outlives the calls: the food goes when
 * its tween ends, the effect's copy after a set delay.
 */
#include "game/characters/behaviour/Bite.h"

#include "engine/anim/Tweens.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectWorld.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/audio/SoundManager.h"
#include "game/world/objects/IOEatable.h"
#include "game/world/room/InteractiveSystem.h"

namespace wobo {

namespace {
// A bite's effect is gone well before this; its copy goes with it.
constexpr float kEffectLifetime = 3.0f;
} // namespace

void Bite::EatFood(IOEatable& food, engine::Vector3 at) {
    food.MoveTo(at, std::nullopt, false);
    // Held in a Ref, as the food may be gone before the 0.25 seconds are over; the callback then
    // does nothing.
    engine::Ref<IOEatable> eaten(&food);
    engine::Tweens::Scale(food.transform(), engine::Vector3{0.0f, 0.0f, 0.0f}, kEatTime).OnComplete([eaten] {
        if (IOEatable* gone = eaten.Get())
            gone->DestroyObject();
    });
}

void Bite::PlayEffect(IEntity& mouth, const std::string& audio, engine::GameObject* effect, engine::Color color,
                      engine::Vector3 localAt) {
    if (!audio.empty()) {
        InteractiveSystem* system = mouth.ISystem();
        if (SoundManager* sounds = system ? system->Audio() : nullptr)
            sounds->PlayOneShot(audio, 1.0f);
    }
    if (!effect)
        return;
    engine::GameObject* copy = engine::Instantiate(*effect, mouth.transform());
    copy->transform()->SetLocalPosition(localAt);
    copy->SetActive(true);
    if (engine::ParticleSystem* particles = copy->GetComponent<engine::ParticleSystem>()) {
        // Set before Play, so the first particles have the food's colour too.
        particles->startColor = color;
        particles->Play();
    }
    engine::Destroy(copy, kEffectLifetime);
}

} // namespace wobo
