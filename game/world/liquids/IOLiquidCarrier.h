#pragma once

#include "engine/object/Ref.h"
#include "engine/routine/Routine.h"
#include "game/world/objects/IOSimple.h"

namespace engine {
class SpriteRenderer;
} // namespace engine

namespace wobo {

class ILiquidFiller;

// A simple object with a "filler" picture that a liquid source tints with its colour.
class IOLiquidCarrier : public IOSimple {
public:
    engine::Ref<engine::SpriteRenderer> filler;

    void Init() override;
    // Ignored without a source or while one is filling.
    void FillLiquid(ILiquidFiller* liquidFiller, float waitTime);
    bool IsFilling() const { return liquidFiller_ != nullptr; }
    // The source went away: a fill still waiting ends.
    void ForgetFiller() { liquidFiller_ = nullptr; }

private:
    engine::Routine Fill(float waitTime);
    ILiquidFiller* liquidFiller_ = nullptr;
    engine::Ref<engine::Component> source_;
};

} // namespace wobo
