/*
 * Replays the animator's "anim0" from its beginning on each entry and passes the given sprite to
 * the image.
 */
#include "game/frontend/photo/PhotoWindowScreen.h"

namespace wobo {

void PhotoWindowScreen::OnEnter(UIScreen* /*prev*/) {
    if (engine::Animator* anim = animator.Get())
        anim->Play("anim0", 0, 0.0f);
}

void PhotoWindowScreen::SetPhoto(std::shared_ptr<engine::Sprite> sprite) {
    if (engine::UiImage* image = photoImage.Get())
        image->SetSprite(std::move(sprite));
}

} // namespace wobo
