#pragma once

#include "sdk/consent/ConsentTypes.h"

#include <functional>
#include <optional>

namespace sdk {

// The consent information of this device. An update asks GET <host>/consent/info (services
// setting "consent.source": "host") or takes "consent.info" from the settings ("settings"); the
// answer is {"status": "unknown"|"notRequired"|"required"|"obtained", "formAvailable": bool,
// "privacyOptionsRequired": bool}. Offline, or when the host does not answer within
// "consent.timeout" seconds, the update reports an error and the status stays as it was.
class ConsentInformation {
public:
    using UpdateCallback = std::function<void(std::optional<FormError> error)>;

    static void Update(const ConsentRequestParameters& parameters, UpdateCallback onUpdated);
    static ConsentStatus GetConsentStatus();
    static bool IsConsentFormAvailable();
    // Obtained with the player's agreement, or not required.
    static bool CanRequestAds();
    static PrivacyOptionsRequirementStatus GetPrivacyOptionsRequirementStatus();
    // Back to nothing known, as on a fresh install.
    static void Reset();

    // What the last update asked with.
    static const ConsentRequestParameters& lastParameters();
    // The player's answer on a form.
    static void RecordChoice(bool agreed);
};

} // namespace sdk
