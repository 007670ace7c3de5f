/*
 * Keeps a room's view tied to one scene camera. SetUp must run first: it finds the camera,
 * measures the view and sorts the room's own list of levels, which is held by reference. After
 * that UpdateCamera only works out a target and Place applies it, so the remembered position and
 * the real camera move together in Place. The view test reads the remembered position, while
 * panning reads the camera itself.
 */
#include "game/world/room/RoomCamera.h"

#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "game/world/room/IOScrollingObject.h"

#include <algorithm>
#include <cmath>

namespace wobo {

namespace {
// Compared with a squared length, so it stands for a move of about 0.00001 units.
constexpr float kSameCameraPosition = 9.99999944e-11f;

engine::Camera* FindCamera(engine::GameObject* root) {
    if (engine::Camera* own = root->GetComponent<engine::Camera>())
        return own;
    return root->GetComponentInChildren<engine::Camera>(true);
}
} // namespace

void RoomCamera::SetUp(engine::GameObject* root) {
    camera_ = FindCamera(root);
    if (engine::Camera* camera = camera_.Get()) {
        // At least 1, so that a screen height of 0 cannot divide by zero below.
        const float height = static_cast<float>(std::max(1, engine::Screen::height()));
        const float width = static_cast<float>(engine::Screen::width());
        // orthographicSize is half the view's height: with 5 on a 1920 by 1080 screen the view is
        // about 17.8 wide and 10 high.
        size_ = {camera->orthographicSize * width / height * 2.0f, 2.0f * camera->orthographicSize};
        position_ = camera->transform()->localPosition();
    }
    // Without a camera this is the y that position_ already held, so the list is never empty after
    // SetUp.
    if (levels_.empty())
        levels_.push_back(position_.y);
    std::sort(levels_.begin(), levels_.end());
}

engine::Camera* RoomCamera::Camera() const {
    return camera_.Get();
}

engine::Vector3 RoomCamera::LocalPosition() const {
    if (engine::Camera* camera = camera_.Get())
        return camera->transform()->localPosition();
    return position_;
}

engine::Vector3 RoomCamera::UpdateCamera(const IOScrollingObject* scroller, engine::Vector3 position) const {
    if (!scroller)
        return {position.x, position.y, -50.0f};
    return {scroller->camPosition.x, scroller->camPosition.y, -50.0f};
}

void RoomCamera::Place(engine::Vector3 target) {
    // Remembered even when the camera is missing or too close to the target to be moved.
    position_ = target;
    if (engine::Camera* camera = camera_.Get()) {
        engine::Transform* t = camera->transform();
        if ((t->localPosition() - target).sqrMagnitude() >= kSameCameraPosition)
            t->SetLocalPosition(target);
    }
}

bool RoomCamera::IsInsideCamera(engine::Vector2 position) const {
    // Only x is tested, and a point exactly on either edge counts as outside.
    return position.x > position_.x - size_.x / 2.0f && position.x < position_.x + size_.x / 2.0f;
}

float RoomCamera::NearestCameraLevel(float y, const std::vector<float>& levels) {
    if (levels.empty())
        return y;
    std::vector<float> sorted = levels;
    std::sort(sorted.begin(), sorted.end());
    float best = sorted.front();
    // With levels 0 and 10, y = 5 gives 0 and y = 7 gives 10; y = 500 is beyond 100 from both and
    // keeps the lowest, 0.
    float bestDistance = 100.0f;
    for (float level : sorted) {
        const float distance = std::fabs(y - level);
        // Ascending order, so a strict comparison leaves the lower level on a tie.
        if (distance < bestDistance) {
            best = level;
            bestDistance = distance;
        }
    }
    return best;
}

void RoomCamera::StartPanning(IOScrollingObject* scroller) const {
    engine::Camera* camera = camera_.Get();
    if (!scroller || !camera)
        return;
    const float x = camera->transform()->position().x;
    scroller->StartPanning(x + 20.0f, x);
}

} // namespace wobo
