/*
 * Shows the terms dialog, records its acceptance and opens its two pages through the parental
 * gate. IsConsentAgreed tells a caller whether the dialog is still due. Accepting writes the key
 * that it looks for, runs action and hides the dialog; Close only hides and destroys it. closing_
 * makes either ending final.
 */
#include "game/services/gates/ConsentDialog.h"

#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectWorld.h"
#include "engine/platform/Engine.h"
#include "engine/ui/Text.h"
#include "game/services/plugin/PluginManager.h"
#include "sdk/ServicesConfig.h"
#include "sdk/browser/UrlOpener.h"
#include "sdk/consent/ConsentInformation.h"

namespace wobo {

namespace {

void Show(engine::Text* label, const char* key, const char* fallback) {
    if (label)
        label->text = PluginManager::Text(key, fallback);
}

} // namespace

// A stored key settles it without asking the SDK. With no engine running, the SDK's status alone
// decides.
bool ConsentDialog::IsConsentAgreed() {
    engine::Engine* running = engine::Engine::Current();
    if (running && running->settings().HasKey(CONSENT_AGREEMENT))
        return true;
    return sdk::ConsentInformation::GetConsentStatus() != sdk::ConsentStatus::NotRequired;
}

void ConsentDialog::Start() {
    Show(headerText.Get(), "privacy & terms", "Privacy & Terms");
    Show(termsConditions.Get(), "new_terms_of_service",
         "When you play the game, you confirm and agree to the terms of service and privacy policy");
    Show(confirm.Get(), "continue", "Continue");
    Show(privacyPolicyText.Get(), "privacy_policy", "Privacy Policy");
    Show(termsOfServiceText.Get(), "terms_of_service_text", "Terms Of Service");
}

void ConsentDialog::AcceptedTermsAndConditions() {
    if (closing_)
        return;
    if (engine::Engine* running = engine::Engine::Current()) {
        // Only the key's presence counts; the value is the empty date's text.
        running->settings().SetString(CONSENT_AGREEMENT, "0001-01-01T00:00:00");
        running->settings().Save();
    }
    // Runs after the key is saved, so code called from here already finds the consent agreed.
    if (action)
        action();
    closing_ = true;
    gameObject()->SetActive(false);
    // The dialog is hidden at once but lives for another second; closing_ turns further accept or
    // close calls in that time into nothing.
    engine::Destroy(gameObject(), 1.0f);
}

// Neither stores the key nor calls action.
void ConsentDialog::Close() {
    if (closing_)
        return;
    closing_ = true;
    gameObject()->SetActive(false);
    engine::Destroy(gameObject());
}

void ConsentDialog::OpenPrivacyPolicyLink() {
    OpenBehindGate("consentDialog.privacyPolicyUrl");
}

void ConsentDialog::OpenTermsOfServicesLink() {
    OpenBehindGate("consentDialog.termsOfServiceUrl");
}

void ConsentDialog::OpenBehindGate(const std::string& settingKey) {
    PluginManager* registry = PluginManager::Instance();
    // Without a gate the link is refused rather than opened unguarded.
    if (!registry || !registry->UI) {
        engine::Log::Warning("ConsentDialog: no parental gate to ask; the page stays closed");
        return;
    }
    const std::string url = sdk::ServicesConfig::Get().String(settingKey);
    // The address is read beforehand and captured by value, so the answer can arrive after this
    // dialog is gone.
    registry->UI->ShowParentalDialog(
        [url](bool granted) {
            if (granted)
                sdk::UrlOpener::Open(url);
        },
        false);
}

} // namespace wobo
