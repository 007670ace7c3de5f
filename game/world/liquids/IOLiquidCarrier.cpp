/*
 * Tints a picture with the colour of a liquid source after a delay. FillLiquid stores the source
 * and starts the Fill routine, which waits, reads the colour and blends towards it. liquidFiller_
 * doubles as the busy flag, so Fill clears it on every exit to let the next fill begin.
 */
#include "game/world/liquids/IOLiquidCarrier.h"

#include "engine/base/Clock.h"
#include "engine/base/Mathf.h"
#include "engine/object/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/util/TransformExtension.h"
#include "game/world/liquids/ILiquidFiller.h"

namespace wobo {

void IOLiquidCarrier::Init() {
    IOSimple::Init();
    if (!filler)
        if (engine::Transform* child = TransformExtension::FindChildIncludingInactive(*transform(), "filler"))
            filler = child->gameObject()->GetComponent<engine::SpriteRenderer>();
    // Starts fully transparent, so nothing shows before the first fill.
    if (engine::SpriteRenderer* picture = filler.Get())
        picture->color = engine::Color{0, 0, 0, 0};
}

void IOLiquidCarrier::FillLiquid(ILiquidFiller* liquidFiller, float waitTime) {
    if (!liquidFiller || liquidFiller_)
        return;
    liquidFiller_ = liquidFiller;
    // The source is a component of the room: held weakly, so a source gone mid-fill is noticed.
    source_ = dynamic_cast<engine::Component*>(liquidFiller->GetEntity());
    StartRoutine(Fill(waitTime));
}

engine::Routine IOLiquidCarrier::Fill(float waitTime) {
    while (waitTime > 0.0f) {
        // Checked each frame of the wait, so a source that vanishes or is forgotten ends the fill
        // with the picture unchanged.
        if (!liquidFiller_ || !source_) {
            liquidFiller_ = nullptr;
            co_return;
        }
        waitTime -= engine::Time::deltaTime();
        co_await engine::NextFrame{};
    }
    engine::SpriteRenderer* picture = filler.Get();
    if (!picture || !liquidFiller_ || !source_) {
        liquidFiller_ = nullptr;
        co_return;
    }
    // Read once; from here on the source is not needed and may go away without stopping the tint.
    const engine::Color target = liquidFiller_->GetLiquidColor();
    // Each step blends from the colour shown now, so the change speeds up. With steps of 0.1 s the
    // share still missing goes 1, 0.9, 0.72, 0.504. From t = 1 the target is reached, and the loop
    // runs on to 4 before the flag is cleared.
    for (float t = 0.0f; t < 4.0f;) {
        if (engine::SpriteRenderer* shown = filler.Get()) {
            const engine::Color now = shown->color;
            const float k = engine::Mathf::Clamp01(t);
            shown->color = engine::Color{now.r + (target.r - now.r) * k, now.g + (target.g - now.g) * k,
                                         now.b + (target.b - now.b) * k, now.a + (target.a - now.a) * k};
        }
        t += engine::Time::deltaTime();
        co_await engine::WaitSeconds{0.01f};
    }
    liquidFiller_ = nullptr;
}

} // namespace wobo
