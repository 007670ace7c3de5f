#pragma once

#include "game/characters/expressions/AnimationInfo.h"
#include "game/core/util/DataAsset.h"

#include <vector>

namespace wobo {

// The expressions of the expression palette, in the order the strip shows them.
class AnimationAssetManager : public DataAsset {
public:
    static constexpr const char* kTypeName = "AnimationAssetManager";
    const char* TypeName() const override { return kTypeName; }

    std::vector<AnimationInfo> expressionAnimations;

protected:
    // Each entry: {"thumbnail", "animationName", "eyeSpriteGuid", "eyebrowSpriteGuid", "mouthSpriteGuid",
    // "particleEffectsPath", "interactSfx"}; an entry that is no object, or a value of the wrong type,
    // is logged and left out (the value) or skipped (the entry).
    void DescribeFields(DataAssetFields& fields) override;
};

} // namespace wobo
