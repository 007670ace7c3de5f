/*
 * Keeps a liquid level between 0 and 1 and draws it by scaling and shifting one sprite. A source
 * calls FillCarrier once per frame until it returns true. Filling, loading and Init all end in
 * ShowLevel, which must run after a change of level or colour for the picture to match.
 */
#include "game/world/liquids/IOLiquidFiller.h"

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Mathf.h"
#include "engine/data/JsonHelpers.h"
#include "engine/object/FieldTraits.h"
#include "engine/object/GameObject.h"
#include "engine/render/SpriteRenderer.h"

#include <cmath>

namespace wobo {

void IOLiquidFiller::Init() {
    IOSimple::Init();
    ShowLevel();
}

void IOLiquidFiller::ShowLevel() {
    engine::SpriteRenderer* picture = liquid.Get();
    if (!picture)
        return;
    engine::Transform* t = picture->transform();
    // The full size is measured once, before the first scaling. Measured later, an already
    // shrunken picture would be taken for the full one.
    if (!measured_) {
        fullScale_ = t->localScale();
        fullPosition_ = t->localPosition();
        measured_ = true;
    }
    const float level = engine::Mathf::Clamp01(fillLevel);
    const std::shared_ptr<engine::Sprite>& shown = picture->sprite();
    const float height = shown ? shown->bounds().extents.y * 2.0f * fullScale_.y : 0.0f;
    // The liquid stands on the glass's bottom: shrink it from the top.
    t->SetLocalScale({fullScale_.x, fullScale_.y * level, fullScale_.z});
    // Scaling works around the middle, so the picture is lowered by half the height it lost. With
    // height 2 and level 0.25 it moves down 2 * 0.75 * 0.5 = 0.75, and the bottom of a centred
    // sprite stays at -1.
    t->SetLocalPosition({fullPosition_.x, fullPosition_.y - height * (1.0f - level) * 0.5f, fullPosition_.z});
    engine::Color shownColor = fillColor;
    shownColor.a = level > 0.0f ? fillColor.a : 0.0f;
    picture->color = shownColor;
}

// At the default speed a frame of 0.02 s adds 0.01, so an empty container counts as full after
// about 99 frames, at 0.99. The new colour replaces the old one rather than mixing with it.
bool IOLiquidFiller::FillCarrier(engine::Color color) {
    fillLevel = engine::Mathf::Clamp01(fillLevel + engine::Time::deltaTime() * fillSpeed);
    fillColor = color;
    ShowLevel();
    return IsFull();
}

engine::Json IOLiquidFiller::ToJSON(engine::Json node) {
    node = IOSimple::ToJSON(std::move(node));
    // Written as a negated comparison so that NaN is left out of the save as well as zero.
    if (!node.is_object() || !(fillLevel > 0.0f))
        return node;
    node["fillLevel"] = fillLevel;
    node["fillColor"] = engine::FieldTraits<engine::Color>::Write(fillColor);
    return node;
}

void IOLiquidFiller::FromJSON(const engine::Json* node) {
    IOSimple::FromJSON(node);
    if (!node || !node->is_object())
        return;
    if (const engine::Json* level = engine::FindMember(*node, "fillLevel")) {
        if (level->is_number() && std::isfinite(level->get<double>()))
            fillLevel = engine::Mathf::Clamp01(level->get<float>());
        else
            engine::Log::Warning("IOLiquidFiller: \"fillLevel\" of " + gameObject()->name() +
                                 " is not a number; it stays empty");
    }
    if (const engine::Json* color = engine::FindMember(*node, "fillColor")) {
        std::string error;
        // Read into a temporary, so a failed read leaves fillColor as it was.
        engine::Color read;
        if (engine::FieldTraits<engine::Color>::Read(*color, read, nullptr, error))
            fillColor = read;
        else
            engine::Log::Warning("IOLiquidFiller: \"fillColor\" of " + gameObject()->name() +
                                 " is no colour: " + error);
    }
    ShowLevel();
}

void IOGlass::Init() {
    IOLiquidFiller::Init();
    // IELiquidDispenser accepts an object by this id.
    id = ID::GLASS;
    onReleaseFilter.AddInteractors({ID::CHARACTER_MOUTH, ID::LIQUIDFILLER});
}

} // namespace wobo
