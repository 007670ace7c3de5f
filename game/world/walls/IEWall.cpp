/*
 * Hangs wall-mounted objects where they are let go and sends others down: a search asks what lies
 * below to take the object, and if nothing does, it drops to a line. SearchBelow gives two
 * results, whether the object was taken and, through its last argument, a changed line and depth.
 * The derived walls alter the hanging, the id or the fall, and a table also saves and restores the
 * table tops under it.
 */
#include "game/world/walls/IEWall.h"

#include "engine/base/Log.h"
#include "engine/data/JsonHelpers.h"
#include "engine/object/GameObject.h"
#include "engine/object/Layers.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/world/room/InteractiveSystem.h"
#include "game/world/containers/IOWrapper.h"
#include "game/world/objects/EntitiesBelow.h"
#include "game/world/objects/IOStack.h"
#include "game/world/objects/IObject.h"
#include "game/world/surfaces/IEGroundSurface.h"
#include "game/world/surfaces/IETableTop.h"

#include <cmath>

namespace wobo {

// The copy constructor carries over only the sizes, so a copied wall needs Init as well to get its
// fall function and the layer mask for the search.
void IEWall::Init() {
    id = ID::WALL;
    lerpFunction = LerpFunction::GetGroundHitFunction();
    filter2D.SetLayerMask(engine::Layers::GetMask({"Layer_Interactable"}));
    filter2D.useTriggers = true;
    if (engine::BoxCollider2D* box = MainCollider()) {
        box->size = {width, height};
        box->offset = {0.0f, 0.0f};
    }
}

float IEWall::WallZ() const {
    return transform()->position().z;
}

bool IEWall::OnHandleInteractee(IObject* o) {
    if (!o || o->Bottom() < Bottom())
        return false;
    if (o->isWallMount) {
        // Straight to the transform: the place it was let go at is the place it hangs.
        engine::Vector3 at = o->Position();
        // Between the wall and what is dropped before it: wall z 100 and depth 50 put a hung
        // object at 87.5 and a dropped one at 50.
        at.z = WallZ() - 0.25f * depth;
        o->transform()->SetPosition(at);
        o->ModifiedPlacedPosition = at;
        return true;
    }
    // Balls fly freely off walls once the toys have them; until then a ball falls as anything else.
    return HandleGroundBelow(o);
}

bool IEWall::SearchBelow(IObject* o, bool firstOnly, DropLine& drop) {
    InteractiveSystem* system = ISystem();
    if (!system)
        return false;
    const engine::Vector3 from = o->Position();
    const bool movingGroup = dynamic_cast<IOWrapper*>(o) != nullptr;
    for (const EntityBelow& below : EntitiesBelow(*system, {from.x, from.y}, filter2D.layerMask, kMaxHits, o)) {
        IEntity* entity = below.entity;
        const engine::RaycastHit2D& hit = below.hit;
        // Ground is passed over whatever the release filter says, so above a bare floor the object
        // falls to the drop line.
        if (entity->id != ID::GROUND && o->onReleaseFilter.IsMatch(entity->id)) {
            if (auto* surface = dynamic_cast<IEGroundSurface*>(entity);
                surface && surface->OnHandleInteracteeFromTop(o, {hit.point.x, hit.point.y, WallZ()})) {
                engine::Log::Info(o->gameObject()->name() + " handled by " + surface->gameObject()->name());
                return true;
            }
        }
        if (!movingGroup) {
            // A group that stands across the wall's bottom line lends its own line to an object
            // low enough. With the wall's bottom at 0 and a group from -1 to 2, an object less
            // than 2.2 high lands at -1, just in front of the group. A moving group skips this.
            if (auto* group = dynamic_cast<IOWrapper*>(entity);
                group && group->Bottom() < Bottom() && group->Top() > Bottom() &&
                o->Height() < std::fabs(group->Top() - Bottom() + 0.2f)) {
                drop.line = group->Bottom();
                drop.z = group->transform()->position().z - 0.05f;
                // Nothing has taken the object, but the search ends here so that the caller drops
                // it to the group's line.
                return false;
            }
        }
        if (o->id == ID::BODY_WEAR && entity->id == ID::BODY_WEAR) {
            auto* cloth = dynamic_cast<IOStack*>(entity);
            // Clothes that refuse the cloth leave it to fall on as anything else would; answering for
            // them would leave it hanging where it was lifted.
            if (cloth && !cloth->IsStacked && cloth->OnHandleInteractee(o))
                return true;
        }
        // Stops after the first entity even if that one refused the object.
        if (firstOnly)
            break;
    }
    return false;
}

bool IEWall::HandleGroundBelow(IObject* o) {
    if (!o)
        return false;
    DropLine drop{Bottom(), WallZ() - depth};
    // Whatever takes part in the search may destroy the object. The reference shows this, and an
    // object that is gone counts as handled and is not touched again.
    engine::Ref<IObject> alive(o);
    if (SearchBelow(o, false, drop) || !alive)
        return true;
    // A floor-mounted object gets only the line and not the depth found with it.
    if (o->isFloorMount)
        o->DropTopToInteractorBottom(drop.line);
    else
        o->DropTo(drop.line, drop.z);
    return true;
}

// Asks just the first thing below and otherwise drops to bt at the wall's own depth. A line lent
// by a group is not used here.
bool IEWall::HandleGroundBelow2(IObject* o, float bt) {
    if (!o)
        return false;
    DropLine drop{Bottom(), WallZ() - depth};
    engine::Ref<IObject> alive(o);
    if (SearchBelow(o, true, drop) || !alive)
        return true;
    engine::Log::Info("BT=" + std::to_string(bt));
    o->DropTo(bt, WallZ() - depth);
    return true;
}

bool IEWallOnly::OnHandleInteractee(IObject* o) {
    // Strictly above, so an object already on the bottom line goes on to the base class and hangs
    // there instead of being dropped again.
    if (o && o->isWallMount && o->Bottom() > Bottom()) {
        o->DropTo(Bottom(), WallZ() - depth);
        return true;
    }
    return IEWall::OnHandleInteractee(o);
}

void IEObstructWall::Init() {
    IEWall::Init();
    // Set after the base Init, which would otherwise overwrite it with the plain wall's id.
    id = ID::OBSTRUCTWALL;
}

bool IETable::OnHandleInteractee(IObject* o) {
    if (!o)
        return false;
    if (auto* group = dynamic_cast<IOWrapper*>(o); group && !group->handleByTable)
        return false;
    const float y = transform()->position().y;
    // With y 0, tableHalf 2 and Bottom() -2, bottoms between -2 and 1.5 are taken, both ends
    // excluded. Anything nearer the top edge is refused.
    if (!(o->Bottom() < y + tableHalf - 0.5f && o->Bottom() > Bottom()))
        return false;
    engine::Vector3 target = o->PositionAfterSettingBottom(Bottom());
    target.z = WallZ() - depth;
    // Moves straight to the bottom line without searching below. The function used comes from
    // IEWall::Init, so that must have run.
    o->MoveTo(target, lerpFunction, false);
    return true;
}

namespace {
// Used for both saving and restoring. Saved entries carry over by index, so they reach the same
// tops only while the same ones are active and come in the same order.
std::vector<IETableTop*> TopsBelow(engine::GameObject* table) {
    std::vector<IETableTop*> tops;
    for (IETableTop* top : table->GetComponentsInChildren<IETableTop>(false))
        if (top->isActiveAndEnabled())
            tops.push_back(top);
    return tops;
}
} // namespace

engine::Json IETable::ToJSON(engine::Json /*node*/) {
    engine::Json out = engine::Json::object();
    out["name"] = gameObject()->name();
    engine::Json children = engine::Json::array();
    for (IETableTop* top : TopsBelow(gameObject()))
        children.push_back(top->ToJSON(nullptr));
    out["children"] = std::move(children);
    return out;
}

void IETable::FromJSON(const engine::Json* node) {
    // Without a "children" member the tops are left as they are.
    const engine::Json* children = node ? engine::FindMember(*node, "children") : nullptr;
    if (!children)
        return;
    if (!children->is_array()) {
        engine::Log::Warning("IETable: \"children\" of " + gameObject()->name() + " is not a list; none restored");
        IObject::NestedRestore::NoteCut();
        return;
    }
    const std::vector<IETableTop*> tops = TopsBelow(gameObject());
    // Stops at the shorter of the two lists: three saved entries and two tops restore the first
    // two.
    for (size_t i = 0; i < children->size() && i < tops.size(); ++i) {
        // The room is passed on first, so that the top already has it while it restores its own
        // children.
        tops[i]->SetISystem(ISystem());
        IObject::NoteHeldLeftOut(*tops[i], (*children)[i]);
        tops[i]->FromJSON(&(*children)[i]);
    }
}

} // namespace wobo
