#pragma once

#include <cstdint>
#include <string>

namespace sdk {

// An error of the simulated ad network: a code, a message and where it came from.
struct AdError {
    int code = 0;
    std::string message;
    std::string domain = "sdk.ads";

    std::string ToString() const {
        return "Code: " + std::to_string(code) + ", Message: " + message + ", Domain: " + domain;
    }
};

// A failed load; the response text says which request it was.
struct LoadAdError : AdError {
    std::string responseInfo;
};

// What an ad earned, in millionths of the currency.
struct AdValue {
    enum class Precision { Unknown, Estimated, PublisherProvided, Precise };
    std::int64_t valueMicros = 0;
    std::string currencyCode;
    Precision precision = Precision::Estimated;
    // The value in whole currency units, rounded down.
    std::int64_t Value() const { return valueMicros / 1000000; }
};

// Targeting of one request; the simulated network reads none of it but keeps the keywords for tests.
struct AdRequest {
    std::string keywords;
};

enum class AdFormat { Banner, Interstitial, Rewarded };

// Error codes the simulated network reports.
namespace AdErrorCode {
constexpr int kInternal = 0;
constexpr int kInvalidRequest = 1;
constexpr int kNetwork = 2;
constexpr int kNoFill = 3;
constexpr int kNotInitialized = 4;
constexpr int kAlreadyShown = 5;
constexpr int kExpired = 6;
constexpr int kAnotherAdShowing = 7;
} // namespace AdErrorCode

} // namespace sdk
