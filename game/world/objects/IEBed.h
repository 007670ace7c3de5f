#pragma once

#include "engine/base/Vector3.h"
#include "engine/object/Ref.h"
#include "game/world/objects/IEntity.h"

#include <string>

namespace engine {
class Animator;
} // namespace engine

namespace wobo {

class IObject;

// A bed: lays one character down with its head on the sleep point, and blocks objects let go above its
// base line. It moves only with the furniture it belongs to.
class IEBed : public IEntity {
public:
    static constexpr float kLayStep = 0.1f;

    bool rightOriented = false;
    bool isVertical = false;
    float verticalScale = 1.0f;
    engine::Vector3 sleepPoint;
    engine::Vector3 baseLine;
    bool ObstructHandle = true;
    bool playAnimOnHandle = false;
    engine::Ref<engine::Animator> anim;
    bool isBabyOnly = false;
    std::string CharSleepSound;
    // Whoever lies in the bed, by family: a person of any age, a newborn, a pet.
    engine::Ref<IObject> currentCharacter;
    engine::Ref<IObject> _babyCharacter;
    engine::Ref<IObject> petCharacter;
    float bottomLine = 0.0f;
    float bottomZ = 0.0f;

    IEBed() = default;
    IEBed(const IEBed& other)
        : IEntity(other), rightOriented(other.rightOriented), isVertical(other.isVertical),
          verticalScale(other.verticalScale), sleepPoint(other.sleepPoint), baseLine(other.baseLine),
          ObstructHandle(other.ObstructHandle), playAnimOnHandle(other.playAnimOnHandle), anim(other.anim),
          isBabyOnly(other.isBabyOnly), CharSleepSound(other.CharSleepSound) {}

    // The person lying in the bed, or none.
    IObject* GetCharacter() const;
    bool IsCharacterPresent() const;

    void Init() override;
    bool OnHandleInteractee(IObject* interactee) override;
    bool OnObstructInteractee(IObject* interactee) override;
    void OnChildRemoved(IEntity* removed) override;
    std::string GetPrefabGuidForStaticObject() override;

    // --- added after the entity's operations ----------------------------------------------------------
    // The end of the laying-down move.
    virtual void OnObjectPlaced(IObject* interactee);

private:
    // Whoever lies in the bed, of any family.
    bool IsAnyonePresent() const;
};

} // namespace wobo
