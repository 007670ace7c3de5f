#include "game/creator/cells/CellGrowAnimation.h"

#include "engine/anim/TweenManager.h"
#include "engine/anim/Tweens.h"
#include "engine/ui/RectTransform.h"

namespace wobo {

void GrowCell(engine::RectTransform* rect, float startDelay, float duration, engine::Ease ease) {
    if (!rect)
        return;
    if (engine::TweenManager* tweens = engine::TweenManager::Current())
        tweens->KillAll(rect, true);
    // Grown through the size it has against its anchors, so a rect stretched over its cell still follows the
    // cell when the list gives it another size later.
    const engine::Vector2 target = rect->sizeDelta();
    const engine::Vector2 size = rect->rect().size();
    rect->SetPivot({0.5f, 0.5f});
    rect->SetSizeDelta(target - size);
    engine::Ref<engine::RectTransform> ref(rect);
    engine::Tweens::Size([ref] { return ref ? ref->sizeDelta() : engine::Vector2(); },
                         [ref](engine::Vector2 v) {
                             if (ref)
                                 ref->SetSizeDelta(v);
                         },
                         target, duration, rect)
        .SetDelay(startDelay)
        .SetEase(ease);
}

} // namespace wobo
