#include "sdk/ads/InterstitialAd.h"
#include "engine/data/JsonHelpers.h"

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Statics.h"
#include "engine/platform/Application.h"
#include "engine/platform/Engine.h"
#include "sdk/MainThread.h"
#include "sdk/ServicesConfig.h"
#include "sdk/ads/AdOverlay.h"
#include "sdk/ads/MobileAds.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace sdk {

namespace {

std::weak_ptr<InterstitialAd>& ShowingAd() {
    static std::weak_ptr<InterstitialAd> showing;
    engine::Statics::Register(&showing, [] { showing.reset(); });
    return showing;
}

int& ResponseCounter() {
    static int counter = 0;
    engine::Statics::Register(&counter, [] { counter = 0; });
    return counter;
}

std::string Escape(const std::string& text) {
    std::string out;
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", c);
            out += buf;
        }
    }
    return out;
}

// A boolean setting; anything else is logged and gives the fallback.
bool BoolSetting(const std::string& key, bool fallback) {
    const engine::Json& value = ServicesConfig::Get().Value(key);
    if (value.is_null())
        return fallback;
    if (!value.is_boolean()) {
        engine::Log::Warning("Services setting \"" + key + "\" is not true or false; " + (fallback ? "true" : "false") +
                             " is used");
        return fallback;
    }
    return value.get<bool>();
}

double NumberSetting(const std::string& key, double fallback, double least) {
    const engine::Json& value = ServicesConfig::Get().Value(key);
    if (value.is_null())
        return fallback;
    // Written so that NaN fails it too.
    if (!value.is_number() || !(value.get<double>() >= least)) {
        engine::Log::Warning("Services setting \"" + key + "\" is not a number of at least " + std::to_string(least) +
                             "; " + std::to_string(fallback) + " is used");
        return fallback;
    }
    return value.get<double>();
}

// How long the ad's close button stays off. Held to what a child can wait through: a huge or infinite
// setting would keep the ad on screen for good.
float CountdownSeconds() {
    constexpr const char* kKey = "ads.interstitial.countdownSeconds";
    const double seconds = NumberSetting(kKey, 5.0, 0.0);
    const double most = AdOverlay::kMaxCountdownSeconds;
    if (seconds <= most)
        return static_cast<float>(seconds);
    engine::Log::Warning(std::string("Services setting \"") + kKey + "\" (" + std::to_string(seconds) +
                         ") is longer than a child can wait; " + std::to_string(most) + " is used");
    return AdOverlay::kMaxCountdownSeconds;
}

// What an impression earned, in millionths; past this it is a setting gone wrong, not a price.
constexpr double kMostPaidMicros = 1e15;

LoadAdError MakeLoadError(int code, std::string message, const std::string& unit) {
    LoadAdError error;
    error.code = code;
    error.message = std::move(message);
    error.responseInfo = "{Unit: " + unit + "}";
    return error;
}

void Answer(const InterstitialAd::LoadCallback& onLoaded, const std::string& unit, std::optional<LoadAdError> error) {
    if (!onLoaded)
        return;
    if (error) {
        onLoaded(nullptr, std::move(error));
        return;
    }
    const std::string responseId = "sim-" + std::to_string(++ResponseCounter());
    onLoaded(std::make_shared<InterstitialAd>(unit, engine::Time::realtimeSinceStartup(), responseId), std::nullopt);
}

// {"fill": true|false} from the host; anything else fails the load.
std::optional<LoadAdError> FillFromAnswer(const engine::WebResponse& response, const std::string& unit) {
    if (!response.ok)
        return MakeLoadError(AdErrorCode::kNetwork, response.error.empty() ? "request failed" : response.error, unit);
    std::string why;
    const std::optional<nlohmann::json> answer = engine::ParseJsonSorted(response.body, &why);
    const nlohmann::json* fill = nullptr;
    if (answer && answer->is_object())
        if (auto found = answer->find("fill"); found != answer->end() && found->is_boolean())
            fill = &*found;
    if (!fill) {
        engine::Log::Warning("Ad fill answer is not {\"fill\": true|false}" + (answer ? "" : " (" + why + ")") +
                             "; the load fails");
        return MakeLoadError(AdErrorCode::kInternal, "malformed fill answer", unit);
    }
    if (!fill->get<bool>())
        return MakeLoadError(AdErrorCode::kNoFill, "No fill.", unit);
    return std::nullopt;
}

} // namespace

InterstitialAd::InterstitialAd(std::string unit, double loadedAt, std::string responseId)
    : unit_(std::move(unit)), loadedAt_(loadedAt), responseId_(std::move(responseId)) {}

