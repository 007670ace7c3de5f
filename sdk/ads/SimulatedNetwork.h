#pragma once

#include "sdk/ads/AdTypes.h"

#include <functional>
#include <optional>
#include <string>

namespace sdk {

// How the simulated ad networks decide a load, shared by every format so they all read the services
// settings the same way.
class SimulatedNetwork {
public:
    using Answer = std::function<void(std::optional<LoadAdError> error)>;

    // Answers on the main thread, never inside the call: fails when the network was not started, the
    // unit is empty or the device is offline; otherwise, with "ads.fillFromHost" set, by the answer of
    // GET <host>/ads/fill?format=<format>&unit=<unit> ({"fill": true|false}); else by "<fillKey>",
    // which defaults to "ads.fill", true when left out.
    static void DecideFill(bool started, const std::string& format, const std::string& unit, Answer answer,
                           const std::string& fillKey = "ads.fill");

    // A boolean setting; anything else is logged and gives the fallback.
    static bool BoolSetting(const std::string& key, bool fallback);
    // A number of at least `least`; anything else (NaN included) is logged and gives the fallback.
    static double NumberSetting(const std::string& key, double fallback, double least);
    // How long the close button stays off, held to what a child can wait through.
    static float CountdownSeconds(const std::string& key, double fallback);
    // What one impression earned, by "<prefix>.paidValueMicros" and "<prefix>.currencyCode".
    static AdValue PaidValue(const std::string& prefix);

    static LoadAdError MakeLoadError(int code, std::string message, const std::string& unit);
};

} // namespace sdk
