#pragma once

#include "engine/anim/Animator.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UiImage.h"
#include "game/core/screens/UIScreen.h"
#include "game/world/roles/IPhotoViewer.h"

#include <memory>

namespace wobo {

// The photo viewer: a photo of the room shown large; its close button and back close it.
class PhotoWindowScreen : public UIScreen, public IPhotoViewer {
public:
    engine::Ref<engine::UiImage> photoImage;
    engine::Ref<engine::Animator> animator;

    PhotoWindowScreen() = default;
    PhotoWindowScreen(const PhotoWindowScreen& other)
        : UIScreen(other), photoImage(other.photoImage), animator(other.animator) {}

    void Init() override {}
    void OnEnter(UIScreen* prev) override;
    void UIUpdate() override {}
    void SetPhoto(std::shared_ptr<engine::Sprite> sprite) override;
};

} // namespace wobo
