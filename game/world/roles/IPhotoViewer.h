#pragma once

#include <memory>

namespace engine {
class Sprite;
} // namespace engine

namespace wobo {

// The screen a tapped photo opens ("PhotoWindowScreen"), shown large.
class IPhotoViewer {
public:
    virtual ~IPhotoViewer() = default;

    virtual void SetPhoto(std::shared_ptr<engine::Sprite> sprite) = 0;
};

} // namespace wobo
