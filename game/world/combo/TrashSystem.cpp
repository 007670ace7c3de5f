/*
 * Takes objects out of play by moving them under the trash, switching them off and listing them,
 * unless an object's own OnDump deals with it.
 */
#include "game/world/combo/TrashSystem.h"

#include "engine/object/GameObject.h"
#include "game/world/objects/IObject.h"
#include "game/world/room/InteractiveSystem.h"

namespace wobo {

void TrashSystem::Init() {
    list.clear();
    if (InteractiveSystem* room = ISystem())
        room->AddPart(*this);
}

void TrashSystem::Dump(IObject* object) {
    if (!object)
        return;
    // This reference is tested after OnDump and again after SetParent, because the raw pointer
    // must not be used once either call has destroyed the object.
    engine::Ref<IObject> kept(object);
    if (object->OnDump())
        return;
    if (!kept)
        return;
    object->SetParent(this, nullptr);
    if (!kept)
        return;
    object->gameObject()->SetActive(false);
    list.push_back(kept);
}

void TrashSystem::DumpInto(TrashSystem* trash, IObject* object) {
    if (!object)
        return;
    if (trash) {
        trash->Dump(object);
        return;
    }
    if (IEntity* holder = object->Parent())
        holder->OnChildRemoved(object);
    object->gameObject()->SetActive(false);
}

} // namespace wobo
