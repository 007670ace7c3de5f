// The consent information reading the host's answer to an update, then asked what it knows.

#include "fuzz/AnswerServer.h"
#include "fuzz/FuzzEngine.h"
#include "sdk/ServicesConfig.h"
#include "sdk/consent/ConsentInformation.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The engine and the server are static, so one pair serves every input of the process; the new
    // body and the restart begin each run.
    static wobo::fuzz::FuzzEngine folders;
    static wobo::fuzz::AnswerServer host;
    host.SetBody(wobo::fuzz::AsText(data, size));
    folders.Restart(engine::NetworkReachability::ViaLocalArea);
    sdk::ServicesConfig& config = sdk::ServicesConfig::Get();
    config.Set("host", host.Url());
    config.Set("consent.source", "host");

    bool answered = false;
    sdk::ConsentRequestParameters parameters;
    // The input's length picks the flag: 7 bytes give true, 8 give false, and the answer itself
    // keeps all its bytes.
    parameters.tagForUnderAgeOfConsent = (size & 1) != 0;
    sdk::ConsentInformation::Update(parameters, [&](std::optional<sdk::FormError>) { answered = true; });
    // Ends at the callback or after five steps, so an update left unanswered cannot hold up the
    // run.
    for (int i = 0; i < 5 && !answered; ++i)
        folders.Step();
    (void)sdk::ConsentInformation::GetConsentStatus();
    (void)sdk::ConsentInformation::IsConsentFormAvailable();
    (void)sdk::ConsentInformation::CanRequestAds();
    (void)sdk::ConsentInformation::GetPrivacyOptionsRequirementStatus();
    folders.Stop();
    return 0;
}
