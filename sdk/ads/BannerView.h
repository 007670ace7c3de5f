#pragma once

#include "engine/object/Event.h"
#include "engine/object/Ref.h"
#include "sdk/ads/AdTypes.h"

#include <memory>
#include <string>

namespace engine {
class GameObject;
}

namespace sdk {

// A banner's size in pixels of the device (one pixel a density-independent unit here).
struct AdSize {
    int width = 320;
    int height = 50;
    bool adaptive = false;

    static AdSize Banner() { return {320, 50, false}; }
    static AdSize MediumRectangle() { return {300, 250, false}; }
    static AdSize Leaderboard() { return {728, 90, false}; }
    // As wide as the screen, in the current orientation; its height follows the width.
    static AdSize AnchoredAdaptiveFullWidth();
    bool operator==(const AdSize&) const = default;
};

enum class AdPosition : int {
    Top = 0,
    Bottom = 1,
    TopLeft = 2,
    TopRight = 3,
    BottomLeft = 4,
    BottomRight = 5,
    Center = 6
};

// A banner of the simulated network. A load fills or fails as the full-screen formats' do
// ("ads.banner.fill", else "ads.fill"; or the host's answer) and answers with OnBannerAdLoaded or
// OnBannerAdLoadFailed on the main thread. Shown, it is a strip on the canvas "BannerAdView" at its
// position, above the game and below the full-screen ads; hidden, it draws nothing.
class BannerView : public std::enable_shared_from_this<BannerView> {
public:
    static constexpr const char* kRootName = "BannerAdView";

    BannerView(std::string adUnitId, AdSize size, AdPosition position);
    ~BannerView();
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;

    void LoadAd(const AdRequest& request);
    void Show();
    void Hide();
    // Forgets its handlers and takes its strip down; a load under way answers nobody.
    void Destroy();

    float GetHeightInPixels() const { return static_cast<float>(size_.height); }
    float GetWidthInPixels() const { return static_cast<float>(size_.width); }
    const std::string& adUnitId() const { return unit_; }
    AdPosition position() const { return position_; }
    bool isVisible() const { return visible_; }
    bool isLoaded() const { return loaded_; }
    int loadsAsked() const { return loadsAsked_; }

    engine::Event<> OnBannerAdLoaded;
    engine::Event<LoadAdError> OnBannerAdLoadFailed;
    engine::Event<AdValue> OnAdPaid;
    engine::Event<> OnAdImpressionRecorded;
    engine::Event<> OnAdClicked;
    engine::Event<> OnAdFullScreenContentOpened;
    engine::Event<> OnAdFullScreenContentClosed;

    std::string GetResponseInfo() const;
    // Called by the strip.
    void NotifyClicked();

private:
    void Draw();

    std::string unit_;
    AdSize size_;
    AdPosition position_;
    bool visible_ = true; // as the phone's: a banner shows once loaded unless hidden
    bool loaded_ = false;
    bool destroyed_ = false;
    bool impressionRecorded_ = false;
    int loadsAsked_ = 0;
    std::string responseId_;
    engine::Ref<engine::GameObject> strip_;
};

} // namespace sdk
