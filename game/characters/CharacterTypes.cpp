/*
 * Describes the characters' components to the engine's type registry: people, babies, pets, their
 * mouths and states, what they wear and the palettes that hold them. One function does it in
 * chained calls: Register ties a C++ type to a string name, Base names the type it builds on,
 * Field ties a string to a member pointer and Operation ties one to a member function. Where a
 * base is registered here too, it comes before the types built on it.
 */
#include "game/characters/CharacterTypes.h"

#include "engine/anim/Animator.h"
#include "engine/object/TypeRegistry.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "game/characters/babies/BabyCharacter.h"
#include "game/characters/behaviour/BabyMouth.h"
#include "game/characters/behaviour/BodyPart.h"
#include "game/characters/behaviour/CharacterBehaviour.h"
#include "game/characters/behaviour/CharacterHand.h"
#include "game/characters/behaviour/CharacterHead.h"
#include "game/characters/behaviour/CharacterMouth.h"
#include "game/characters/behaviour/CharacterPart.h"
#include "game/characters/behaviour/HairCutHoverAction.h"
#include "game/characters/behaviour/LimbBodyPart.h"
#include "game/characters/behaviour/PaletteObject.h"
#include "game/characters/behaviour/PregnantCharacter.h"
#include "game/characters/expressions/AnimationContent.h"
#include "game/characters/expressions/AnimationDisplayThumbnail.h"
#include "game/characters/expressions/AnimationPalette.h"
#include "game/characters/expressions/AnimationThumbnail.h"
#include "game/characters/palette/Batch.h"
#include "game/characters/palette/BatchPaletteContent.h"
#include "game/characters/palette/CharacterPalette.h"
#include "game/characters/palette/GameSystemHandler.h"
#include "game/characters/palette/PalettePlaceHolder.h"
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
#include "game/characters/wear/Mannequin.h"
#include "game/characters/wear/SmallWear.h"
#include "game/characters/wear/WornObject.h"

