/*
 * Plays the part of an ad mediation client with flags, counters and events. A load asks
 * SimulatedNetwork for a decision, and the answer sets the flag for that kind of ad and raises the
 * matching event. Showing a full-screen ad uses up its flag and opens a MediationFullScreen on the
 * AdOverlay, whose notifications lead to the reward and close events. Init comes first, because it
 * supplies the key and the generation that load answers are checked against. Banners are flags
 * here, with no showing object.
 */
#include "sdk/mediation/MediationAds.h"

#include "engine/base/Log.h"
#include "engine/base/Statics.h"
#include "sdk/MainThread.h"
#include "sdk/ServicesConfig.h"
#include "sdk/ads/AdOverlay.h"
#include "sdk/ads/FullScreenAd.h"
#include "sdk/ads/SimulatedNetwork.h"

#include <memory>

namespace sdk {

namespace {

// Decides whether a showing can pay a reward and which close event it raises.
enum class Kind { Rewarded, Interstitial };

// Declared early because State holds a pointer to it.
class MediationFullScreen;

// The load counters go up for each request, even before Init or when nothing is filled.
struct State {
    std::string appKey;
    bool initialized = false;
    bool rewardedAvailable = false;
    bool interstitialReady = false;
    bool bannerLoaded = false;
    bool bannerShowing = false;
    int rewardedLoads = 0;
    int interstitialLoads = 0;
    int bannerLoads = 0;
    int served = 0;
    // Bumped by every start, so an answer meant for an earlier start is dropped.
    int generation = 0;
    // Keeps the showing alive from Show until its close.
    std::shared_ptr<MediationFullScreen> showing;
};

// The callback replaces the whole State, so flags, counters and the current showing are dropped
// together.
State& Current() {
    static State state;
    engine::Statics::Register(&state, [] { state = State{}; });
    return state;
}

struct Events {
    engine::Event<> initialized;
    engine::Event<MediationAdInfo> rewardedAvailable;
    engine::Event<> rewardedUnavailable;
    engine::Event<MediationAdInfo> rewardedClosed;
    engine::Event<MediationPlacement, MediationAdInfo> rewarded;
    engine::Event<MediationAdInfo> interstitialReady;
    engine::Event<MediationError> interstitialFailed;
    engine::Event<MediationAdInfo> interstitialClosed;
    engine::Event<MediationAdInfo> bannerLoaded;
    engine::Event<MediationError> bannerFailed;
};

// The events are emptied one by one. A new member of Events needs its own line here, or its
// listeners would survive the reset.
Events& TheEvents() {
    static Events events;
    engine::Statics::Register(&events, [] {
        Events& e = events;
        e.initialized.Clear();
        e.rewardedAvailable.Clear();
        e.rewardedUnavailable.Clear();
        e.rewardedClosed.Clear();
        e.rewarded.Clear();
        e.interstitialReady.Clear();
        e.interstitialFailed.Clear();
        e.interstitialClosed.Clear();
        e.bannerLoaded.Clear();
        e.bannerFailed.Clear();
    });
    return events;
}

// Each call takes a new number, shared by all ad units. A first load reports "sim-mediation-1" and
// showing that same ad then carries "sim-mediation-2", so the ids do not link a load to its
// showing.
MediationAdInfo Info(const char* unit) {
    MediationAdInfo info;
    info.adUnit = unit;
    info.instanceId = "sim-mediation-" + std::to_string(++Current().served);
    return info;
}

MediationError ErrorOf(const LoadAdError& error) {
    return MediationError{error.code, error.message};
}

// One full-screen showing; it lives while its overlay is up.
class MediationFullScreen : public FullScreenAd, public std::enable_shared_from_this<MediationFullScreen> {
public:
    MediationFullScreen(Kind kind, MediationAdInfo info) : kind_(kind), info_(std::move(info)) {}

    // The object must already be owned by a shared_ptr, since shared_from_this throws otherwise;
    // Show makes sure of that.
    void Open() {
        // Taken before the overlay opens, and from here the availability checks refuse a second
        // full-screen ad.
        FullScreenAd::SetOnScreen(shared_from_this());
        const float countdown = SimulatedNetwork::CountdownSeconds("mediation.countdownSeconds", 5.0);
        AdOverlay::Open(shared_from_this(), countdown, MediationAds::kRootName, kind_ == Kind::Rewarded);
    }

