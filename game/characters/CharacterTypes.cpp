#include "game/characters/CharacterTypes.h"

#include "engine/anim/Animator.h"
#include "engine/object/TypeRegistry.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/characters/babies/BabyCharacter.h"
#include "game/characters/behaviour/BabyMouth.h"
#include "game/characters/behaviour/BodyPart.h"
#include "game/characters/behaviour/CharacterBehaviour.h"
#include "game/characters/behaviour/CharacterHand.h"
#include "game/characters/behaviour/CharacterHead.h"
#include "game/characters/behaviour/CharacterMouth.h"
#include "game/characters/behaviour/CharacterPart.h"
#include "game/characters/behaviour/LimbBodyPart.h"
#include "game/characters/behaviour/PaletteObject.h"
#include "game/characters/behaviour/PregnantCharacter.h"
#include "game/characters/pets/PetBehaviouir.h"
#include "game/characters/pets/PetMouth.h"
#include "game/characters/pets/PetPart.h"
#include "game/characters/pets/SimplePetMouth.h"
#include "game/characters/states/CharacterState.h"
#include "game/characters/states/CharacterStateSleep.h"
#include "game/characters/states/IState.h"
#include "game/characters/states/NewBornSleepState.h"
#include "game/characters/states/NewBornState.h"
#include "game/characters/states/PetCharacterState.h"
#include "game/characters/states/StateManager.h"
#include "game/characters/wear/BodyWear.h"
#include "game/characters/wear/EyeWear.h"
#include "game/characters/wear/HeadWear.h"

namespace wobo {

void RegisterCharacterTypes() {
    engine::TypeRegistry& registry = engine::TypeRegistry::Instance();
    registry.Register<PaletteObject>("PaletteObject")
        .Base<IObject>()
        .Field("characterType", &PaletteObject::characterType);
    registry.Register<CharacterBehaviour>("CharacterBehaviour")
        .Base<PaletteObject>()
        .Field("animator", &CharacterBehaviour::animator)
        .Field("stateManager", &CharacterBehaviour::stateManager)
        .Field("paletteScaleFactor", &CharacterBehaviour::paletteScaleFactor)
        .Field("parts", &CharacterBehaviour::parts)
        .Field("headTransform", &CharacterBehaviour::headTransform)
        .Field("headCollider", &CharacterBehaviour::headCollider)
        .Field("bodyParts", &CharacterBehaviour::bodyParts);
    registry.Register<PregnantCharacter>("PregnantCharacter").Base<CharacterBehaviour>();

    registry.Register<CharacterPart>("CharacterPart").Base<IEntity>();
    registry.Register<CharacterHand>("CharacterHand")
        .Base<CharacterPart>()
        .Field("isLeftHand", &CharacterHand::isLeftHand);
    registry.Register<CharacterHead>("CharacterHead")
        .Base<CharacterPart>()
        .Field("backHair", &CharacterHead::backHair)
        .Field("frontHair", &CharacterHead::frontHair);
    registry.Register<CharacterMouth>("CharacterMouth")
        .Base<CharacterPart>()
        .Field("eatingAudio", &CharacterMouth::eatingAudio)
        .Field("openMouthAudio", &CharacterMouth::openMouthAudio)
        .Field("eatingEffect", &CharacterMouth::eatingEffect)
        .Field("characterMouth", &CharacterMouth::characterMouth)
        .Field("openMouth", &CharacterMouth::openMouth);
    registry.Register<BabyMouth>("BabyMouth").Base<CharacterMouth>();
    registry.Register<BodyPart>("BodyPart").Field("rotationMultiplier", &BodyPart::rotationMultiplier);
    registry.Register<LimbBodyPart>("LimbBodyPart").Base<BodyPart>();

    registry.Register<StateManager>("StateManager")
        .Field("character", &StateManager::character)
        .Field("IStates", &StateManager::IStates);
    registry.Register<IState>("IState");
    registry.Register<CharacterState>("CharacterState")
        .Base<IState>()
        .Field("touchCollider", &CharacterState::touchCollider);
    registry.Register<CharacterStateSleep>("CharacterStateSleep")
        .Base<CharacterState>()
        .Field("verticalCollider", &CharacterStateSleep::verticalCollider);

    registry.Register<BabyCharacter>("BabyCharacter")
        .Base<PaletteObject>()
        .Field("headTransform", &BabyCharacter::headTransform)
        .Field("animator", &BabyCharacter::animator)
        .Field("stateManager", &BabyCharacter::stateManager)
        .Field("parts", &BabyCharacter::parts);
    registry.Register<NewBornState>("NewBornState").Base<IState>().Field("touchCollider", &NewBornState::touchCollider);
    registry.Register<NewBornSleepState>("NewBornSleepState")
        .Base<NewBornState>()
        .Field("verticalCollider", &NewBornSleepState::verticalCollider);

    registry.Register<PetBehaviouir>("PetBehaviouir")
        .Base<PaletteObject>()
        .Field("animator", &PetBehaviouir::animator)
        .Field("stateManager", &PetBehaviouir::stateManager)
        .Field("audios", &PetBehaviouir::audios)
        .Field("paletteScaleFactor", &PetBehaviouir::paletteScaleFactor)
        .Field("parts", &PetBehaviouir::parts);
    registry.Register<PetPart>("PetPart").Base<IEntity>();
    registry.Register<PetMouth>("PetMouth")
        .Base<PetPart>()
        .Field("eatingAudio", &PetMouth::eatingAudio)
        .Field("eatingEffect", &PetMouth::eatingEffect);
    registry.Register<SimplePetMouth>("SimplePetMouth")
        .Base<IEntity>()
        .Field("eatingAudio", &SimplePetMouth::eatingAudio)
        .Field("eatingEffect", &SimplePetMouth::eatingEffect)
        .Field("petMouthPos", &SimplePetMouth::petMouthPos);
    registry.Register<PetCharacterState>("PetCharacterState")
        .Base<IState>()
        .Field("touchCollider", &PetCharacterState::touchCollider);

    registry.Register<HeadWear>("HeadWear").Base<IOSimple>();
    registry.Register<EyeWear>("EyeWear").Base<IOSimple>();
    registry.Register<BodyWear>("BodyWear").Base<IOStack>().Field("isPregnantCloth", &BodyWear::isPregnantCloth);
}

} // namespace wobo