namespace wobo {

// The compiler checks the member pointers but not the strings beside them. Renaming a member in
// C++ leaves its string as it was, so whatever looks the string up goes on finding the field.
void RegisterCharacterTypes() {
    engine::TypeRegistry& registry = engine::TypeRegistry::Instance();
    // Comes first because people, babies, pets and the place holder below name it as their Base.
    registry.Register<PaletteObject>("PaletteObject")
        .Base<IObject>()
        .Field("characterType", &PaletteObject::characterType);
    // The two part lists hold different types. CharacterPart entries in parts get an owner and a
    // saved record in Init; BodyPart entries in bodyParts get their resting place there and lean
    // in IUpdate.
    registry.Register<CharacterBehaviour>("CharacterBehaviour")
        .Base<PaletteObject>()
        .Field("animator", &CharacterBehaviour::animator)
        .Field("stateManager", &CharacterBehaviour::stateManager)
        .Field("paletteScaleFactor", &CharacterBehaviour::paletteScaleFactor)
        .Field("parts", &CharacterBehaviour::parts)
        .Field("headTransform", &CharacterBehaviour::headTransform)
        .Field("headCollider", &CharacterBehaviour::headCollider)
        .Field("bodyParts", &CharacterBehaviour::bodyParts)
        .Field("wearablesData", &CharacterBehaviour::wearablesData)
        .Field("skinData", &CharacterBehaviour::skinData);
    // Adds no fields; the entry ties the name to this class and leads on to CharacterBehaviour
    // through Base.
    registry.Register<PregnantCharacter>("PregnantCharacter").Base<CharacterBehaviour>();

    // Base of the hand, head and mouth below. A person's record stores its parts under their game
    // objects' names, so this type name is no key in it.
    registry.Register<CharacterPart>("CharacterPart").Base<IEntity>();
    registry.Register<CharacterHand>("CharacterHand")
        .Base<CharacterPart>()
        .Field("isLeftHand", &CharacterHand::isLeftHand);
    registry.Register<CharacterHead>("CharacterHead")
        .Base<CharacterPart>()
        .Field("backHair", &CharacterHead::backHair)
        .Field("frontHair", &CharacterHead::frontHair);
    // Builds on HoverAction, not on CharacterPart, although it is registered among the parts.
    registry.Register<HairCutHoverAction>("HairCutHoverAction")
        .Base<HoverAction>()
        .Field("snipInterval", &HairCutHoverAction::snipInterval)
        .Field("snipLength", &HairCutHoverAction::snipLength)
        .Field("shortestLength", &HairCutHoverAction::shortestLength);
    registry.Register<CharacterMouth>("CharacterMouth")
        .Base<CharacterPart>()
        .Field("eatingAudio", &CharacterMouth::eatingAudio)
        .Field("openMouthAudio", &CharacterMouth::openMouthAudio)
        .Field("eatingEffect", &CharacterMouth::eatingEffect)
        .Field("characterMouth", &CharacterMouth::characterMouth)
        .Field("openMouth", &CharacterMouth::openMouth);
    // No fields to add: a baby's mouth differs from a person's in its rule for when it can't eat.
    registry.Register<BabyMouth>("BabyMouth").Base<CharacterMouth>();
    // startPos is left out because BodyPart::Init takes it from the transform, which would
    // overwrite a loaded value.
    registry.Register<BodyPart>("BodyPart").Field("rotationMultiplier", &BodyPart::rotationMultiplier);
    registry.Register<LimbBodyPart>("LimbBodyPart").Base<BodyPart>();

    // The string "IStates" repeats the member's capital letters; lookups by name have to match it.
    registry.Register<StateManager>("StateManager")
        .Field("character", &StateManager::character)
        .Field("IStates", &StateManager::IStates);
    // Has no fields, but the people's, newborns' and pets' states below name it as their Base.
    registry.Register<IState>("IState");
    registry.Register<CharacterState>("CharacterState")
        .Base<IState>()
        .Field("touchCollider", &CharacterState::touchCollider);
    // Adds verticalCollider to the touchCollider that comes through CharacterState.
    registry.Register<CharacterStateSleep>("CharacterStateSleep")
        .Base<CharacterState>()
        .Field("verticalCollider", &CharacterStateSleep::verticalCollider);

    using Toggle = void (AnimationPalette::*)();
    // The cast at the end of this chain picks the TogglePalette that takes and returns nothing. A
    // bare member function pointer can't be deduced by a template when its name has overloads. The
    // start and end sizes and positions are separate fields, and nothing here checks that both of
    // a pair are given.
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
    // Names no Base, so these three fields are what the entry offers.
    registry.Register<AnimationContent>("AnimationContent")
        .Field("gapBetweenThumbnail", &AnimationContent::gapBetweenThumbnail)
        .Field("expressionTapAudio", &AnimationContent::expressionTapAudio)
        .Field("expressionDragAudio", &AnimationContent::expressionDragAudio);
    // Builds on IEntity, while AnimationThumbnail below builds on IOSimple: the names are alike,
    // but neither type is the other's base.
    registry.Register<AnimationDisplayThumbnail>("AnimationDisplayThumbnail")
        .Base<IEntity>()
        .Field("displayRenderer", &AnimationDisplayThumbnail::displayRenderer);
    registry.Register<AnimationThumbnail>("AnimationThumbnail")
        .Base<IOSimple>()
        .Field("icon", &AnimationThumbnail::icon);
    // The head, eye, mask and neck wear, the pacifier and the plaster below build on this, so
    // renderer is listed once for them here.
    registry.Register<WornObject>("WornObject").Base<IOSimple>().Field("renderer", &WornObject::renderer);
    registry.Register<HeadWear>("HeadWear")
        .Base<WornObject>()
        .Field("sortingGroup", &HeadWear::sortingGroup)
        .Field("characterHandleAudio", &HeadWear::characterHandleAudio);
    // Three links deep before IOSimple: its own three fields, two from HeadWear and one from
    // WornObject make six. Its renderers list is a different field from the inherited renderer,
    // one letter apart.
    registry.Register<CreatorHeadWear>("CreatorHeadWear")
        .Base<HeadWear>()
        .Field("renderers", &CreatorHeadWear::renderers)
        .Field("borderRenderer", &CreatorHeadWear::borderRenderer)
        .Field("borderGuid", &CreatorHeadWear::borderGuid);
    // Empty itself, but it is the Base that EyeWearAdvance builds on.
    registry.Register<EyeWear>("EyeWear").Base<WornObject>();
    registry.Register<EyeWearAdvance>("EyeWearAdvance")
        .Base<EyeWear>()
        .Field("animator", &EyeWearAdvance::animator)
        .Field("animatingSortingOrder", &EyeWearAdvance::animatingSortingOrder);
    registry.Register<MaskWear>("MaskWear").Base<WornObject>().Field("height", &MaskWear::height);
    registry.Register<NeckWear>("NeckWear").Base<WornObject>();
    // "secSprite" is the name to look up, shortened just as the member is.
    registry.Register<IOPacifier>("IOPacifier")
        .Base<WornObject>()
        .Field("firstSprite", &IOPacifier::firstSprite)
        .Field("secSprite", &IOPacifier::secSprite);
    registry.Register<BandAid>("BandAid").Base<WornObject>();
    // Builds on IOSimple rather than WornObject, so the renderer field listed for worn things
    // doesn't come with it.
    registry.Register<NewBornBabyWear>("NewBornBabyWear")
        .Base<IOSimple>()
        .Field("folded", &NewBornBabyWear::folded)
        .Field("hanged", &NewBornBabyWear::hanged)
        .Field("shirt", &NewBornBabyWear::shirt);
    // Like the newborn's clothes, this skips WornObject and lists its two feet itself.
    registry.Register<FootWear>("FootWear")
        .Base<IOSimple>()
        .Field("RFoot", &FootWear::RFoot)
        .Field("LFoot", &FootWear::LFoot);
    // Clothes can lie in stacks, hence the IOStack base; CharacterBehaviour tests that stacking
    // before it dresses a person or drops clothes onto others. As WornObject isn't in this chain,
    // renderer is listed here again, and so is characterHandleAudio, which hats list in HeadWear.
    registry.Register<BodyWear>("BodyWear")
        .Base<IOStack>()
        .Field("renderer", &BodyWear::renderer)
        .Field("characterHandleAudio", &BodyWear::characterHandleAudio)
        .Field("vfxGuid", &BodyWear::vfxGuid)
        .Field("isPregnantCloth", &BodyWear::isPregnantCloth)
        .Field("folded", &BodyWear::folded)
        .Field("hanged", &BodyWear::hanged)
        .Field("rightHand", &BodyWear::rightHand)
        .Field("leftHand", &BodyWear::leftHand)
        .Field("shirt", &BodyWear::shirt)
        .Field("lower", &BodyWear::lower)
        .Field("drape", &BodyWear::drape)
        .Field("rightLeg", &BodyWear::rightLeg)
        .Field("leftLeg", &BodyWear::leftLeg)
        .Field("mannequinCollider", &BodyWear::mannequinCollider);
    // Names PaletteObject as Base although the C++ class derives from RoomCharacter, so animator
    // and stateManager, which BabyCharacter inherits, are listed here just as they are for
    // CharacterBehaviour. Field names are not record keys: babyWearablesData here and a person's
    // wearablesData are both saved under "wearables".
    registry.Register<BabyCharacter>("BabyCharacter")
        .Base<PaletteObject>()
        .Field("headTransform", &BabyCharacter::headTransform)
        .Field("animator", &BabyCharacter::animator)
        .Field("stateManager", &BabyCharacter::stateManager)
        .Field("parts", &BabyCharacter::parts)
        .Field("skinData", &BabyCharacter::skinData)
        .Field("babyWearablesData", &BabyCharacter::babyWearablesData);
    // Builds straight on IState and not on CharacterState, so it has to list its own
    // touchCollider.
    registry.Register<NewBornState>("NewBornState").Base<IState>().Field("touchCollider", &NewBornState::touchCollider);
    // Pairs with NewBornState as CharacterStateSleep does with CharacterState, adding
    // verticalCollider for lying down.
    registry.Register<NewBornSleepState>("NewBornSleepState")
        .Base<NewBornState>()
        .Field("verticalCollider", &NewBornSleepState::verticalCollider);

    // The string is spelt exactly as the class is, and lookups need that spelling. A pet shares
    // PaletteObject with people and babies but nothing of CharacterBehaviour, so it lists its
    // scale, skin and parts itself.
    registry.Register<PetBehaviouir>("PetBehaviouir")
        .Base<PaletteObject>()
        .Field("animator", &PetBehaviouir::animator)
        .Field("stateManager", &PetBehaviouir::stateManager)
        .Field("audios", &PetBehaviouir::audios)
        .Field("paletteScaleFactor", &PetBehaviouir::paletteScaleFactor)
        .Field("wearablesData", &PetBehaviouir::wearablesData)
        .Field("skinData", &PetBehaviouir::skinData)
        .Field("parts", &PetBehaviouir::parts);
    // Separate from CharacterPart: a pet's parts and a person's have no nearer common base here
    // than IEntity.
    registry.Register<PetPart>("PetPart").Base<IEntity>();
    registry.Register<PetMouth>("PetMouth")
        .Base<PetPart>()
        .Field("eatingAudio", &PetMouth::eatingAudio)
        .Field("eatingEffect", &PetMouth::eatingEffect);
    // Not a PetPart, so the eating sound and effect that PetMouth also has are listed a second
    // time.
    registry.Register<SimplePetMouth>("SimplePetMouth")
        .Base<IEntity>()
        .Field("eatingAudio", &SimplePetMouth::eatingAudio)
        .Field("eatingEffect", &SimplePetMouth::eatingEffect)
        .Field("petMouthPos", &SimplePetMouth::petMouthPos);
    // The third state family on IState, again with a touchCollider of its own.
    registry.Register<PetCharacterState>("PetCharacterState")
        .Base<IState>()
        .Field("touchCollider", &PetCharacterState::touchCollider);
    // The people palette and the clothes figure.
    using PaletteToggle = void (CharacterPalette::*)();
    // TogglePalette is cast to pick one signature, as for AnimationPalette. ToggleCharacters goes
    // in without a cast, which compiles because that name has a single signature; adding an
    // overload would call for a cast here too.
    registry.Register<CharacterPalette>("CharacterPalette")
        .Base<IObject>()
        .Field("toggleButton", &CharacterPalette::toggleButton)
        .Field("canvas", &CharacterPalette::canvas)
        .Field("canvasTransform", &CharacterPalette::canvasTransform)
        .Field("lastSelectedButton", &CharacterPalette::lastSelectedButton)
        .Field("toggleButtonImage", &CharacterPalette::toggleButtonImage)
        .Field("paletteVisibleSprite", &CharacterPalette::paletteVisibleSprite)
        .Field("paletteCancelSprite", &CharacterPalette::paletteCancelSprite)
        .Field("categoryButtons", &CharacterPalette::categoryButtons)
        .Field("categoryNumbers", &CharacterPalette::categoryNumbers)
        .Field("paletteHidePosition", &CharacterPalette::paletteHidePosition)
        .Field("paletteShowPosition", &CharacterPalette::paletteShowPosition)
        .Field("cameraHidePosition", &CharacterPalette::cameraHidePosition)
        .Field("cameraShowPosition", &CharacterPalette::cameraShowPosition)
        .Field("camOffsetY", &CharacterPalette::camOffsetY)
        .Field("paletteVisibility", &CharacterPalette::paletteVisibility)
        .Field("content", &CharacterPalette::content)
        .Field("data", &CharacterPalette::data)
        .Field("bodyWearSwitchVfx", &CharacterPalette::bodyWearSwitchVfx)
        .Field("paletteShowAudio", &CharacterPalette::paletteShowAudio)
        .Field("paletteHideAudio", &CharacterPalette::paletteHideAudio)
        .Field("categoryClickAudio", &CharacterPalette::categoryClickAudio)
        .Field("categorySelectSize", &CharacterPalette::categorySelectSize)
        .Field("categoryUnSelectSize", &CharacterPalette::categoryUnSelectSize)
        .Operation("TogglePalette", static_cast<PaletteToggle>(&CharacterPalette::TogglePalette))
        .Operation("ToggleCharacters", &CharacterPalette::ToggleCharacters);
    // Adds nothing of its own; the fields and both operations belong to CharacterPalette, its
    // Base.
    registry.Register<TutorialCharacterPalette>("TutorialCharacterPalette").Base<CharacterPalette>();
    // Stands alone with no Base, so it shares no fields with the palette that has a content field.
    registry.Register<BatchPaletteContent>("BatchPaletteContent")
        .Field("paletteGroundBg", &BatchPaletteContent::paletteGroundBg)
        .Field("scaleFactor", &BatchPaletteContent::scaleFactor)
        .Field("gap", &BatchPaletteContent::gap)
        .Field("restLine", &BatchPaletteContent::restLine)
        .Field("zOrder", &BatchPaletteContent::zOrder)
        .Field("leftScroll", &BatchPaletteContent::leftScroll)
        .Field("rightScroll", &BatchPaletteContent::rightScroll);
    // Known by name alone: no Base, fields or operations are given.
    registry.Register<Batch>("Batch");
    // Builds on PaletteObject, so characterType comes with it and only its two looks are added.
    registry.Register<PalettePlaceHolder>("PalettePlaceHolder")
        .Base<PaletteObject>()
        .Field("silhouette", &PalettePlaceHolder::silhouette)
        .Field("poof", &PalettePlaceHolder::poof);
    registry.Register<Mannequin>("Mannequin");
    // Runs after the last registration above and takes no registry argument.
    GameSystemHandler::Provide();
}

} // namespace wobo
