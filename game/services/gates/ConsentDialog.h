#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <functional>
#include <string>

namespace engine {
class Text;
}

namespace wobo {

// The game's own terms of service and privacy policy, accepted once. Its two links are grown-up
// pages: they open behind the parental gate. Back closes it without accepting, so it comes again
// on the next start of the home screen.
class ConsentDialog : public engine::Component {
public:
    static constexpr const char* CONSENT_AGREEMENT = "CONSENT_AGREEMENT";
    // The template the dialog is made from, in the core bundle.
    static constexpr const char* kTemplatePath = "Consent PrivacyPolicy.template.json";

    std::function<void()> action;
    engine::Ref<engine::Text> headerText;
    engine::Ref<engine::Text> termsConditions;
    engine::Ref<engine::Text> confirm;
    engine::Ref<engine::Text> privacyPolicyText;
    engine::Ref<engine::Text> termsOfServiceText;

    // Accepted before, or the consent SDK reports any status but "not required" (its "unknown"
    // included): the dialog is due only where the SDK leaves consent to the game.
    static bool IsConsentAgreed();

    void Start() override;
    void AcceptedTermsAndConditions();
    void OpenPrivacyPolicyLink();
    void OpenTermsOfServicesLink();
    // Closes the dialog unaccepted.
    void Close();
    bool IsClosing() const { return closing_; }

private:
    void OpenBehindGate(const std::string& settingKey);

    bool closing_ = false;
};

} // namespace wobo
