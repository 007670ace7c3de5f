/*
 * Carries the steps a palette's toggle press, per-frame slide and button picture share, leaving
 * how the panel really opens or closes to the subclass's TogglePalette.
 */
#include "game/world/objects/SlidingPalette.h"

#include "engine/base/Clock.h"
#include "engine/base/Mathf.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/UiImage.h"
#include "game/core/audio/SoundManager.h"
#include "game/world/room/InteractiveSystem.h"

namespace wobo {

bool SlidingPalette::FlipPalette() {
    const bool show = IsShowing != State::Visible;
    TogglePalette(show ? State::Visible : State::Hidden);
    return show;
}

void SlidingPalette::FlipPalette(InteractiveSystem* room, const std::string& showAudio, const std::string& hideAudio) {
    // The answer is the direction just taken, so the sound matches it; a null room still flips the
    // panel, silently.
    const bool show = FlipPalette();
    if (SoundManager* audio = room ? room->Audio() : nullptr)
        audio->PlayOneShot(show ? showAudio : hideAudio, 1.0f);
}

float SlidingPalette::EaseVisibility(float rate) {
    const float target = static_cast<float>(static_cast<int>(IsShowing));
    // The clamp caps the step at the whole remaining gap, so a long frame lands on the target
    // instead of passing it. With rate 10 and 0.02 s frames, 0 heads for 1 as 0.2, then 0.36.
    paletteVisibility += (target - paletteVisibility) * engine::Mathf::Clamp01(rate * engine::Time::deltaTime());
    return engine::Mathf::Clamp01(paletteVisibility);
}

void SlidingPalette::ShowSprite(engine::UiImage* image, const engine::AssetRef& sprite) {
    if (!image || sprite.empty())
        return;
    if (engine::SpriteLibrary* sprites = engine::SpriteLibrary::Current())
        image->SetSprite(sprites->Get(sprite.guid));
}

} // namespace wobo
