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
    const engine::Vector2 size = rect->rect().size();
    // Centred in the same place, so the cell grows out of its middle.
    const engine::Vector3 middle =
        rect->TransformPoint({rect->rect().x + size.x * 0.5f, rect->rect().y + size.y * 0.5f, 0.0f});
    const engine::Vector2 centre(0.5f, 0.5f);
    rect->SetAnchors(centre, centre);
    rect->SetPivot(centre);
    rect->SetSizeDelta(size);
    rect->transform()->SetPosition(middle);
    rect->SetSizeDelta({0.0f, 0.0f});
    engine::Ref<engine::RectTransform> ref(rect);
    engine::Tweens::Size([ref] { return ref ? ref->sizeDelta() : engine::Vector2(); },
                         [ref](engine::Vector2 v) {
                             if (ref)
                                 ref->SetSizeDelta(v);
                         },
                         size, duration, rect)
        .SetDelay(startDelay)
        .SetEase(ease);
}

} // namespace wobo