    void NotifyClicked() override {}
    // Interstitials earn nothing, and a second report for the same showing is ignored.
    void NotifyWatched() override {
        if (kind_ != Kind::Rewarded || watched_)
            return;
        // Set at once, although the payment is posted, so a close that comes in between knows a
        // reward is owed.
        watched_ = true;
        // The weak pointer keeps the posted step from prolonging the showing's life. If the
        // showing closed first, NotifyClosed has paid already and PayOnce does nothing more.
        MainThread::Post([self = weak_from_this()] {
            if (auto ad = self.lock())
                ad->PayOnce();
        });
    }
    void NotifyClosed() override {
        FullScreenAd::LeaveScreen(this);
        // A reward earned but not yet paid always comes before the close.
        if (watched_)
            PayOnce();
        State& s = Current();
        // A second owner until this method returns. Without it the reset below could destroy this
        // object while kind_ and info_ are still to be read.
        std::shared_ptr<MediationFullScreen> keep = s.showing;
        // Lets go of this showing and leaves a different one in place.
        if (s.showing.get() == this)
            s.showing.reset();
        // Copies the values instead of capturing this, as the object may be gone when the step
        // runs. A reward paid above is raised directly, so its listeners hear it ahead of this
        // posted event.
        MainThread::Post([kind = kind_, info = info_] {
            if (kind == Kind::Rewarded)
                TheEvents().rewardedClosed.Raise(info);
            else
                TheEvents().interstitialClosed.Raise(info);
        });
    }

private:
    // Reached from both the posted step and the close; paid_ makes whichever comes first the one
    // that pays.
    void PayOnce() {
        if (paid_)
            return;
        paid_ = true;
        MediationPlacement placement;
        placement.rewardName = ServicesConfig::Get().String("mediation.rewardName", "star");
        // The cast drops any fraction, so 2.9 would pay 2.
        placement.rewardAmount = static_cast<int>(SimulatedNetwork::NumberSetting("mediation.rewardAmount", 1.0, 0.0));
        TheEvents().rewarded.Raise(placement, info_);
    }

