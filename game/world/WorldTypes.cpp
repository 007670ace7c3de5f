#include "game/world/WorldTypes.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/object/TypeRegistry.h"
#include "engine/render/ParticleSystem.h"
#include "game/world/containers/IOWrapper.h"
#include "game/world/merger/MergerSystem.h"
#include "game/world/objects/IComboSystem.h"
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
#include "game/world/surfaces/IECounterStandingSurface.h"
#include "game/world/surfaces/IEGround.h"
#include "game/world/surfaces/IEGroundSurface.h"
#include "game/world/surfaces/IEMainGround.h"
#include "game/world/surfaces/IEShelf.h"
#include "game/world/surfaces/IETableTop.h"

namespace wobo {

void RegisterWorldTypes() {
    engine::TypeRegistry& registry = engine::TypeRegistry::Instance();
    registry.Register<IEntity>("IEntity")
        .Field("prefabGuid", &IEntity::prefabGuid)
        .Field("path", &IEntity::path)
        .Field("customizedGuid", &IEntity::customizedGuid);
    registry.Register<IObject>("IObject")
        .Base<IEntity>()
        .Field("category", &IObject::category)
        .Field("isStatic", &IObject::isStatic)
        .Field("dropSound", &IObject::dropSound)
        .Field("isWallMount", &IObject::isWallMount)
        .Field("isFloorMount", &IObject::isFloorMount)
        .Field("elevationOffset", &IObject::elevationOffset);
    registry.Register<IComboSystem>("IComboSystem");
    registry.Register<MergerSystem>("MergerSystem");
    registry.Register<IOWrapper>("IOWrapper").Base<IObject>().Field("handleByTable", &IOWrapper::handleByTable);

    registry.Register<IOSimple>("IOSimple")
        .Base<IObject>()
        .Field("outOfScenePos", &IOSimple::outOfScenePos)
        .Field("mergerID", &IOSimple::mergerID)
        .Field("spriteRenderer", &IOSimple::spriteRenderer);
    registry.Register<IOSimpleAdvanced>("IOSimpleAdvanced")
        .Base<IOSimple>()
        .Field("iEntityChildren", &IOSimpleAdvanced::iEntityChildren)
        .Field("isHandleByTable", &IOSimpleAdvanced::isHandleByTable);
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
    registry.Register<IOStack>("IOStack")
        .Base<IOSimple>()
        .Field("stackLine", &IOStack::stackLine)
        .Field("stackCategory", &IOStack::stackCategory);
    registry.Register<NotifyOnTap>("NotifyOnTap")
        .Base<IObject>()
        .Field("Callback_Function", &NotifyOnTap::Callback_Function);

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
    registry.Register<IEMainGround>("IEMainGround").Base<IEGround>();
    registry.Register<IEShelf>("IEShelf")
        .Base<IEGround>()
        .Field("baseLine", &IEShelf::baseLine)
        .Field("keepInsideColliderArea", &IEShelf::keepInsideColliderArea)
        .Field("handleWrapper", &IEShelf::handleWrapper)
        .Field("obstructCollider", &IEShelf::obstructCollider)
        .Field("boundaryOffset", &IEShelf::boundaryOffset);
    registry.Register<IETableTop>("IETableTop").Base<IEGround>();
    registry.Register<IECounterStandingSurface>("IECounterStandingSurface")
        .Base<IEGroundSurface>()
        .Field("xPos", &IECounterStandingSurface::xPos)
        .Field("scaleFactor", &IECounterStandingSurface::scaleFactor)
        .Field("handleSingleCharacterOnly", &IECounterStandingSurface::handleSingleCharacterOnly);
    registry.Register<RestPoint>("RestPoint")
        .Field("restPoint", &RestPoint::restPoint)
        .Field("rotationInDegrees", &RestPoint::rotationInDegrees)
        .Field("flipEntity", &RestPoint::flipEntity)
        .Field("isRightFacing", &RestPoint::isRightFacing);
    registry.Register<IOEatable>("IOEatable")
        .Base<IOStack>()
        .Field("eatableColor", &IOEatable::eatableColor)
        .Field("eatableRenderer", &IOEatable::eatableRenderer);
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
}

} // namespace wobo