void InterstitialAd::Load(const std::string& adUnitId, const AdRequest& /*request*/, LoadCallback onLoaded) {
    auto answerLater = [onLoaded, adUnitId](std::optional<LoadAdError> error) {
        MainThread::Post([onLoaded, adUnitId, error] { Answer(onLoaded, adUnitId, error); });
    };
    if (!MobileAds::IsInitialized())
        return answerLater(
            MakeLoadError(AdErrorCode::kNotInitialized, "The ad network has not been started.", adUnitId));
    if (adUnitId.empty())
        return answerLater(MakeLoadError(AdErrorCode::kInvalidRequest, "Invalid ad unit id.", adUnitId));
    if (engine::Application::internetReachability() == engine::NetworkReachability::NotReachable)
        return answerLater(MakeLoadError(AdErrorCode::kNetwork, "no network", adUnitId));
    engine::Engine* running = engine::Engine::Current();
    if (BoolSetting("ads.fillFromHost", false) && running) {
        const ServicesConfig& config = ServicesConfig::Get();
        const std::string url = config.Url("/ads/fill?format=interstitial&unit=" + Escape(adUnitId));
        running->web().Get(
            url,
            [onLoaded, adUnitId](const engine::WebResponse& response) {
                Answer(onLoaded, adUnitId, FillFromAnswer(response, adUnitId));
            },
            NumberSetting("ads.requestTimeout", 10.0, 0.1));
        return;
    }
    if (!BoolSetting("ads.fill", true))
        return answerLater(MakeLoadError(AdErrorCode::kNoFill, "No fill.", adUnitId));
    answerLater(std::nullopt);
}

std::optional<AdError> InterstitialAd::WhyNotShowable() const {
    auto error = [](int code, const char* message) { return AdError{code, message, "sdk.ads"}; };
    if (destroyed_)
        return error(AdErrorCode::kInternal, "The ad has been destroyed.");
    if (shown_)
        return error(AdErrorCode::kAlreadyShown, "The ad has already been shown.");
    const double expiry = NumberSetting("ads.interstitial.expirySeconds", 3600.0, 0.0);
    if (engine::Time::realtimeSinceStartup() - loadedAt_ > expiry)
        return error(AdErrorCode::kExpired, "The ad has expired.");
    if (Showing())
        return error(AdErrorCode::kAnotherAdShowing, "Another ad is showing.");
    return std::nullopt;
}

bool InterstitialAd::CanShowAd() const {
    return !WhyNotShowable();
}

void InterstitialAd::Show() {
    std::weak_ptr<InterstitialAd> self = weak_from_this();
    if (std::optional<AdError> why = WhyNotShowable()) {
        MainThread::Post([self, error = *why] {
            if (auto ad = self.lock(); ad && !ad->destroyed_)
                ad->OnAdFullScreenContentFailed.Raise(error);
        });
        return;
    }
    shown_ = true;
    showing_ = true;
    ShowingAd() = self;
    overlay_ = AdOverlay::Open(shared_from_this(), CountdownSeconds());
    MainThread::Post([self] {
        auto ad = self.lock();
        if (!ad || ad->destroyed_ || !ad->showing_)
            return;
        ad->OnAdFullScreenContentOpened.Raise();
        ad->OnAdImpressionRecorded.Raise();
        AdValue value;
        value.valueMicros = static_cast<std::int64_t>(
            std::min(NumberSetting("ads.interstitial.paidValueMicros", 1500000.0, 0.0), kMostPaidMicros));
        value.currencyCode = ServicesConfig::Get().String("ads.interstitial.currencyCode", "USD");
        ad->OnAdPaid.Raise(value);
    });
}

void InterstitialAd::Destroy() {
    destroyed_ = true;
    OnAdPaid.Clear();
    OnAdImpressionRecorded.Clear();
    OnAdClicked.Clear();
    OnAdFullScreenContentOpened.Clear();
    OnAdFullScreenContentClosed.Clear();
    OnAdFullScreenContentFailed.Clear();
    if (AdOverlay* overlay = overlay_.Get())
        overlay->Close(false);
    if (showing_) {
        showing_ = false;
        ShowingAd().reset();
    }
}

std::string InterstitialAd::GetResponseInfo() const {
    return "{ResponseId: " + responseId_ + ", Unit: " + unit_ + ", Adapter: SimulatedNetwork}";
}

InterstitialAd* InterstitialAd::Showing() {
    return ShowingAd().lock().get();
}

void InterstitialAd::NotifyClicked() {
    if (!destroyed_)
        OnAdClicked.Raise();
}

void InterstitialAd::NotifyClosed() {
    if (!showing_)
        return;
    showing_ = false;
    ShowingAd().reset();
    overlay_.Reset();
    if (!destroyed_)
        OnAdFullScreenContentClosed.Raise();
}

} // namespace sdk
