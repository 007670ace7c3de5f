/*
 * Slides the list of apps in and out and scrolls it by itself until it is touched.
 * ToggleMoreAppPanel moves the panel and, once it has arrived, starts AutoScroll, which alternates
 * between the two ends and leaves each movement to ScrollTo. A press sets isAutoScrollStop, which
 * both routines check.
 */
#include "game/services/promotion/SelectionSceneMoreApps.h"

#include "engine/anim/Animator.h"
#include "engine/anim/Tweens.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Mathf.h"
#include "engine/base/Statics.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"

#include <cmath>

namespace wobo {

void SelectionSceneMoreApps::RegisterStatics() {
    engine::Statics::Register(&Instance, [] { Instance.Reset(); });
}

void SelectionSceneMoreApps::Start() {
    if (!scrollRect.Get())
        scrollRect = GetComponent<engine::ScrollRect>();
    RegisterStatics();
    Instance = this;
    if (engine::ScrollRect* view = scrollRect.Get())
        engine::Tweens::LocalMove(view->transform(), engine::Vector3{0, 0, 0}, 0.2f);
    if (engine::Button* button = moreAppButton.Get())
        button->gameObject()->SetActive(showMoreAppButton);
}

void SelectionSceneMoreApps::OnDestroy() {
    // A newer screen may already have put itself in Instance; only the component still registered
    // there clears it.
    if (Instance.Get() == this)
        Instance.Reset();
}

void SelectionSceneMoreApps::ToggleMoreAppPanel(bool show) {
    engine::ScrollRect* view = scrollRect.Get();
    if (!view)
        return;
    if (show) {
        // The panel is activated before it slides in, and its list starts at the top, where the
        // normalized position is 1.
        view->gameObject()->SetActive(true);
        view->SetVerticalNormalizedPosition(1.0f);
        engine::Tweens::LocalMove(view->transform(), engine::Vector3{0, 0, 0}, 0.2f).SetTarget(this).OnComplete([this] {
            // One auto-scroll at a time, however often the panel is opened.
            StopRoutine(scrollRoutine);
            scrollRoutine = StartRoutine(AutoScroll());
            isMoreAppPanelOn = true;
        });
        return;
    }
    // The panel stays active while it slides down and is switched off only at the end; otherwise
    // the movement would not be seen.
    engine::Tweens::LocalMove(view->transform(), engine::Vector3{0, -1000, 0}, 0.2f).SetTarget(this).OnComplete([this] {
        if (engine::ScrollRect* closing = scrollRect.Get())
            closing->gameObject()->SetActive(false);
        isMoreAppPanelOn = false;
    });
}

engine::Routine SelectionSceneMoreApps::AutoScroll() {
    while (!isAutoScrollStop) {
        if (isScrollingDown) {
            co_await engine::WaitSeconds{waitTimeAtBottom};
            co_await ScrollTo(0.0f);
            isScrollingDown = false;
        } else {
            co_await engine::WaitSeconds{waitTimeAtTop};
            co_await ScrollTo(1.0f);
            isScrollingDown = true;
        }
    }
}

engine::Routine SelectionSceneMoreApps::ScrollTo(float target) {
    engine::ScrollRect* view = scrollRect.Get();
    if (!view || scrollSpeed <= 0.0f)
        co_return;
    startPosition = view->verticalNormalizedPosition();
    float elapsed = 0.0f;
    // Speed is in list lengths per second: from 1 to 0 at speed 0.5 takes 2 seconds, and after 1
    // second the position is 1 + (0 - 1) * 0.5 = 0.5. The check above keeps a zero speed from
    // dividing here.
    const float duration = std::abs(startPosition - target) / scrollSpeed;
    while (elapsed < duration) {
        if (isAutoScrollStop)
            co_return;
        // Fetched anew each frame, since the view may have gone while the routine waited.
        view = scrollRect.Get();
        if (!view)
            co_return;
        view->SetVerticalNormalizedPosition(
            startPosition + (target - startPosition) * engine::Mathf::Clamp(elapsed * scrollSpeed, 0.0f, 1.0f));
        elapsed += engine::Time::deltaTime();
        co_await engine::NextFrame{};
    }
    // The last frame stops short of the end, so the exact target is set here.
    if (engine::ScrollRect* ended = scrollRect.Get())
        ended->SetVerticalNormalizedPosition(target);
}

void SelectionSceneMoreApps::OnPointerDown(const engine::PointerEventData& /*data*/) {
    engine::Log::Info(std::string("PointerDown ") + (IsRunning(scrollRoutine) ? "AutoScroll" : "null"));
    // Nothing here resets this flag, so a later opening starts an AutoScroll that ends at once.
    isAutoScrollStop = true;
}

void SelectionSceneMoreApps::PlayAnimation() {
    if (engine::Animator* animator = animRigg.Get())
        animator->Play("anim1");
}

} // namespace wobo
