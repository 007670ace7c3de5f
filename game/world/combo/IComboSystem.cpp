#include "game/world/combo/IComboSystem.h"

#include "engine/base/Log.h"
#include "engine/data/JsonHelpers.h"
#include "engine/object/GameObject.h"
#include "game/core/assets/AssetLoader.h"
#include "game/world/room/InteractiveSystem.h"
#include "game/world/combo/TrashSystem.h"
#include "game/world/objects/IOStack.h"
#include "game/world/objects/IObject.h"

namespace wobo {

InteractiveSystem* IComboSystem::ISystem() const {
    return iSystem.Get();
}

void IComboSystem::Init(InteractiveSystem* room) {
    iSystem = room;
    if (room)
        room->AddPart(*this);
}

std::string IComboSystem::TemplateGuidOf(const engine::AssetRef& slot) {
    if (slot.empty())
        return {};
    if (IEntity* entity = AssetLoader::LoadAssetByGUID<IEntity>(slot.guid); entity && !entity->PrefabGuid().empty())
        return entity->PrefabGuid();
    return slot.guid;
}

bool IComboSystem::HandleCombination(IObject* interactee, IEntity* interactor) {
    if (!interactee || !interactor || interactee == interactor)
        return false;
    const std::string& dropped = interactee->PrefabGuid();
    const std::string& under = interactor->PrefabGuid();
    // Things built into the scene have no template: they are no ingredient of anything.
    if (dropped.empty() || under.empty())
        return false;
    const IComboSetup* recipe = nullptr;
    for (const IComboSetup& setup : combinations) {
        const std::string a = TemplateGuidOf(setup.interactee);
        const std::string b = TemplateGuidOf(setup.interactor);
        if (a.empty() || b.empty())
            continue;
        if ((b == dropped && a == under) || (b == under && a == dropped)) {
            recipe = &setup;
            break;
        }
    }
    if (!recipe)
        return false;
    InteractiveSystem* room = iSystem.Get();
    if (!room)
        room = interactor->ISystem();
    auto* ingredient = dynamic_cast<IObject*>(interactor);
    if (!room || !ingredient) {
        engine::Log::Warning("IComboSystem: " + interactee->gameObject()->name() + " and " + interactor->ToString() +
                             " make a dish, but only two objects in a room can be combined");
        return false;
    }
    const engine::Vector3 at = ingredient->Position();
    const engine::Vector3 local = ingredient->LocalPosition();
    engine::Ref<IEntity> holder(interactor->Parent());
    IObject* dish =
        IObject::GenerateIObject(room, engine::Json{{"guid", recipe->preparedObj.guid}, {"pos", engine::ToJson(at)}});
    if (!dish) {
        engine::Log::Warning("IComboSystem: the dish of " + interactee->gameObject()->name() + " and " +
                             interactor->gameObject()->name() + " has no template (" + recipe->preparedObj.guid +
                             "); both stay");
        return false;
    }
    TrashSystem* trash = room->Part<TrashSystem>();
    engine::Ref<IObject> second(ingredient);
    TrashSystem::DumpInto(trash, interactee);
    if (IObject* still = second.Get())
        TrashSystem::DumpInto(trash, still);
    // The dish takes the second ingredient's holder, and the holder keeps it as it would a restored child,
    // so it is saved where it stands and not lost or written twice.
    IEntity* keeper = holder.Get();
    // A stack keeps only stacks; another dish stays on the room where it was made.
    if (dynamic_cast<IOStack*>(keeper) && !dynamic_cast<IOStack*>(dish))
        keeper = nullptr;
    if (keeper) {
        const engine::Json node{{"localPos", engine::ToJson(local)}};
        // A holder with no restore of its own (a hand) takes it as it takes what a finger brings; parented
        // without being held, the dish would be saved by nobody. One that refuses leaves it on the room.
        if (!keeper->HandleEntityOnSceneLoad(dish, &node))
            keeper->OnHandleInteractee(dish);
    }
    engine::Log::Info(dish->gameObject()->name() + " prepared");
    return true;
}

} // namespace wobo
