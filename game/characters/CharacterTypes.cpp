#include "game/characters/CharacterTypes.h"

#include "engine/anim/Animator.h"
#include "engine/object/TypeRegistry.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UiImage.h"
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
#include "game/characters/expressions/AnimationContent.h"
#include "game/characters/expressions/AnimationDisplayThumbnail.h"
#include "game/characters/expressions/AnimationPalette.h"
#include "game/characters/expressions/AnimationThumbnail.h"
#include "game/characters/states/CharacterState.h"
#include "game/characters/states/CharacterStateSleep.h"
#include "game/characters/states/IState.h"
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

    registry.Register<HeadWear>("HeadWear").Base<IOSimple>();
    registry.Register<EyeWear>("EyeWear").Base<IOSimple>();
    registry.Register<BodyWear>("BodyWear").Base<IOStack>().Field("isPregnantCloth", &BodyWear::isPregnantCloth);

    using Toggle = void (AnimationPalette::*)();
    registry.Register<AnimationPalette>("AnimationPalette")
        .Base<IObject>()
        .Field("spriteMask", &AnimationPalette::spriteMask)
        .Field("resetTransform", &AnimationPalette::resetTransform)
        .Field("bgRenderer", &AnimationPalette::bgRenderer)
        .Field("toggleRenderer", &AnimationPalette::toggleRenderer)
        .Field("paletteVisibleSprite", &AnimationPalette::paletteVisibleSprite)
        .Field("paletteCancelSprite", &AnimationPalette::paletteCancelSprite)
        .Field("expressionButton", &AnimationPalette::expressionButton)
        .Field("paletteOpenAudio", &AnimationPalette::paletteOpenAudio)
        .Field("paletteCloseAudio", &AnimationPalette::paletteCloseAudio)
        .Field("content", &AnimationPalette::content)
        .Field("resetThumbnail", &AnimationPalette::resetThumbnail)
        .Field("displayThumbnail", &AnimationPalette::displayThumbnail)
        .Field("animationTemplate", &AnimationPalette::animationTemplate)
        .Field("animationAssetManager", &AnimationPalette::animationAssetManager)
        .Field("bgStartSize", &AnimationPalette::bgStartSize)
        .Field("bgEndSize", &AnimationPalette::bgEndSize)
        .Field("spriteMaskStartSize", &AnimationPalette::spriteMaskStartSize)
        .Field("spriteMaskEndSize", &AnimationPalette::spriteMaskEndSize)
        .Field("resetStartPos", &AnimationPalette::resetStartPos)
        .Field("resetEndPos", &AnimationPalette::resetEndPos)
        .Operation("TogglePalette", static_cast<Toggle>(&AnimationPalette::TogglePalette));
    registry.Register<AnimationContent>("AnimationContent")
        .Field("gapBetweenThumbnail", &AnimationContent::gapBetweenThumbnail)
        .Field("expressionTapAudio", &AnimationContent::expressionTapAudio)
        .Field("expressionDragAudio", &AnimationContent::expressionDragAudio);
    registry.Register<AnimationDisplayThumbnail>("AnimationDisplayThumbnail")
        .Base<IEntity>()
        .Field("displayRenderer", &AnimationDisplayThumbnail::displayRenderer);
    registry.Register<AnimationThumbnail>("AnimationThumbnail")
        .Base<IOSimple>()
        .Field("icon", &AnimationThumbnail::icon);
}

} // namespace wobo
