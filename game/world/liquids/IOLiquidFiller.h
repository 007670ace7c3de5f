#pragma once

#include "engine/base/Color.h"
#include "engine/base/Vector3.h"
#include "engine/object/Ref.h"
#include "game/world/objects/IOSimple.h"

namespace engine {
class SpriteRenderer;
} // namespace engine

namespace wobo {

// A container that liquid is poured into (glasses, bottles): its level rises while a source fills it,
// its liquid picture grows from the bottom and shows the poured colour. The level and colour are saved.
class IOLiquidFiller : public IOSimple {
public:
    // Of the whole container per second.
    float fillSpeed = 0.5f;
    float fillLevel = 0.0f;
    engine::Color fillColor = engine::Color::clear();
    // The liquid's picture, drawn full; shown cut to the level.
    engine::Ref<engine::SpriteRenderer> liquid;

    IOLiquidFiller() = default;
    IOLiquidFiller(const IOLiquidFiller& other)
        : IOSimple(other), fillSpeed(other.fillSpeed), fillLevel(other.fillLevel), fillColor(other.fillColor),
          liquid(other.liquid) {}

    bool IsFull() const { return fillLevel >= 1.0f - 0.01f; }

    void Init() override;
    // One fill step: the level rises by a frame's worth in that colour; true once full.
    bool FillCarrier(engine::Color color);
    engine::Json ToJSON(engine::Json node) override;
    void FromJSON(const engine::Json* node) override;

protected:
    void ShowLevel();

private:
    bool measured_ = false;
    engine::Vector3 fullScale_;
    engine::Vector3 fullPosition_;
};

// A glass: a liquid container a dispenser takes and a character drinks from.
class IOGlass : public IOLiquidFiller {
public:
    void Init() override;
};

} // namespace wobo
