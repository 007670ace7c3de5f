#pragma once

#include "engine/object/AssetRef.h"
#include "engine/object/Ref.h"
#include "game/core/game/State.h"
#include "game/world/objects/IObject.h"

#include <string>

namespace engine {
class UiImage;
} // namespace engine

namespace wobo {

class InteractiveSystem;

// What the room's palettes (people, expressions, build items) have alike: a panel that the child shows
// and hides, whose visibility eases towards that state once a frame; how it slides is each palette's.
// A palette is never picked up itself: presses on it are its content's.
class SlidingPalette : public IObject {
public:
    float paletteVisibility = 0.0f;
    State IsShowing = State::Hidden;

    SlidingPalette() = default;
    SlidingPalette(const SlidingPalette& other) : IObject(other), paletteVisibility(other.paletteVisibility) {}

    // Shows or hides the panel (NA: out of play until the mode comes back), with what goes with it.
    virtual void TogglePalette(State newState) = 0;

    void OnSelected() override {}
    void OnReleased() override {}

protected:
    // Shows a hidden panel, hides a shown one; true when it now shows.
    bool FlipPalette();
    // The flip of the toggle's press, with the sound of the way it went.
    void FlipPalette(InteractiveSystem* room, const std::string& showAudio, const std::string& hideAudio);
    // Eases the visibility towards the show state, rate a second; answers it within 0 to 1.
    float EaseVisibility(float rate);
    // Puts the toggle's picture on image; no image or no picture leaves it as it is.
    static void ShowSprite(engine::UiImage* image, const engine::AssetRef& sprite);
};

// A palette whose presses go to its content (the pages, the card grid, the expression row).
template <class Content> class SlidingPaletteOf : public SlidingPalette {
public:
    engine::Ref<Content> content;

    SlidingPaletteOf() = default;
    SlidingPaletteOf(const SlidingPaletteOf& other) : SlidingPalette(other), content(other.content) {}

    IObject* OnPointerDown(engine::Vector2 worldPoint, int pointerId) override {
        Content* to = content.Get();
        return to ? to->OnPointerDown(worldPoint, pointerId) : nullptr;
    }
    IObject* OnPointerDrag(engine::Vector2 worldPoint, int pointerId) override {
        Content* to = content.Get();
        return to ? to->OnPointerDrag(worldPoint, pointerId) : nullptr;
    }
    IObject* OnPointerUp(engine::Vector2 worldPoint, int pointerId) override {
        Content* to = content.Get();
        return to ? to->OnPointerUp(worldPoint, pointerId) : nullptr;
    }
};

} // namespace wobo
