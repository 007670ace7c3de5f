/*
 * Ties the room's component classes to the engine's type registry: a class goes in under a string
 * name, followed by its fields and callable operations as pairs of string and member pointer. The
 * pairs are written by hand, so a member added to one of these classes does not appear in the
 * registry until it gets a line here.
 */
#include "game/world/room/RoomTypes.h"

#include "engine/object/TypeRegistry.h"
#include "engine/render/ParticleSystem.h"
#include "game/world/input/IInputSystem.h"
#include "game/world/objects/IObject.h"
#include "game/world/room/IOScrollingObject.h"
#include "game/world/room/InteractiveSystem.h"
#include "game/world/room/RoomStarter.h"
#include "game/world/surfaces/IEMainGround.h"

namespace wobo {

void RegisterRoomTypes() {
    engine::TypeRegistry& registry = engine::TypeRegistry::Instance();
    // The strings are names in their own right and need not match the members: sceneName_ goes in
    // as "SceneName", the others without their trailing underscore. Renaming a member leaves its
    // registered name alone, while editing a string changes the name the registry knows.
    registry.Register<InteractiveSystem>("InteractiveSystem")
        .Field("SceneName", &InteractiveSystem::sceneName_)
        .Field("sceneId", &InteractiveSystem::sceneId_)
        .Field("multilevelCameraTracks", &InteractiveSystem::multilevelCameraTracks_)
        .Field("ignoreCamControlAndPopinterEvents", &InteractiveSystem::ignoreCamControlAndPopinterEvents_)
        .Field("mainGround", &InteractiveSystem::mainGround_)
        .Field("scrollingListner", &InteractiveSystem::scrollingListner_)
        .Field("islandTabsManager", &InteractiveSystem::islandTabsManager_)
        .Field("bubbleSpawner", &InteractiveSystem::bubbleSpawner_)
        .Field("sceneItems", &InteractiveSystem::sceneItems_)
        .Field("skinnedBgs", &InteractiveSystem::skinnedBgs_)
        .Field("trash", &InteractiveSystem::trash_)
        .Operation("ToggleSystemHandler", &InteractiveSystem::ToggleSystemHandler)
        .Operation("StartPanning", &InteractiveSystem::StartPanning)
        .Operation("SortOnInitialize", &InteractiveSystem::SortOnInitialize);
    registry.Register<RoomStarter>("RoomStarter").Field("configData", &RoomStarter::configData);
    // Only what this class adds to IObject is listed; Base names the type it builds on.
    registry.Register<IOScrollingObject>("IOScrollingObject")
        .Base<IObject>()
        .Field("autoScrollThreshold", &IOScrollingObject::autoScrollThreshold)
        .Field("lockX", &IOScrollingObject::lockX)
        .Field("lockY", &IOScrollingObject::lockY)
        .Field("multiLevelScrolThreshold", &IOScrollingObject::multiLevelScrolThreshold)
        .Field("autoMultiLevelScrollingTime", &IOScrollingObject::autoMultiLevelScrollingTime)
        .Field("friction", &IOScrollingObject::friction);
    // Adds no fields, and names as its base the type registered just above.
    registry.Register<IONoScrollingObject>("IONoScrollingObject").Base<IOScrollingObject>();
}

} // namespace wobo
