#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineRunner.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {
class Animator;
class Button;
class ScrollRect;
} // namespace engine

namespace wobo {

// The selection screens' slide-in list of apps. Open, it scrolls down and up by itself, resting at
// each end, until the first touch: from then on it stays where the child leaves it.
class SelectionSceneMoreApps : public engine::Component, public engine::IPointerDownHandler {
public:
    inline static engine::Ref<SelectionSceneMoreApps> Instance;

    engine::Ref<engine::ScrollRect> scrollRect;
    float scrollSpeed = 1.0f;
    float waitTimeAtTop = 1.0f;
    float waitTimeAtBottom = 1.0f;
    bool isScrollingDown = true;
    bool isMoreAppPanelOn = false;
    float startPosition = 0.0f;
    engine::RoutineHandle scrollRoutine;
    bool isAutoScrollStop = false;
    engine::Ref<engine::Animator> animRigg;
    bool showMoreAppButton = false;
    engine::Ref<engine::Button> moreAppButton;

    void Start() override;
    void OnDestroy() override;

    void ToggleMoreAppPanel(bool show);
    void PlayAnimation();
    void OnPointerDown(const engine::PointerEventData& data) override;

    engine::Routine AutoScroll();
    engine::Routine ScrollTo(float target);

private:
    static void RegisterStatics();
};

} // namespace wobo
