#include "game/build/trash/IETrash.h"

#include "engine/base/Clock.h"
#include "engine/object/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/audio/SoundManager.h"
#include "game/core/game/GameManager.h"
#include "game/core/interaction/IOScrollingObject.h"
#include "game/core/interaction/InteractiveSystem.h"
#include "game/world/objects/IObject.h"

#include <algorithm>
#include <random>

namespace wobo {

namespace {
float PlanarSqrDistance(engine::Vector2 a, engine::Vector2 b) {
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    return dx * dx + dy * dy;
}

bool TutorialRunning() {
    GameManager* manager = GameManager::Instance();
    return manager && manager->IsTutorialModeActive();
}
} // namespace

void IETrash::Init() {
    id = ID::TRASH;
}

void IETrash::ToggleVisibility(State newState) {
    state = newState;
    if (newState == State::Visible)
        if (GameManager* manager = GameManager::Instance(); manager && manager->soundManager)
            manager->soundManager->PlayOneShot(showSound);
}

engine::Vector3 IETrash::Position() const {
    return transform()->position();
}

bool IETrash::IsCloseToSnapArea(engine::Vector2 position) const {
    const engine::Vector3 at = Position();
    return PlanarSqrDistance(position, {at.x, at.y}) <= snapDistance * snapDistance;
}

bool IETrash::OnHoverEnterInteractee(IObject* interactee) {
    if (!interactee)
        return false;
    const engine::Vector3 p = interactee->Position();
    const engine::Vector3 at = Position();
    if (PlanarSqrDistance({p.x, p.y}, {at.x, at.y}) > hoverEnterDistance * hoverEnterDistance)
        return false;
    if (InteractiveSystem* room = ISystem())
        if (IOScrollingObject* scroller = room->Scroller()) {
            rememberedCameraX_ = scroller->camPosition.x;
            scroller->lockX = true;
        }
    return true;
}

void IETrash::OnHoverInteracteeExit(IObject*) {
    if (InteractiveSystem* room = ISystem())
        if (IOScrollingObject* scroller = room->Scroller()) {
            scroller->camPosition.x = rememberedCameraX_;
            scroller->lockX = false;
        }
}

void IETrash::IEUpdate() {
    InteractiveSystem* room = ISystem();
    IObject* held = room ? room->SelectedIObject() : nullptr;
    const bool counts = held && held != room->Scroller() && held->id != ID::CREATOR_PALETTE;
    const float dt = engine::Time::deltaTime();
    heldTime_ = counts ? heldTime_ + dt : 0.0f;
    if (!TutorialRunning()) {
        if (counts && heldTime_ > kShowAfterSeconds && state != State::Visible)
            ToggleVisibility(State::Visible);
        else if (!held && state == State::Visible)
            ToggleVisibility(State::Hidden);
    }
    bool close = false;
    if (counts) {
        const engine::Vector3 p = held->Position();
        close = IsCloseToSnapArea({p.x, p.y});
    }
    const float step = kHoverRate * dt;
    hoverAmount = close ? std::min(1.0f, hoverAmount + step) : std::max(0.0f, hoverAmount - step);
    if (engine::Transform* lidTransform = lid.Get())
        lidTransform->SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, kLidAngle * hoverAmount));
    if (engine::SpriteRenderer* glow = highlight.Get()) {
        engine::Color tint = highlightColor;
        tint.a *= hoverAmount;
        glow->color = tint;
        const float scale = 1.0f + 0.2f * hoverAmount;
        glow->transform()->SetLocalScale({scale, scale, 1.0f});
    }
}

void IETrash::RecycleOrDestroy(IObject* interactee) {
    if (!interactee)
        return;
    if (interactee->id == ID::CHARACTER) {
        // Characters are never thrown away: they land back in the room beside the dustbin.
        interactee->SetParent(nullptr, interactee->ISystem() ? interactee->ISystem()->transform() : nullptr);
        static std::mt19937 random{std::random_device{}()};
        std::uniform_real_distribution<float> right(6.0f, 12.0f);
        const engine::Vector3 at = Position();
        interactee->SetPosition({at.x + right(random), at.y - 5.0f, at.z + 1.0f});
        interactee->OnReleased();
        return;
    }
    interactee->DestroyObject();
}

bool IETrash::OnHandleInteractee(IObject* interactee) {
    if (!interactee || state != State::Visible)
        return false;
    RecycleOrDestroy(interactee);
    return true;
}

} // namespace wobo
