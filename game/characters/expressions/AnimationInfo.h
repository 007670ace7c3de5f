#pragma once

#include "engine/object/AssetRef.h"

#include <string>

namespace wobo {

// One expression a child can give a person: the sprites the eyes, eyebrows and mouth switch to and the
// effect that plays at the head.
struct AnimationInfo {
    engine::AssetRef thumbnail;
    std::string animationName;
    std::string eyeSpriteGuid;
    std::string eyebrowSpriteGuid;
    std::string mouthSpriteGuid;
    std::string particleEffectsPath;
    std::string interactSfx = "sfx_expression default interaction";
};

} // namespace wobo
