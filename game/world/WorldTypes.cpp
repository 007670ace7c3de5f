/*
 * Describes the world's classes to the engine's type registry: a string name for each class, its
 * base where one is declared, and the members that can be reached by name. The work is one
 * straight run of chained calls with no branches, and it creates no world objects. Every base is
 * registered above the types that name it, with IEntity and IObject at the top of most chains. A
 * field is listed once, on the type that introduces it to the registry, and derived entries add
 * only their own.
 */
#include "game/world/WorldTypes.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/object/TypeRegistry.h"
#include "engine/render/ParticleFieldTraits.h"
#include "engine/render/ParticleSystem.h"
#include "game/world/combo/IComboSystem.h"
#include "game/world/combo/TrashSystem.h"
#include "game/world/containers/ChildrenSerializer.h"
#include "game/world/containers/IOBasket.h"
#include "game/world/containers/IOCeilingMountWrapper.h"
#include "game/world/containers/IOContainer.h"
#include "game/world/containers/IOWrapper.h"
#include "game/world/hover/AnimationHoverAction.h"
#include "game/world/hover/HairColorChangeHoverAction.h"
#include "game/world/hover/HoverAction.h"
#include "game/world/hover/HoverDataScriptable.h"
#include "game/world/hover/IOHover.h"
#include "game/world/hover/RotateHoverAction.h"
#include "game/world/hover/SoundHoverAction.h"
#include "game/world/hover/SpriteChangeHoverAction.h"
#include "game/world/hover/VfxHoverAction.h"
#include "game/world/liquids/IELiquidDispenser.h"
#include "game/world/liquids/IOLiquidCarrier.h"
#include "game/world/liquids/IOLiquidFiller.h"
#include "game/world/merger/MergeIDNames.h"
#include "game/world/merger/MergerSystem.h"
#include "game/world/objects/IEBed.h"
#include "game/world/objects/IEntity.h"
#include "game/world/objects/IOAnimatedChair.h"
#include "game/world/objects/IOChair.h"
#include "game/world/objects/IOEatable.h"
#include "game/world/objects/IOSimple.h"
#include "game/world/objects/IOSimpleAdvanced.h"
#include "game/world/objects/IOSimpleTap.h"
#include "game/world/objects/IOStack.h"
#include "game/world/objects/IObject.h"
#include "game/world/objects/NotifyOnTap.h"
#include "game/world/objects/RestPoint.h"
#include "game/world/objects/SleepPoint.h"
#include "game/world/smallobjects/DebugBehaviour.h"
#include "game/world/smallobjects/IOBalloon.h"
#include "game/world/smallobjects/IOButterfly.h"
#include "game/world/smallobjects/IODustbin.h"
#include "game/world/smallobjects/IODustbinTop.h"
#include "game/world/smallobjects/IOPhoto.h"
#include "game/world/surfaces/IECounterStandingSurface.h"
#include "game/world/surfaces/IEGround.h"
#include "game/world/surfaces/IEGroundSurface.h"
#include "game/world/surfaces/IEMainGround.h"
#include "game/world/surfaces/IEShelf.h"
#include "game/world/surfaces/IETableTop.h"
#include "game/world/walls/IEObstructArea.h"
#include "game/world/walls/IEWall.h"
#include "game/world/walls/IEWallPartition.h"
#include "game/world/walls/IOObstructTouchWall.h"
#include "game/world/walls/SideWall.h"

