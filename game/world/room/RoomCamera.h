#pragma once

#include "engine/base/Vector2.h"
#include "engine/base/Vector3.h"
#include "engine/object/Ref.h"

#include <vector>

namespace engine {
class Camera;
class GameObject;
} // namespace engine

namespace wobo {

class IOScrollingObject;

// The room's camera rig: the scene camera, the size of its view, where the room last placed it and the
// heights it may rest at. The room owns it; the levels themselves are the room's authored field.
class RoomCamera {
public:
    explicit RoomCamera(std::vector<float>& levels) : levels_(levels) {}

    // Finds the camera on the room's root or below it, measures its view and settles the levels: sorted,
    // or only the camera's start height when none were authored.
    void SetUp(engine::GameObject* root);

    engine::Camera* Camera() const;
    // x: the view width in world units, y: its height.
    engine::Vector2 Size() const { return size_; }
    // The camera's local position as the room last placed it.
    engine::Vector3 Position() const { return position_; }
    const std::vector<float>& Levels() const { return levels_; }
    // The camera's local position now, or the last placed one without a camera.
    engine::Vector3 LocalPosition() const;

    // Where the camera goes without a mode handler: where the scroller holds it, at depth -50.
    engine::Vector3 UpdateCamera(const IOScrollingObject* scroller, engine::Vector3 position) const;
    // Takes the frame's target and moves the camera when it really moved.
    void Place(engine::Vector3 target);
    bool IsInsideCamera(engine::Vector2 position) const;
    // The level the camera is saved at: the nearest one closer than 100, the lower on a tie, else the
    // lowest; y itself without levels.
    static float NearestCameraLevel(float y, const std::vector<float>& levels);
    // A short pan from 20 to the right back to where the camera stands.
    void StartPanning(IOScrollingObject* scroller) const;

private:
    engine::Ref<engine::Camera> camera_;
    engine::Vector2 size_;
    engine::Vector3 position_;
    std::vector<float>& levels_;
};

} // namespace wobo
