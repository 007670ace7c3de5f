/*
 * Takes each non-null object let go over the room, sets it at its floor depth and moves it back
 * when it lies past limits that Init reads from the scene box and the camera. A pull up from below
 * ends in a second release through the move's finish callback, while a pull from the side alone
 * ends where the move ends. Init has to run first, since until then all three limits are zero.
 */
#include "game/world/surfaces/IEMainGround.h"

#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "game/world/room/InteractiveSystem.h"
#include "game/world/objects/IObject.h"

#include <limits>

namespace wobo {

void IEMainGround::Init() {
    IEGround::Init();
    // Without a scene box or a camera the limits stay at the largest finite float, so no ordinary
    // position lies past them and nothing is pulled back.
    constexpr float kFar = std::numeric_limits<float>::max();
    leftLimit = -kFar;
    rightLimit = kFar;
    bottomLimit = -kFar;
    InteractiveSystem* system = ISystem();
    engine::BoxCollider2D* scene = system ? system->SceneCollider() : nullptr;
    if (!scene && system)
        scene = system->GetComponent<engine::BoxCollider2D>();
    if (scene) {
        const engine::Bounds b = scene->bounds();
        leftLimit = b.center.x - b.extents.x;
        rightLimit = b.center.x + b.extents.x;
    } else {
        engine::Log::Warning("IEMainGround: the room has no scene box; objects are not pulled back from the sides");
    }
    engine::Camera* camera = system ? system->Camera() : nullptr;
    if (camera) {
        // With two or more camera levels the first one counts, wherever the camera is now: levels
        // 0 and 10 with an orthographic size of 5 give a bottom limit of 0 - 5 = -5.
        const float cameraY =
            system->CameraLevels().size() > 1 ? system->CameraLevels().front() : camera->transform()->position().y;
        bottomLimit = cameraY - camera->orthographicSize;
    } else {
        engine::Log::Warning("IEMainGround: the room has no camera; objects are not pulled back from below");
    }
}

bool IEMainGround::OnHandleInteractee(IObject* o) {
    if (!o)
        return false;
    PlaceOnFloor(o, true);
    // An all-zero target means that no correction is needed.
    engine::Vector3 target{0.0f, 0.0f, 0.0f};
    wasPlacedOutsideScene = false;
    if (o->Bottom() < bottomLimit) {
        // Turned upright before measuring, so the target and the width below are worked out for
        // the unrotated object.
        o->SetLocalRotation(engine::Quaternion::identity());
        target = o->PositionAfterSettingBottom(bottomLimit);
        wasPlacedOutsideScene = true;
    }
    const float halfWidth = o->Width() / 2.0f;
    if (o->Left() < leftLimit || o->Right() > rightLimit) {
        // Half the width keeps the whole object inside: with the left limit at -10 and a width of
        // 2, x becomes -9. The left side wins when both are crossed.
        target.x = o->Left() < leftLimit ? leftLimit + halfWidth : rightLimit - halfWidth;
        if (target.y == 0.0f)
            target.y = o->Position().y;
    }
    if (target == engine::Vector3{0.0f, 0.0f, 0.0f})
        return true;
    target.z = GetZOrder(o->Bottom());
    LerpFunction back = LerpFunction::GetLerpFunction(engine::EasingFunction::easeInBack, 0.1f);
    engine::Ref<IEMainGround> self(this);
    back.OnFinish = [self](IObject* moved) {
        if (IEMainGround* ground = self.Get())
            ground->OnReachingNewPosition(moved);
    };
    o->MoveTo(target, back, false);
    return true;
}

void IEMainGround::OnReachingNewPosition(IObject* interactee) {
    if (!wasPlacedOutsideScene || !interactee)
        return;
    // An object that cannot reach the line (held down by the room's ceiling) would be pulled up for ever.
    if (interactee->Bottom() < bottomLimit - 0.01f) {
        engine::Log::Warning("IEMainGround: " + interactee->gameObject()->name() + " cannot stand inside the room");
        return;
    }
    interactee->OnReleased();
}

} // namespace wobo
