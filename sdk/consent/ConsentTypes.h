/*
 * Plain value types passed between the consent form, the consent information and their callers:
 * the status enums, the request parameters and the error with its codes. Errors travel in a
 * std::optional, where empty means success.
 */
#pragma once

#include <string>
#include <vector>

namespace sdk {

enum class ConsentStatus { Unknown, NotRequired, Required, Obtained };
enum class PrivacyOptionsRequirementStatus { Unknown, NotRequired, Required };
enum class DebugGeography { Disabled, EEA, NotEEA };

struct ConsentDebugSettings {
    DebugGeography debugGeography = DebugGeography::Disabled;
    std::vector<std::string> testDeviceHashedIds;
};

struct ConsentRequestParameters {
    bool tagForUnderAgeOfConsent = false;
    ConsentDebugSettings consentDebugSettings;
};

// An error of the consent stand-in: a code and a message.
struct FormError {
    int errorCode = 0;
    std::string message;

    std::string ToString() const { return "FormError " + std::to_string(errorCode) + ": " + message; }
};

namespace FormErrorCode {
// Zero is a real error code here, so test whether the optional is empty, not the code.
constexpr int kInternal = 0;
constexpr int kNetwork = 1;
constexpr int kNoForm = 2;
constexpr int kAlreadyShowing = 3;
constexpr int kNotRequired = 4;
} // namespace FormErrorCode

} // namespace sdk
