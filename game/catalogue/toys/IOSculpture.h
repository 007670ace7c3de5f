#pragma once

#include "engine/object/AssetRef.h"
#include "engine/render/ParticleSystem.h"
#include "game/world/objects/IOSimple.h"
#include "game/world/roles/IShapeable.h"

#include <vector>

namespace wobo {

// A sculpture that a tool shapes stage by stage, one sprite a stage.
class IOSculpture : public IOSimple, public IShapeable {
public:
    std::vector<engine::AssetRef> stageSprites;
    engine::Ref<engine::SpriteRenderer> sculptureRenderer;
    engine::Ref<engine::ParticleSystem> poofEffect;
    int currentStage = 0;

    IOSculpture() = default;
    IOSculpture(const IOSculpture& other)
        : IOSimple(other), stageSprites(other.stageSprites), sculptureRenderer(other.sculptureRenderer),
          poofEffect(other.poofEffect), currentStage(other.currentStage) {}

    void Init() override;
    // Shows the next stage and fits the colliders to it; false at the last stage, changing nothing.
    bool ChangeSprite() override;
};

} // namespace wobo
