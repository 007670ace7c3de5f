/*
 * Runs a food's hover, stacking, cooking and cut look on top of IOStack. A food let go on another
 * passes a chain of refusals, climbs to the top of the pile, and only then do both take their cut
 * look and IOStack carries on. Cooking is a routine that raises eatableState step by step, each
 * step shown as a darker tint. Saving writes the state and the cut look only after they have been
 * applied, and loading applies them again through the same methods, so the private flags follow
 * the picture.
 */
#include "game/world/objects/IOEatable.h"

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Mathf.h"
#include "engine/data/JsonHelpers.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectWorld.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/world/roles/IEater.h"
#include "game/world/roles/IHoldingHand.h"
#include "game/core/assets/AssetLoader.h"
#include "game/world/room/InteractiveSystem.h"
#include "game/core/util/Collider2DExtension.h"
#include "game/world/merger/MergerScriptable.h"
#include "game/world/merger/MergerSystem.h"
#include "game/world/surfaces/IEShelf.h"

namespace wobo {

namespace {
constexpr float kPoofLifetime = 2.0f;
} // namespace

void IOEatable::Init() {
    IOStack::Init();
    // Assigned after the base Init, so this id is the one that stands.
    id = ID::EATABLE;
    onReleaseFilter.AddInteractors({ID::CHARACTER_MOUTH, ID::SIMPLE_PLATE, ID::UTENSILS, ID::EATABLE,
                                    ID::SIMPLE_PET_MOUTH, ID::SANTA, ID::ANIMALOBJECT});
}

// The renderer set for the food wins over the object's own. Both may be unset, so callers must
// check for null.
engine::SpriteRenderer* IOEatable::Renderer() {
    if (engine::SpriteRenderer* renderer = eatableRenderer.Get())
        return renderer;
    return spriteRenderer.Get();
}

// An eater takes the hover for itself: its mouth opens and IOStack's own hover handling is
// skipped.
bool IOEatable::OnHoverEnter(IEntity* interactor) {
    if (auto* mouth = dynamic_cast<IEater*>(interactor)) {
        mouth->OpenMouth(this);
        return true;
    }
    return IOStack::OnHoverEnter(interactor);
}

void IOEatable::OnHoverExit(IEntity* interactor) {
    if (auto* mouth = dynamic_cast<IEater*>(interactor))
        mouth->CloseMouth(this);
    IOStack::OnHoverExit(interactor);
}

bool IOEatable::OnHandleInteractee(IObject* interactee) {
    if (!interactee || interactee == this)
        return false;
    // A pair the merger knows is the merger's, never a stack.
    InteractiveSystem* room = ISystem();
    if (MergerSystem* merger = room ? room->Part<MergerSystem>() : nullptr; merger && merger->CanMerge(interactee, this))
        return false;
    // Food coming from lower down is refused unless this one is already stacked. With this bottom
    // at 2.0, an unstacked food refuses one at 1.8 but goes on with one at 2.0.
    if (interactee->Bottom() < Bottom() && !IsStacked)
        return false;
    IEntity* holder = Parent();
    if (dynamic_cast<IHoldingHand*>(holder) || dynamic_cast<IEShelf*>(holder) || (holder && holder->id == ID::BASKET))
        return false;
    auto* food = dynamic_cast<IOEatable*>(interactee);
    // Only the incoming food must have a cut picture; this one's is checked in
    // ChangeSpriteOnStacked, which leaves the look alone without it.
    if (interactee->id != ID::EATABLE || (food && food->cuttingSprite.empty()))
        return false;
    // Hands the food up the pile and returns, so the looks of the foods passed on the way stay
    // untouched. The test against this keeps a self-reference from recursing without end.
    if (IOStack* top = stackedChild.Get(); top && top != this)
        return top->OnHandleInteractee(interactee);
    StackEatableItems(food);
    return IOStack::OnHandleInteractee(interactee);
}

// --- cooking ---------------------------------------------------------------------------------------

void IOEatable::StartPreparing() {
    // Stopping first keeps a second routine from cooking the same food. A restart goes on from
    // eatableState, but the time already spent on the current step is lost.
    StopPreparing();
    prepareRoutine = StartRoutine(Prepare());
}

void IOEatable::StopPreparing() {
    if (prepareRoutine)
        StopRoutine(prepareRoutine);
    prepareRoutine = {};
}

engine::Routine IOEatable::Prepare() {
    // The wait lets StartPreparing store the handle before this body can clear it, even if the
    // routine starts running inside StartRoutine.
    co_await engine::NextFrame{};
    float t = 0.0f;
    float nextChange = kCookingInterval;
    int step = eatableState;
    if (step >= EatableState::Burned) {
        prepareRoutine = {};
        co_return;
    }
    while (true) {
        if (isCooked) {
            prepareRoutine = {};
            co_return;
        }
        // Time adds up over the whole cooking and is not reset at a step, so lateness does not
        // pile up: a step due at 1.4 s that falls at 1.5 s leaves the next one due at 2.8 s. After
        // a single 3 s frame, one step is taken now and the second on the next frame.
        t += engine::Time::deltaTime();
        // One step a frame at most, however long the frame was.
        if (t > nextChange) {
            nextChange += kCookingInterval;
            ++step;
            UpdateEatableState(step);
            if (step >= EatableState::Burned)
                isCooked = true;
        }
        co_await engine::NextFrame{};
    }
}

// Maps the state to a grey tint: state 2 gives a = 0.5 and g = 0.725, and from state 4 on g stays
// at 0.45. It also marks the state as shown, which makes ToJSON write it even when it is the raw
// one.
void IOEatable::UpdateEatableState(int state) {
    eatableState = state;
    stateShown_ = true;
    const float a = engine::Mathf::Clamp01(static_cast<float>(state) * 0.25f);
    const float g = 1.0f - 0.55f * a;
    if (engine::SpriteRenderer* renderer = Renderer())
        renderer->color = engine::Color{g, g, g, 1.0f};
}

// --- the cut look ----------------------------------------------------------------------------------

void IOEatable::StackEatableItems(IOEatable* other) {
    InteractiveSystem* room = ISystem();
    std::shared_ptr<MergerScriptable> table = room ? room->MergerTable() : nullptr;
    if (table && !table->poofParticle.empty())
        if (engine::GameObject* poof = AssetLoader::LoadAssetByGUID<engine::GameObject>(table->poofParticle.guid)) {
            // The effect hangs under this food's transform and is destroyed after kPoofLifetime
            // seconds; the loaded asset itself is left as it was.
            engine::GameObject* copy =
                engine::Instantiate(*poof, Position(), engine::Quaternion::identity(), transform());
            copy->SetActive(true);
            if (auto* particles = copy->GetComponent<engine::ParticleSystem>())
                particles->Play();
            engine::Destroy(copy, kPoofLifetime);
        }
    if (other)
        other->ChangeSpriteOnStacked();
    ChangeSpriteOnStacked();
}

// Sets isCut_ only once the picture is really there, so a food whose picture failed to load is not
// saved as cut. The colliders are fitted last because their size is read from the new sprite.
void IOEatable::ChangeSpriteOnStacked() {
    engine::SpriteRenderer* renderer = Renderer();
    if (!renderer || cuttingSprite.empty())
        return;
    std::shared_ptr<engine::Sprite> cut = AssetLoader::LoadAssetByGUID<engine::Sprite>(cuttingSprite.guid);
    if (!cut) {
        engine::Log::Warning("IOEatable: the cut picture of " + gameObject()->name() +
                             " is missing; it keeps its look");
        return;
    }
    renderer->SetSprite(std::move(cut));
    isCut_ = true;
    SetColliderSize();
}

void IOEatable::SetColliderSize() {
    engine::SpriteRenderer* renderer = Renderer();
    engine::BoxCollider2D* box = MainCollider();
    const std::shared_ptr<engine::Sprite>& shown = renderer ? renderer->sprite() : nullptr;
    if (!box || !shown)
        return;
    // The picture may sit on a scaled child; the box is measured in the food's own space.
    engine::Vector3 scale{1.0f, 1.0f, 1.0f};
    // Multiplies the scales from the renderer up to, but not including, the food's own transform.
    // Extents of 0.5 by 0.3 on a child scaled by 2 give a box of 2.0 by 1.2.
    for (const engine::Transform* t = renderer->transform(); t && t != transform(); t = t->parent())
        scale = {scale.x * t->localScale().x, scale.y * t->localScale().y, 1.0f};
    const engine::Vector3 size = shown->bounds().extents * 2.0f;
    box->size = engine::Vector2{size.x * scale.x, size.y * scale.y};
    box->offset = engine::Vector2{};
    // The other two colliders take over the new box, unless they are that same box.
    if (engine::Collider2D* touch = TouchCollider(); touch && touch != box)
        Collider2DExtension::CopyFrom(*touch, *box);
    if (engine::Collider2D* over = InteracteeCollider(); over && over != box)
        Collider2DExtension::CopyFrom(*over, *box);
}

// --- save node -------------------------------------------------------------------------------------

engine::Json IOEatable::ToJSON(engine::Json node) {
    node = IOStack::ToJSON(std::move(node));
    if (!node.is_object())
        return node;
    if (stateShown_)
        node["eatableState"] = eatableState;
    if (isCut_)
        node["cut"] = true;
    return node;
}

void IOEatable::FromJSON(const engine::Json* node) {
    IOStack::FromJSON(node);
    if (!node || !node->is_object())
        return;
    if (const engine::Json* state = engine::FindMember(*node, "eatableState")) {
        // The range is tested on the wide integer before narrowing to int, so a huge number cannot
        // wrap round into a valid state.
        if (state->is_number_integer() && state->get<long long>() >= EatableState::Raw &&
            state->get<long long>() <= EatableState::Burned) {
            UpdateEatableState(state->get<int>());
            // Not saved but derived: a burned food counts as done, while one below that can cook
            // on from its restored state.
            isCooked = eatableState >= EatableState::Burned;
        } else {
            engine::Log::Warning("IOEatable: \"eatableState\" of " + gameObject()->name() +
                                 " is no cooking state; it stays as it is");
        }
    }
    if (const engine::Json* cut = engine::FindMember(*node, "cut"); cut && cut->is_boolean() && cut->get<bool>())
        ChangeSpriteOnStacked();
}

} // namespace wobo