namespace wobo {

// Registration happens when this function is called, not during static initialization. The
// compiler checks each member pointer but not the string beside it, so renaming a member leaves
// its registered name as it was, and a mistyped string still compiles.
void RegisterWorldTypes() {
    engine::TypeRegistry& registry = engine::TypeRegistry::Instance();
    // The root of most chains below. It declares no base, and its three fields are not repeated by
    // the types that lead back to it.
    registry.Register<IEntity>("IEntity")
        .Field("prefabGuid", &IEntity::prefabGuid)
        .Field("path", &IEntity::path)
        .Field("customizedGuid", &IEntity::customizedGuid);
    // The second level, for types that add to these six fields. Types such as walls and grounds
    // are based on IEntity directly and so have no category or dropSound entry.
    registry.Register<IObject>("IObject")
        .Base<IEntity>()
        .Field("category", &IObject::category)
        .Field("isStatic", &IObject::isStatic)
        .Field("dropSound", &IObject::dropSound)
        .Field("isWallMount", &IObject::isWallMount)
        .Field("isFloorMount", &IObject::isFloorMount)
        .Field("elevationOffset", &IObject::elevationOffset);
    // Stands alone, without a base: only its combinations are registered, and none of the IEntity
    // fields belong to it.
    registry.Register<IComboSystem>("IComboSystem").Field("combinations", &IComboSystem::combinations);
    // Unlike the combo system above and the merger system below, this one is declared as an
    // IEntity. It adds no fields of its own.
    registry.Register<TrashSystem>("TrashSystem").Base<IEntity>();
    registry.Register<MergerSystem>("MergerSystem");
    // The key here is "handleByTable", while IOSimpleAdvanced uses "isHandleByTable". They are
    // separate fields on separate branches, so one name can't stand in for the other.
    registry.Register<IOWrapper>("IOWrapper")
        .Base<IObject>()
        .Field("handleByTable", &IOWrapper::handleByTable)
        .Field("staticInCreator", &IOWrapper::staticInCreator);
    // Adds only a name: its fields come from IOWrapper, and above that from IObject and IEntity.
    registry.Register<IOCeilingMountWrapper>("IOCeilingMountWrapper").Base<IOWrapper>();
    // A container's kind is its template's own.
    registry.Register<IOContainer>("IOContainer")
        .Base<IObject>()
        .Field("id", &IEntity::id)
        .Field("slot", &IOContainer::slot)
        .Field("matchPercentage", &IOContainer::matchPercentage)
        .Field("boundaryOffset", &IOContainer::boundaryOffset);
    // Reaches "id" through IOContainer. That member belongs to IEntity, but the IEntity entry
    // doesn't list it, so types outside the container branch have no such field registered.
    registry.Register<IOBasket>("IOBasket").Base<IOContainer>().Field("obstructCollider", &IOBasket::obstructCollider);
    registry.Register<ChildrenSerializer>("ChildrenSerializer").Base<IEntity>();
    // Holds the three dimensions for the wall types that follow. IEGround and IOObstructTouchWall
    // register fields of the same names themselves, since neither is based on IEWall.
    registry.Register<IEWall>("IEWall")
        .Base<IEntity>()
        .Field("width", &IEWall::width)
        .Field("height", &IEWall::height)
        .Field("depth", &IEWall::depth);
    // This type and the next add no fields; a separate name is what distinguishes them from a
    // plain IEWall in the registry.
    registry.Register<IEWallOnly>("IEWallOnly").Base<IEWall>();
    registry.Register<IEObstructWall>("IEObstructWall").Base<IEWall>();
    registry.Register<IETable>("IETable").Base<IEWall>().Field("tableHalf", &IETable::tableHalf);
    // Based on IEntity, not on IEWall, so it has no width, height or depth entry. Its place is
    // given by a direction and two points instead.
    registry.Register<IEWallPartition>("IEWallPartition")
        .Base<IEntity>()
        .Field("wallDirection", &IEWallPartition::wallDirection)
        .Field("point1", &IEWallPartition::point1)
        .Field("point2", &IEWallPartition::point2)
        .Field("leftPartition", &IEWallPartition::leftPartition)
        .Field("rightPartition", &IEWallPartition::rightPartition);
    // Repeats the direction and the two points of IEWallPartition because the two types share only
    // IEntity, which does not have them. A change to these names has to be made in both entries.
    registry.Register<SideWall>("SideWall")
        .Base<IEntity>()
        .Field("wallDirection", &SideWall::wallDirection)
        .Field("point1", &SideWall::point1)
        .Field("point2", &SideWall::point2)
        .Field("isExtremeLeftWall", &SideWall::isExtremeLeftWall)
        .Field("isExtremeRightWall", &SideWall::isExtremeRightWall);
    // One field for each of the four sides, so each side can be set independently of the others.
    registry.Register<IEObstructArea>("IEObstructArea")
        .Base<IEntity>()
        .Field("handleLeft", &IEObstructArea::handleLeft)
        .Field("handleRight", &IEObstructArea::handleRight)
        .Field("handleTop", &IEObstructArea::handleTop)
        .Field("handleBottom", &IEObstructArea::handleBottom);
    // An obstacle on the IObject branch: it has the dimensions of a wall but also IObject's
    // fields, such as isStatic, which the IEWall types lack.
    registry.Register<IOObstructTouchWall>("IOObstructTouchWall")
        .Base<IObject>()
        .Field("width", &IOObstructTouchWall::width)
        .Field("height", &IOObstructTouchWall::height)
        .Field("depth", &IOObstructTouchWall::depth);

    // The base for most of the objects that follow. With its own three fields, IObject's six and
    // IEntity's three, a type based on it starts from twelve registered fields.
    registry.Register<IOSimple>("IOSimple")
        .Base<IObject>()
        .Field("outOfScenePos", &IOSimple::outOfScenePos)
        .Field("mergerID", &IOSimple::mergerID)
        .Field("spriteRenderer", &IOSimple::spriteRenderer);
    registry.Register<IOSimpleAdvanced>("IOSimpleAdvanced")
        .Base<IOSimple>()
        .Field("iEntityChildren", &IOSimpleAdvanced::iEntityChildren)
        .Field("isHandleByTable", &IOSimpleAdvanced::isHandleByTable);
    // Both totalStates and currentState are registered, so the position within the states is
    // reachable by name as well as their number. The sound source and the animator are listed here
    // too, not on IOSimple.
    registry.Register<IOSimpleTap>("IOSimpleTap")
        .Base<IOSimple>()
        .Field("states", &IOSimpleTap::states)
        .Field("tapSounds", &IOSimpleTap::tapSounds)
        .Field("particleEffect", &IOSimpleTap::particleEffect)
        .Field("playEffectAtTapPos", &IOSimpleTap::playEffectAtTapPos)
        .Field("playEffectOnEveryTap", &IOSimpleTap::playEffectOnEveryTap)
        .Field("totalStates", &IOSimpleTap::totalStates)
        .Field("currentState", &IOSimpleTap::currentState)
        .Field("audioS", &IOSimpleTap::audioS)
        .Field("simulateTapOnStart", &IOSimpleTap::simulateTapOnStart)
        .Field("tapTriggers", &IOSimpleTap::tapTriggers)
        .Field("animator", &IOSimpleTap::animator);
    // Placed before IOEatable, which builds on it further down.
    registry.Register<IOStack>("IOStack")
        .Base<IOSimple>()
        .Field("stackLine", &IOStack::stackLine)
        .Field("stackCategory", &IOStack::stackCategory);
    // Based on IObject directly, so it has no mergerID or spriteRenderer entry. The registered
    // name keeps the member's underscore and capitals.
    registry.Register<NotifyOnTap>("NotifyOnTap")
        .Base<IObject>()
        .Field("Callback_Function", &NotifyOnTap::Callback_Function);

    // The common part of all standing surfaces here: a local position in y and z and the character
    // switch. It has no dimensions; those begin with IEGround.
    registry.Register<IEGroundSurface>("IEGroundSurface")
        .Base<IEntity>()
        .Field("localY", &IEGroundSurface::localY)
        .Field("localZ", &IEGroundSurface::localZ)
        .Field("handleCharacter", &IEGroundSurface::handleCharacter);
    registry.Register<IEGround>("IEGround")
        .Base<IEGroundSurface>()
        .Field("width", &IEGround::width)
        .Field("height", &IEGround::height)
        .Field("depth", &IEGround::depth);
    // Adds no fields. Its own name keeps it distinct from the other types based on IEGround.
    registry.Register<IEMainGround>("IEMainGround").Base<IEGround>();
    // Fourteen fields in all: five here, three from IEGround, three from IEGroundSurface and three
    // from IEntity. Its boundaryOffset and obstructCollider are its own, although IOContainer and
    // IOBasket register fields with the same names.
    registry.Register<IEShelf>("IEShelf")
        .Base<IEGround>()
        .Field("baseLine", &IEShelf::baseLine)
        .Field("keepInsideColliderArea", &IEShelf::keepInsideColliderArea)
        .Field("handleWrapper", &IEShelf::handleWrapper)
        .Field("obstructCollider", &IEShelf::obstructCollider)
        .Field("boundaryOffset", &IEShelf::boundaryOffset);
    registry.Register<IETableTop>("IETableTop").Base<IEGround>();
    // Skips IEGround and builds on IEGroundSurface, so it has xPos and a scale factor but no
    // width, height or depth.
    registry.Register<IECounterStandingSurface>("IECounterStandingSurface")
        .Base<IEGroundSurface>()
        .Field("xPos", &IECounterStandingSurface::xPos)
        .Field("scaleFactor", &IECounterStandingSurface::scaleFactor)
        .Field("handleSingleCharacterOnly", &IECounterStandingSurface::handleSingleCharacterOnly);
    // Has no declared base, so the IEntity fields do not apply. The type's name and its first
    // field differ only in the capital letter; IOChair and IELiquidDispenser also have a field
    // called "restPoint".
    registry.Register<RestPoint>("RestPoint")
        .Field("restPoint", &RestPoint::restPoint)
        .Field("rotationInDegrees", &RestPoint::rotationInDegrees)
        .Field("flipEntity", &RestPoint::flipEntity)
        .Field("isRightFacing", &RestPoint::isRightFacing);
    // The longest chain in the list: IOStack, IOSimple, IObject, IEntity. Counted from the bottom
    // that makes 3 + 6 + 3 + 2 fields, and the four here bring it to 18.
    registry.Register<IOEatable>("IOEatable")
        .Base<IOStack>()
        .Field("eatableState", &IOEatable::eatableState)
        .Field("eatableColor", &IOEatable::eatableColor)
        .Field("eatableRenderer", &IOEatable::eatableRenderer)
        .Field("cuttingSprite", &IOEatable::cuttingSprite);
    registry.Register<IOLiquidFiller>("IOLiquidFiller")
        .Base<IOSimple>()
        .Field("fillSpeed", &IOLiquidFiller::fillSpeed)
        .Field("fillLevel", &IOLiquidFiller::fillLevel)
        .Field("fillColor", &IOLiquidFiller::fillColor)
        .Field("liquid", &IOLiquidFiller::liquid);
    // Shares every registered field with IOLiquidFiller and differs only in name.
    registry.Register<IOGlass>("IOGlass").Base<IOLiquidFiller>();
    // Based on IOSimple rather than on IOLiquidFiller: the fill level and colour are fields of the
    // filler type, and this entry registers only its filler member.
    registry.Register<IOLiquidCarrier>("IOLiquidCarrier").Base<IOSimple>().Field("filler", &IOLiquidCarrier::filler);
    registry.Register<IELiquidDispenser>("IELiquidDispenser")
        .Base<IEntity>()
        .Field("restPoint", &IELiquidDispenser::restPoint)
        .Field("liquidColor", &IELiquidDispenser::liquidColor)
        .Field("juiceFillAnimator", &IELiquidDispenser::juiceFillAnimator);
    // The base of IOAnimatedChair below, which takes over these seven fields and adds its
    // transform, animation and sound.
    registry.Register<IOChair>("IOChair")
        .Base<IObject>()
        .Field("characterOnly", &IOChair::characterOnly)
        .Field("restPoint", &IOChair::restPoint)
        .Field("chairBaseLine", &IOChair::chairBaseLine)
        .Field("obstructHandle", &IOChair::obstructHandle)
        .Field("scaleFactor", &IOChair::scaleFactor)
        .Field("playEffectOnObjectPlaced", &IOChair::playEffectOnObjectPlaced)
        .Field("effect", &IOChair::effect);
    registry.Register<IOAnimatedChair>("IOAnimatedChair")
        .Base<IOChair>()
        .Field("parentTransform", &IOAnimatedChair::parentTransform)
        .Field("anim", &IOAnimatedChair::anim)
        .Field("audioS", &IOAnimatedChair::audioS);
    // An IEntity rather than an IObject, so fields such as isStatic are not registered for it.
    // "ObstructHandle" and "CharSleepSound" begin with a capital, unlike the "obstructHandle" of
    // IOChair; the strings must be used exactly as written.
    registry.Register<IEBed>("IEBed")
        .Base<IEntity>()
        .Field("rightOriented", &IEBed::rightOriented)
        .Field("isVertical", &IEBed::isVertical)
        .Field("verticalScale", &IEBed::verticalScale)
        .Field("sleepPoint", &IEBed::sleepPoint)
        .Field("baseLine", &IEBed::baseLine)
        .Field("ObstructHandle", &IEBed::ObstructHandle)
        .Field("playAnimOnHandle", &IEBed::playAnimOnHandle)
        .Field("anim", &IEBed::anim)
        .Field("isBabyOnly", &IEBed::isBabyOnly)
        .Field("CharSleepSound", &IEBed::CharSleepSound);
    registry.Register<SleepPoint>("SleepPoint").Field("sleepPoint", &SleepPoint::sleepPoint);

    registry.Register<IOHover>("IOHover").Base<IOSimple>().Field("entityID", &IOHover::entityID);
    // The root of the hover actions. It has no base and no fields, and the actions below refer to
    // it and not to one another, so each lists everything it needs.
    registry.Register<HoverAction>("HoverAction");
    // The one entry that registers an operation: AnimationCallback is a method reachable by name,
    // not a value.
    registry.Register<AnimationHoverAction>("AnimationHoverAction")
        .Base<HoverAction>()
        .Field("animator", &AnimationHoverAction::animator)
        .Operation("AnimationCallback", &AnimationHoverAction::AnimationCallback);
    // Not based on AnimationHoverAction despite the similar name, so it registers its own animator
    // and has no AnimationCallback operation.
    registry.Register<AnimationVfxHoverAction>("AnimationVfxHoverAction")
        .Base<HoverAction>()
        .Field("animator", &AnimationVfxHoverAction::animator)
        .Field("particleSpawnPos", &AnimationVfxHoverAction::particleSpawnPos);
    registry.Register<OnSelectVfxAction>("OnSelectVfxAction")
        .Base<HoverAction>()
        .Field("vfxEffect", &OnSelectVfxAction::vfxEffect)
        .Field("playOnCharacterHand", &OnSelectVfxAction::playOnCharacterHand);
    registry.Register<RotateHoverAction>("RotateHoverAction")
        .Base<HoverAction>()
        .Field("fromRotate", &RotateHoverAction::fromRotate)
        .Field("toRotate", &RotateHoverAction::toRotate);
    // Has only a target rotation; "fromRotate" belongs to RotateHoverAction, which is not its
    // base.
    registry.Register<RotateOnSelectHoverAction>("RotateOnSelectHoverAction")
        .Base<HoverAction>()
        .Field("toRotate", &RotateOnSelectHoverAction::toRotate)
        .Field("dripColor", &RotateOnSelectHoverAction::dripColor)
        .Field("vfx_effect", &RotateOnSelectHoverAction::vfx_effect);
    registry.Register<SoundHoverAction>("SoundHoverAction")
        .Base<HoverAction>()
        .Field("hoverSounds", &SoundHoverAction::hoverSounds)
        .Field("playAudioInLoop", &SoundHoverAction::playAudioInLoop)
        .Field("audioPlayer", &SoundHoverAction::audioPlayer);
    // Only the timing is registered here; no sprite field is reachable by name through this entry.
    registry.Register<SpriteChangeHoverAction>("SpriteChangeHoverAction")
        .Base<HoverAction>()
        .Field("timeToChangeSprite", &SpriteChangeHoverAction::timeToChangeSprite);
    // Registers "particleSpawnPos" for itself, as AnimationVfxHoverAction does; the two are
    // independent fields.
    registry.Register<VfxHoverAction>("VfxHoverAction")
        .Base<HoverAction>()
        .Field("particleSpawnPos", &VfxHoverAction::particleSpawnPos)
        .Field("changeColorOverLife", &VfxHoverAction::changeColorOverLife)
        .Field("colorGradient", &VfxHoverAction::colorGradient);
    registry.Register<HairColorChangeHoverAction>("HairColorChangeHoverAction")
        .Base<HoverAction>()
        .Field("endColor", &HairColorChangeHoverAction::endColor)
        .Field("changeSpeed", &HairColorChangeHoverAction::changeSpeed)
        .Field("hoverCollider", &HairColorChangeHoverAction::hoverCollider);

    registry.Register<IOPhoto>("IOPhoto")
        .Base<IOSimple>()
        .Field("photoUrl", &IOPhoto::photoUrl)
        .Field("photoRenderer", &IOPhoto::photoRenderer)
        .Field("sfxPhotoGui", &IOPhoto::sfxPhotoGui);
    // Registered before IOBalloon, which builds on it and so takes over zPosition as well as the
    // IOSimple fields.
    registry.Register<IOButterfly>("IOButterfly").Base<IOSimple>().Field("zPosition", &IOButterfly::zPosition);
    registry.Register<IOBalloon>("IOBalloon")
        .Base<IOButterfly>()
        .Field("popVfx", &IOBalloon::popVfx)
        .Field("popOnTap", &IOBalloon::popOnTap);
    registry.Register<IODustbin>("IODustbin")
        .Base<IOSimple>()
        .Field("baseLine", &IODustbin::baseLine)
        .Field("trashSound", &IODustbin::trashSound)
        .Field("vfxPoof", &IODustbin::vfxPoof);
    // The lid is a separate type based on IOSimple, not on IODustbin, so it has its own sound and
    // none of the bin's three fields.
    registry.Register<IODustbinTop>("IODustbinTop")
        .Base<IOSimple>()
        .Field("dustbinLidSound", &IODustbinTop::dustbinLidSound);
    // Known to the registry by name alone: no base and no fields.
    registry.Register<DebugBehaviour>("DebugBehaviour");
}

} // namespace wobo
