/*
 * Keeps the state of one banner and draws it as a strip on its own canvas. LoadAd asks the
 * simulated network, whose answer sets loaded_; Show and Hide set visible_; Draw turns the two
 * flags into a strip that is on screen only when both hold. Load and Show may come in either
 * order, and whichever completes the pair records the impression and the payment. The banner must
 * be owned by a shared_ptr, because the callbacks reach it through weak_from_this.
 */
#include "sdk/ads/BannerView.h"

#include "engine/base/Statics.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectWorld.h"
#include "engine/platform/Engine.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "sdk/ads/MobileAds.h"
#include "sdk/ads/SimulatedNetwork.h"

#include <algorithm>

namespace sdk {

namespace {

// Above the game's canvases, below the dialogs and the full-screen ads.
constexpr int kSortingOrder = 29000;

// The registered cleanup sets the count back to 0, so response ids start from 1 again after it.
int& ResponseCounter() {
    static int counter = 0;
    engine::Statics::Register(&counter, [] { counter = 0; });
    return counter;
}

// The point of the screen, from (0, 0) at the bottom left to (1, 1) at the top right. Center and a
// value outside the enum both end in the middle.
engine::Vector2 Anchor(AdPosition position) {
    switch (position) {
    case AdPosition::Top:
        return {0.5f, 1.0f};
    case AdPosition::Bottom:
        return {0.5f, 0.0f};
    case AdPosition::TopLeft:
        return {0.0f, 1.0f};
    case AdPosition::TopRight:
        return {1.0f, 1.0f};
    case AdPosition::BottomLeft:
        return {0.0f, 0.0f};
    case AdPosition::BottomRight:
        return {1.0f, 0.0f};
    case AdPosition::Center:
        break;
    }
    return {0.5f, 0.5f};
}

} // namespace

AdSize AdSize::AnchoredAdaptiveFullWidth() {
    const int width = std::max(1, engine::Screen::width());
    // An eighth of the width, held to 50..90: a width of 320 gives 50, 480 gives 60 and 1080 gives
    // 90.
    return {width, std::clamp(width / 8, 50, 90), true};
}

BannerView::BannerView(std::string adUnitId, AdSize size, AdPosition position)
    : unit_(std::move(adUnitId)), size_(size), position_(position) {}

BannerView::~BannerView() {
    // The strip is destroyed only while an engine is current; a banner may outlive the engine.
    if (engine::GameObject* strip = strip_.Get(); strip && engine::Engine::Current())
        engine::Destroy(strip);
}

void BannerView::LoadAd(const AdRequest& /*request*/) {
    if (destroyed_)
        return;
    ++loadsAsked_;
    // Weak, so a load under way does not keep the banner alive; if it is gone or destroyed by
    // then, the answer is dropped.
    std::weak_ptr<BannerView> self = weak_from_this();
    SimulatedNetwork::DecideFill(
        MobileAds::IsInitialized(), "banner", unit_,
        [self](std::optional<LoadAdError> error) {
            auto view = self.lock();
            if (!view || view->destroyed_)
                return;
            if (error) {
                // A failed load leaves loaded_ as it was, so a banner filled by an earlier load
                // stays up.
                view->OnBannerAdLoadFailed.Raise(*error);
                return;
            }
            view->loaded_ = true;
            view->responseId_ = "sim-banner-" + std::to_string(++ResponseCounter());
            view->Draw();
            view->OnBannerAdLoaded.Raise();
            // Checked after the loaded event, since a handler may have hidden or destroyed the
            // banner, or called Show, which records the impression itself. The flag is not cleared
            // by later loads, so one banner records one impression and one payment.
            if (view->visible_ && !view->impressionRecorded_) {
                view->impressionRecorded_ = true;
                view->OnAdImpressionRecorded.Raise();
                view->OnAdPaid.Raise(SimulatedNetwork::PaidValue("ads.banner"));
            }
        },
        "ads.banner.fill");
}

void BannerView::Show() {
    if (destroyed_)
        return;
    // Before a load has filled, this only sets the flag: Draw makes nothing, and the load's answer
    // records the impression.
    visible_ = true;
    Draw();
    if (loaded_ && !impressionRecorded_) {
        impressionRecorded_ = true;
        OnAdImpressionRecorded.Raise();
        OnAdPaid.Raise(SimulatedNetwork::PaidValue("ads.banner"));
    }
}

// The strip is switched off but kept and loaded_ stays set, so Show brings the banner back without
// a new load.
void BannerView::Hide() {
    visible_ = false;
    Draw();
}

// Final: LoadAd, Show and clicks do nothing afterwards. The handlers are cleared here, so none of
// them hears of the teardown.
void BannerView::Destroy() {
    destroyed_ = true;
    loaded_ = false;
    visible_ = false;
    OnBannerAdLoaded.Clear();
    OnBannerAdLoadFailed.Clear();
    OnAdPaid.Clear();
    OnAdImpressionRecorded.Clear();
    OnAdClicked.Clear();
    OnAdFullScreenContentOpened.Clear();
    OnAdFullScreenContentClosed.Clear();
    if (engine::GameObject* strip = strip_.Get(); strip && engine::Engine::Current())
        engine::Destroy(strip);
    strip_.Reset();
}

std::string BannerView::GetResponseInfo() const {
    return "{ResponseId: " + responseId_ + ", Unit: " + unit_ + ", Adapter: SimulatedNetwork}";
}

void BannerView::NotifyClicked() {
    if (!destroyed_)
        OnAdClicked.Raise();
}

// Builds the strip the first time the banner is both loaded and visible, then only switches it on
// or off. The size and position are read just once, when it is built.
void BannerView::Draw() {
    engine::GameObject* strip = strip_.Get();
    if (!strip && loaded_ && visible_ && engine::Engine::Current()) {
        strip = engine::GameObject::Create(kRootName);
        engine::DontDestroyOnLoad(strip);
        engine::RectTransform::Ensure(strip);
        strip->AddComponent<engine::Canvas>()->sortingOrder = kSortingOrder;
        engine::RectTransform* rect = engine::RectTransform::CreateChild("Banner", strip->transform());
        const engine::Vector2 anchor = Anchor(position_);
        // The same point serves as anchor and pivot, which keeps the strip inside the screen's
        // edge: at Bottom, a 320 by 50 strip reaches 160 to each side of the middle and 50
        // upwards.
        rect->SetAnchors(anchor, anchor);
        rect->SetPivot(anchor);
        rect->SetSizeDelta({static_cast<float>(size_.width), static_cast<float>(size_.height)});
        rect->SetAnchoredPosition({0.0f, 0.0f});
        rect->gameObject()->AddComponent<engine::UiImage>()->color = engine::Color(0.31f, 0.70f, 0.66f, 1.0f);
        auto* button = rect->gameObject()->AddComponent<engine::Button>();
        // A strong reference here would let the strip's button keep the banner alive.
        std::weak_ptr<BannerView> self = weak_from_this();
        button->onClick.AddListener([self] {
            if (auto view = self.lock())
                view->NotifyClicked();
        });
        engine::RectTransform* label = engine::RectTransform::CreateChild("Label", rect);
        label->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        label->SetSizeDelta({0.0f, 0.0f});
        auto* text = label->gameObject()->AddComponent<engine::Text>();
        text->text = "Ad";
        text->fontSize = 28;
        text->alignment = engine::TextAnchor::MiddleCenter;
        text->color = engine::Color::white();
        text->raycastTarget = false;
        strip_ = strip;
    }
    if (strip)
        strip->SetActive(loaded_ && visible_);
}

} // namespace sdk
