/*
 * Decides whether an ad load fills and reads the ad settings behind that choice, the countdown and
 * the payment. DecideFill first rules out loads that cannot work, then asks the host or the
 * settings; an empty optional means the load filled, and an error says why it did not. The setting
 * readers treat a missing value as normal and use the fallback silently, while a value of the
 * wrong kind is logged first.
 */
#include "sdk/ads/SimulatedNetwork.h"

#include "engine/base/Log.h"
#include "engine/data/JsonHelpers.h"
#include "engine/platform/Application.h"
#include "engine/platform/Engine.h"
#include "sdk/MainThread.h"
#include "sdk/ServicesConfig.h"
#include "sdk/ads/AdOverlay.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace sdk {

namespace {

// Percent-encodes a unit id for the query string, byte by byte: "a b" becomes "a%20b", and a
// two-byte UTF-8 letter becomes two escapes. The bytes are unsigned because std::isalnum is
// undefined for negative values; buf holds the percent sign, two hex digits and the terminator.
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

// What an impression earned, in millionths; past this it is a setting gone wrong, not a price.
constexpr double kMostPaidMicros = 1e15;

// {"fill": true|false} from the host; anything else fails the load.
std::optional<LoadAdError> FillFromAnswer(const engine::WebResponse& response, const std::string& unit) {
    // The error code tells the cases apart: kNetwork when the request itself failed, kInternal
    // when the answer cannot be used, and kNoFill when the host plainly said false.
    if (!response.ok)
        return SimulatedNetwork::MakeLoadError(AdErrorCode::kNetwork,
                                               response.error.empty() ? "request failed" : response.error, unit);
    std::string why;
    const std::optional<nlohmann::json> answer = engine::ParseJsonSorted(response.body, &why);
    // Points into answer, so it is valid only while answer lives. It stays null for bad JSON, a
    // non-object, a missing "fill" or a value such as "true" in quotes, and all of these end in
    // the same error.
    const nlohmann::json* fill = nullptr;
    if (answer && answer->is_object())
        if (auto found = answer->find("fill"); found != answer->end() && found->is_boolean())
            fill = &*found;
    if (!fill) {
        engine::Log::Warning("Ad fill answer is not {\"fill\": true|false}" + (answer ? "" : " (" + why + ")") +
                             "; the load fails");
        return SimulatedNetwork::MakeLoadError(AdErrorCode::kInternal, "malformed fill answer", unit);
    }
    if (!fill->get<bool>())
        return SimulatedNetwork::MakeLoadError(AdErrorCode::kNoFill, "No fill.", unit);
    return std::nullopt;
}

} // namespace

LoadAdError SimulatedNetwork::MakeLoadError(int code, std::string message, const std::string& unit) {
    LoadAdError error;
    error.code = code;
    error.message = std::move(message);
    error.responseInfo = "{Unit: " + unit + "}";
    return error;
}

bool SimulatedNetwork::BoolSetting(const std::string& key, bool fallback) {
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

double SimulatedNetwork::NumberSetting(const std::string& key, double fallback, double least) {
    // A value below the minimum gives the fallback and is not raised to the minimum: an
    // "ads.requestTimeout" of 0.05, with a least of 0.1, becomes 10 seconds. Positive infinity
    // passes, so callers that need an upper bound must set their own.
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

float SimulatedNetwork::CountdownSeconds(const std::string& key, double fallback) {
    const double seconds = NumberSetting(key, fallback, 0.0);
    // Compared as double before narrowing, so a huge setting is capped and never cast to float.
    // The fallback goes through the same cap.
    const double most = AdOverlay::kMaxCountdownSeconds;
    if (seconds <= most)
        return static_cast<float>(seconds);
    // A huge or infinite setting would keep the ad on screen for good.
    engine::Log::Warning("Services setting \"" + key + "\" (" + std::to_string(seconds) +
                         ") is longer than a child can wait; " + std::to_string(most) + " is used");
    return AdOverlay::kMaxCountdownSeconds;
}

AdValue SimulatedNetwork::PaidValue(const std::string& prefix) {
    AdValue value;
    // Capped before the cast, since converting a double outside the range of int64 is undefined;
    // 1e15 fits well within it. The default of 1500000 millionths is 1.5 units of the currency,
    // and any fraction of a millionth is cut off.
    value.valueMicros = static_cast<std::int64_t>(
        std::min(NumberSetting(prefix + ".paidValueMicros", 1500000.0, 0.0), kMostPaidMicros));
    value.currencyCode = ServicesConfig::Get().String(prefix + ".currencyCode", "USD");
    return value;
}

void SimulatedNetwork::DecideFill(bool started, const std::string& format, const std::string& unit, Answer answer,
                                  const std::string& fillKey) {
    // Posts even answers that are already known, so a caller can finish its own set-up before the
    // callback runs. The error and callback are copied into the task, because DecideFill has
    // returned by then.
    auto answerLater = [answer](std::optional<LoadAdError> error) {
        MainThread::Post([answer, error] {
            if (answer)
                answer(error);
        });
    };
    // The order decides which error is reported when several apply: an empty unit on a network
    // that was not started gives kNotInitialized.
    if (!started)
        return answerLater(MakeLoadError(AdErrorCode::kNotInitialized, "The ad network has not been started.", unit));
    if (unit.empty())
        return answerLater(MakeLoadError(AdErrorCode::kInvalidRequest, "Invalid ad unit id.", unit));
    if (engine::Application::internetReachability() == engine::NetworkReachability::NotReachable)
        return answerLater(MakeLoadError(AdErrorCode::kNetwork, "no network", unit));
    engine::Engine* running = engine::Engine::Current();
    // When the host decides, fillKey is not read. With no engine running there is nothing to send
    // the request, so the settings below decide even if "ads.fillFromHost" is true.
    if (BoolSetting("ads.fillFromHost", false) && running) {
        const std::string url = ServicesConfig::Get().Url("/ads/fill?format=" + format + "&unit=" + Escape(unit));
        running->web().Get(
            url,
            [answer, unit](const engine::WebResponse& response) {
                if (answer)
                    answer(FillFromAnswer(response, unit));
            },
            NumberSetting("ads.requestTimeout", 10.0, 0.1));
        return;
    }
    // The format's own key wins over "ads.fill": with "ads.rewarded.fill" true and "ads.fill"
    // false, a rewarded load fills. If the format's key is missing or not a boolean, "ads.fill"
    // decides. The equality test avoids reading "ads.fill" twice, which would log a bad value
    // twice.
    const bool fills =
        fillKey == "ads.fill" ? BoolSetting("ads.fill", true) : BoolSetting(fillKey, BoolSetting("ads.fill", true));
    if (!fills)
        return answerLater(MakeLoadError(AdErrorCode::kNoFill, "No fill.", unit));
    answerLater(std::nullopt);
}

} // namespace sdk
