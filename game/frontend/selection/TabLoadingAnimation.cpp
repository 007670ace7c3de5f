/*
 * Hides and reveals the map by scaling panels in x with tweens, all held in the one sequence_
 * member. A closing draws randomValue, which picks halves or stripes, and the next opening reads
 * it back through TwoCurtains, so the closing has to come first for the styles to match. Either
 * fade kills the sequence still running before it builds its own, then waits until sequence_ is no
 * longer active. An opening played before a closing finds randomValue at 0 and uses the halves.
 */
#include "game/frontend/selection/TabLoadingAnimation.h"

#include "engine/anim/Ease.h"
#include "engine/anim/Tweens.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/object/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"

#include <algorithm>
#include <memory>

namespace wobo {

namespace {
engine::Ease EaseNamed(const std::string& name) {
    engine::Ease ease = engine::kDefaultEase;
    if (!engine::EaseFromName(name.c_str(), ease))
        engine::Log::Warning("TabLoadingAnimation: no ease \"" + name + "\"; the curtains use the default one");
    return ease;
}

void Paint(engine::RectTransform* panel, engine::Color color) {
    if (!panel)
        return;
    if (engine::UiImage* image = panel->gameObject()->GetComponent<engine::UiImage>())
        image->color = color;
}
} // namespace

// Cuts the list to its first four colours before shuffling, so with six colours the last two never
// reach a stripe. The generator is local and seeded, so the same seed gives the same order and the
// shared one is not advanced.
std::vector<engine::Color> TabLoadingAnimation::ShuffledColors(int seed) const {
    std::vector<engine::Color> copy(colors.begin(), colors.begin() + std::min<size_t>(colors.size(), kMostStripes));
    engine::Random random(static_cast<uint64_t>(seed));
    const int n = static_cast<int>(copy.size());
    // Swaps each place with one from itself onwards. With four colours i runs 0, 1, 2; the last
    // place has nothing left to swap with.
    for (int i = 0; i + 1 < n; ++i)
        std::swap(copy[static_cast<size_t>(i)], copy[static_cast<size_t>(random.Range(i, n))]);
    return copy;
}

int TabLoadingAnimation::StripeCount() const {
    return std::min<int>(static_cast<int>(panels.size()), kMostStripes);
}

void TabLoadingAnimation::SetCurtain(engine::RectTransform* panel, engine::Vector2 pivot, engine::Vector3 scale) {
    if (!panel)
        return;
    panel->SetPivot(pivot);
    panel->SetLocalScale(scale);
}

engine::Routine TabLoadingAnimation::WaitForSequence() {
    // The tab load awaits this from another component: curtains gone with their scene end the wait.
    engine::Ref<TabLoadingAnimation> self(this);
    // Looks at the member, not at a copy, so when another fade replaces sequence_ this wait goes
    // on until the new one ends.
    co_await engine::WaitWhile{[self] { return self && self->sequence_.IsActive(); }};
}

engine::Routine TabLoadingAnimation::FadeInPanel() {
    // Old tweens left running would pull the same panels towards another scale.
    sequence_.Kill();
    sequence_ = engine::Sequence::Create().SetTarget(this);
    randomValue = engine::Random::Shared().Value();
    const engine::Ease ease = EaseNamed(panel01FadeInEase);
    if (TwoCurtains()) {
        // Both halves get one colour, drawn from the whole list and not just its first four; an
        // empty list gives white.
        const engine::Color color =
            colors.empty()
                ? engine::Color{1, 1, 1, 1}
                : colors[static_cast<size_t>(engine::Random::Shared().Below(static_cast<int>(colors.size())))];
        engine::RectTransform* left = panelLeft.Get();
        engine::RectTransform* right = panelRight.Get();
        // A panel scales about its pivot, so the left half grows from its right edge and the right
        // half from its left edge. The opening swaps the pivots, and each half shrinks towards its
        // opposite edge.
        SetCurtain(left, rightPivot, scaleDown);
        SetCurtain(right, leftPivot, scaleDown);
        Paint(left, color);
        Paint(right, color);
        if (left)
            sequence_.Join(engine::Tweens::Scale(left, scaleUp, panel01FadeInDuration).SetEase(ease));
        if (right)
            sequence_.Join(engine::Tweens::Scale(right, scaleUp, panel01FadeInDuration).SetEase(ease));
        co_await WaitForSequence();
        co_return;
    }
    const std::vector<engine::Color> shuffled = ShuffledColors(engine::Random::Shared().Range(1, 1000));
    const int stripes = StripeCount();
    if (stripes > static_cast<int>(shuffled.size()))
        engine::Log::Warning("TabLoadingAnimation: " + std::to_string(stripes) + " stripes but " +
                             std::to_string(shuffled.size()) + " colours; colours repeat");
    for (int i = 0; i < stripes; ++i) {
        engine::UiImage* stripe = panels[static_cast<size_t>(i)].Get();
        if (!stripe)
            continue;
        // Two colours on four stripes go 0, 1, 0, 1. With no colours the stripes keep the ones
        // they have.
        if (!shuffled.empty())
            stripe->color = shuffled[static_cast<size_t>(i) % shuffled.size()];
        // Each stripe starts later than the one before, so they go in its own time, not joined.
        sequence_.Insert(static_cast<float>(i) * kStripeGap,
                         engine::Tweens::Scale(stripe->transform(), scaleUp, panel01FadeInDuration).SetEase(ease));
    }
    // Four stripes wait 4 * 0.07 + 0.25 = 0.53 s. The last one starts at 0.21 s and, at the
    // default 0.35 s, ends at 0.56 s, so the wait below covers the rest and any longer duration.
    co_await engine::WaitSeconds{static_cast<float>(stripes) * kStripeGap + kStripeSettle};
    co_await WaitForSequence();
}

engine::Routine TabLoadingAnimation::FadeOutPanel() {
    sequence_.Kill();
    sequence_ = engine::Sequence::Create().SetTarget(this);
    const engine::Ease ease = EaseNamed(panel01FadeOutEase);
    if (TwoCurtains()) {
        engine::RectTransform* left = panelLeft.Get();
        engine::RectTransform* right = panelRight.Get();
        SetCurtain(left, leftPivot, scaleUp);
        SetCurtain(right, rightPivot, scaleUp);
        if (left)
            sequence_.Join(engine::Tweens::Scale(left, scaleDown, panel01FadeOutDuration).SetEase(ease));
        if (right)
            sequence_.Join(engine::Tweens::Scale(right, scaleDown, panel01FadeOutDuration).SetEase(ease));
        co_await WaitForSequence();
        co_return;
    }
    // Opens the stripes in the order they closed, with the same gap. A missing stripe is skipped
    // but its gap stays, so the others keep their timing.
    const int stripes = StripeCount();
    for (int i = 0; i < stripes; ++i)
        if (engine::UiImage* stripe = panels[static_cast<size_t>(i)].Get())
            sequence_.Insert(
                static_cast<float>(i) * kStripeGap,
                engine::Tweens::Scale(stripe->transform(), scaleDown, panel01FadeOutDuration).SetEase(ease));
    co_await WaitForSequence();
}

void TabLoadingAnimation::FadeIn() {
    StartRoutine(FadeInPanel());
}

void TabLoadingAnimation::FadeOut() {
    StartRoutine(FadeOutPanel());
}

// The closing is started first because it picks the style and paints the panels; the opening then
// kills the closing's sequence and starts its own.
engine::Routine TabLoadingAnimation::FadePanelRoutine() {
    StartRoutine(FadeInPanel());
    co_await engine::NextFrame{};
    StartRoutine(FadeOutPanel());
}

void TabLoadingAnimation::FadePanel() {
    StartRoutine(FadePanelRoutine());
}

} // namespace wobo
