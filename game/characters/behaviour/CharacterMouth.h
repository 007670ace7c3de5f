#pragma once

#include "engine/base/Color.h"
#include "engine/object/AssetRef.h"
#include "engine/object/Ref.h"
#include "game/characters/behaviour/Bite.h"
#include "game/characters/behaviour/CharacterPart.h"
#include "game/world/roles/IEater.h"

#include <memory>
#include <string>

namespace engine {
class GameObject;
class Sprite;
class SpriteRenderer;
} // namespace engine

namespace wobo {

class IOEatable;

// The mouth: eats food dropped on it, and opens while food is held over it.
class CharacterMouth : public CharacterPart, public IEater {
public:
    static constexpr float kEatTime = Bite::kEatTime;
    static constexpr float kEatDepth = Bite::kEatDepth;

    std::string eatingAudio;
    std::string openMouthAudio;
    // An effect object kept switched off in the template; each bite plays a copy of it.
    engine::Ref<engine::GameObject> eatingEffect;
    engine::Ref<engine::SpriteRenderer> characterMouth;
    engine::AssetRef openMouth;
    std::shared_ptr<engine::Sprite> normalCharacterMouth;

    CharacterMouth() = default;
    CharacterMouth(const CharacterMouth& other)
        : CharacterPart(other), eatingAudio(other.eatingAudio), openMouthAudio(other.openMouthAudio),
          eatingEffect(other.eatingEffect), characterMouth(other.characterMouth), openMouth(other.openMouth) {}

    void Init() override;
    bool OnHandleInteractee(IObject* interactee) override;

    void PlayEatingEffect(engine::Color color);
    void OpenMouth(IOEatable* eatable) override;
    void CloseMouth(IOEatable* eatable) override;

protected:
    // Whether the owner may not eat now: lying in a bed, or on a palette page.
    virtual bool IsOwnerUnableToEat() const;
    void PlaySound(const std::string& id) const;
};

} // namespace wobo