    Kind kind_;
    MediationAdInfo info_;
    bool watched_ = false;
    bool paid_ = false;
};

// Stored in State before Open, so the showing has its lasting owner by the time the overlay can
// report back.
void Show(Kind kind, MediationAdInfo info) {
    auto ad = std::make_shared<MediationFullScreen>(kind, std::move(info));
    Current().showing = ad;
    ad->Open();
}

} // namespace

void MediationAds::ValidateIntegration() {
    engine::Log::Info("Mediation integration: SimulatedMediation adapter present, no problems found");
}

// An empty key changes nothing, so an earlier start stays in force. A repeated start raises the
// event again and leaves the ready flags as they were.
void MediationAds::Init(const std::string& appKey) {
    State& s = Current();
    if (appKey.empty()) {
        engine::Log::Error("Mediation: an application key is needed to start");
        return;
    }
    s.appKey = appKey;
    s.initialized = true;
    // A load asked for in generation 1 finds 2 after another Init, and its answer is dropped with
    // no flag set and no event raised.
    ++s.generation;
    // Posted, so a listener added right after Init still hears it.
    MainThread::Post([] { TheEvents().initialized.Raise(); });
}

bool MediationAds::IsInitialized() {
    return Current().initialized;
}

// The request goes out even before Init; DecideFill is told whether the client has started and
// settles the answer.
void MediationAds::LoadRewardedVideo() {
    State& s = Current();
    ++s.rewardedLoads;
    SimulatedNetwork::DecideFill(
        s.initialized, "mediation-rewarded", s.appKey,
        [generation = s.generation](std::optional<LoadAdError> error) {
            State& now = Current();
            if (now.generation != generation)
                return;
            // No error means the ad was filled. A failed load also withdraws an ad that an earlier
            // load had made available.
            now.rewardedAvailable = !error;
            if (error)
                TheEvents().rewardedUnavailable.Raise();
            else
                TheEvents().rewardedAvailable.Raise(Info("rewarded"));
        },
        "mediation.rewarded.fill");
}

// While any full-screen ad is up this is false, but the flag is kept and counts again afterwards.
bool MediationAds::IsRewardedVideoAvailable() {
    return Current().rewardedAvailable && !FullScreenAd::OnScreen();
}

void MediationAds::ShowRewardedVideo() {
    if (!IsRewardedVideoAvailable()) {
        engine::Log::Warning("Mediation: no rewarded video to show");
        return;
    }
    // One load allows one showing; the next needs a new LoadRewardedVideo.
    Current().rewardedAvailable = false;
    Show(Kind::Rewarded, Info("rewarded"));
}

// Works like the rewarded load, except that a failure passes its code and message to the
// listeners.
void MediationAds::LoadInterstitial() {
    State& s = Current();
    ++s.interstitialLoads;
    SimulatedNetwork::DecideFill(
        s.initialized, "mediation-interstitial", s.appKey,
        [generation = s.generation](std::optional<LoadAdError> error) {
            State& now = Current();
            if (now.generation != generation)
                return;
            now.interstitialReady = !error;
            if (error)
                TheEvents().interstitialFailed.Raise(ErrorOf(*error));
            else
                TheEvents().interstitialReady.Raise(Info("interstitial"));
        },
        "mediation.interstitial.fill");
}

// OnScreen is shared with the rewarded kind, so a rewarded video on screen holds back an
// interstitial too.
bool MediationAds::IsInterstitialReady() {
    return Current().interstitialReady && !FullScreenAd::OnScreen();
}

void MediationAds::ShowInterstitial() {
    if (!IsInterstitialReady()) {
        engine::Log::Warning("Mediation: no interstitial to show");
        return;
    }
    Current().interstitialReady = false;
    Show(Kind::Interstitial, Info("interstitial"));
}

void MediationAds::LoadBanner(BannerSize, BannerPosition) {
    State& s = Current();
    ++s.bannerLoads;
    SimulatedNetwork::DecideFill(
        s.initialized, "mediation-banner", s.appKey,
        [generation = s.generation](std::optional<LoadAdError> error) {
            State& now = Current();
            if (now.generation != generation)
                return;
            // The showing flag is left alone: a banner that has just loaded stays hidden until
            // DisplayBanner is called.
            now.bannerLoaded = !error;
            if (error)
                TheEvents().bannerFailed.Raise(ErrorOf(*error));
            else
                TheEvents().bannerLoaded.Raise(Info("banner"));
        },
        "mediation.banner.fill");
}

// Copies the loaded flag, so calling this too early shows nothing, and a load finishing later does
// not show the banner by itself.
void MediationAds::DisplayBanner() {
    Current().bannerShowing = Current().bannerLoaded;
}
// The banner stays loaded, so DisplayBanner can bring it back without another load.
void MediationAds::HideBanner() {
    Current().bannerShowing = false;
}
// Clears both flags, so the banner has to be loaded again before it can be displayed.
void MediationAds::DestroyBanner() {
    Current().bannerLoaded = false;
    Current().bannerShowing = false;
}
bool MediationAds::IsBannerLoaded() {
    return Current().bannerLoaded;
}
bool MediationAds::IsBannerShowing() {
    return Current().bannerShowing;
}

// Counts requests, not filled ads.
int MediationAds::RewardedLoadsAsked() {
    return Current().rewardedLoads;
}
int MediationAds::InterstitialLoadsAsked() {
    return Current().interstitialLoads;
}
int MediationAds::BannerLoadsAsked() {
    return Current().bannerLoads;
}

// The getters from here on return the stored events themselves, so listeners stay attached across
// repeated Init calls.
engine::Event<>& MediationAds::OnInitializationCompleted() {
    return TheEvents().initialized;
}
engine::Event<MediationAdInfo>& MediationAds::OnRewardedVideoAvailable() {
    return TheEvents().rewardedAvailable;
}
engine::Event<>& MediationAds::OnRewardedVideoUnavailable() {
    return TheEvents().rewardedUnavailable;
}
engine::Event<MediationAdInfo>& MediationAds::OnRewardedVideoClosed() {
    return TheEvents().rewardedClosed;
}
// Raised at most once per showing, ahead of the close event.
engine::Event<MediationPlacement, MediationAdInfo>& MediationAds::OnRewardedVideoRewarded() {
    return TheEvents().rewarded;
}
engine::Event<MediationAdInfo>& MediationAds::OnInterstitialReady() {
    return TheEvents().interstitialReady;
}
engine::Event<MediationError>& MediationAds::OnInterstitialLoadFailed() {
    return TheEvents().interstitialFailed;
}
// Raised a step after the overlay closes, when the screen is free, so a listener may show the next
// ad.
engine::Event<MediationAdInfo>& MediationAds::OnInterstitialClosed() {
    return TheEvents().interstitialClosed;
}
engine::Event<MediationAdInfo>& MediationAds::OnBannerLoaded() {
    return TheEvents().bannerLoaded;
}
engine::Event<MediationError>& MediationAds::OnBannerLoadFailed() {
    return TheEvents().bannerFailed;
}

} // namespace sdk
