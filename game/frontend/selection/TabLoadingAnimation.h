#pragma once

#include "engine/anim/Sequence.h"
#include "engine/base/Color.h"
#include "engine/base/Vector2.h"
#include "engine/base/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/routine/Routine.h"

#include <string>
#include <vector>

namespace engine {
class RectTransform;
class UiImage;
} // namespace engine

namespace wobo {

// The curtains that cover the town map while a tab loads: two halves that close from the sides, or
// up to four coloured stripes one after the other; the opening plays the style of the last closing.
class TabLoadingAnimation : public engine::Component {
public:
    static constexpr int kMostStripes = 4;
    static constexpr float kStripeGap = 0.07f;
    static constexpr float kStripeSettle = 0.25f;

    engine::Ref<engine::RectTransform> panelLeft;
    engine::Ref<engine::RectTransform> panelRight;
    std::vector<engine::Ref<engine::UiImage>> panels;
    std::vector<engine::Color> colors;
    float panel01FadeInDuration = 0.35f;
    float panel01FadeOutDuration = 0.35f;
    // Ease names, as the engine's eases are called.
    std::string panel01FadeInEase = "OutQuad";
    std::string panel01FadeOutEase = "InQuad";
    engine::Vector3 scaleUp{1.0f, 1.0f, 1.0f};
    engine::Vector3 scaleDown{0.0f, 1.0f, 1.0f};
    engine::Vector2 leftPivot{0.0f, 0.5f};
    engine::Vector2 rightPivot{1.0f, 0.5f};
    float randomValue = 0.0f;

    // Closing and opening, to be waited for.
    engine::Routine FadeInPanel();
    engine::Routine FadeOutPanel();
    // The same started and left to run, for buttons.
    void FadeIn();
    void FadeOut();
    // A closing, and one frame later an opening.
    void FadePanel();

    // The colours of the stripes for a seed, shuffled; at most four, and no more than there are colours.
    std::vector<engine::Color> ShuffledColors(int seed) const;

private:
    engine::Routine FadePanelRoutine();
    engine::Routine WaitForSequence();
    bool TwoCurtains() const { return randomValue <= 0.5f; }
    void SetCurtain(engine::RectTransform* panel, engine::Vector2 pivot, engine::Vector3 scale);
    int StripeCount() const;

    engine::Sequence sequence_;
};

} // namespace wobo
