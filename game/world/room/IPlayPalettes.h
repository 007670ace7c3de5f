#pragma once

namespace wobo {

// Play mode's two palettes as the palettes see each other: opening one hides the other.
class IPlayPalettes {
public:
    virtual ~IPlayPalettes() = default;

    virtual void ToggleCharacterPalette() = 0;
    virtual void ToggleAnimationPalette() = 0;
};

} // namespace wobo
