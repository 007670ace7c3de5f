/*
 * Works out which GUID an entity can be saved under as a seat, and finds the entity again by
 * comparing that text for each candidate under a character. The other two functions prepare a
 * restored state: one gives the animator its offset and reads the state's name, the other reshapes
 * the main box. The search returns a plain pointer, so a caller that waits afterwards has to keep
 * it in a reference, as RestoreToSeat does.
 */
#include "game/characters/states/SeatRestore.h"

#include "engine/anim/Animator.h"
#include "engine/base/Random.h"
#include "engine/data/JsonHelpers.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "game/characters/behaviour/CharacterHead.h"
#include "game/characters/behaviour/PaletteObject.h"
#include "game/core/util/Collider2DExtension.h"
#include "game/world/containers/IOWrapper.h"
#include "game/world/objects/IEBed.h"
#include "game/world/objects/IOChair.h"
#include "game/world/surfaces/IEGroundSurface.h"
#include "game/world/surfaces/IETableTop.h"

namespace wobo {

std::optional<std::string> RestoredStateName(PaletteObject& character, const engine::Json* node) {
    // Drawn before the node is checked, so a character without a usable node gets a new offset
    // too.
    if (engine::Animator* animator = character.Animator())
        animator->SetFloat(PaletteObject::Offset, engine::Random::Shared().Range(0.0f, 1.0f));
    if (!node || !node->is_object())
        return std::nullopt;
    return engine::GetString(*node, "name", "");
}

std::string SeatGuid(IEntity* candidate, SeatKinds kinds) {
    if (!candidate || candidate->GetComponent<IOWrapper>())
        return "";
    if (dynamic_cast<IOChair*>(candidate) || dynamic_cast<IEBed*>(candidate))
        return candidate->GetPrefabGuidForStaticObject();
    if (kinds.floors && dynamic_cast<IEGroundSurface*>(candidate) && !dynamic_cast<IETableTop*>(candidate))
        return candidate->GetPrefabGuidForStaticObject();
    if (kinds.heads && dynamic_cast<CharacterHead*>(candidate))
        return candidate->GetPrefabGuidForStaticObject();
    return "";
}

void TakeStateShape(PaletteObject* character, engine::Collider2D* shape) {
    if (!character || !shape)
        return;
    if (engine::BoxCollider2D* main = character->MainCollider())
        Collider2DExtension::CopyFrom(*main, *shape);
}

IEntity* FindSavedSeat(IObject& character, const std::string& guid, SeatKinds kinds) {
    // When two candidates answer to the same GUID, the order of GetCastedInteractors decides.
    for (IEntity* candidate : character.GetCastedInteractors())
        if (SeatGuid(candidate, kinds) == guid)
            return candidate;
    return nullptr;
}

} // namespace wobo
