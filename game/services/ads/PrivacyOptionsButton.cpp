/*
 * Shows or hides a button for the privacy options form by the consent status. Awake finds the
 * button, Start hides the object or connects the click, and the click opens the form. When the
 * form reports back, the status is asked again and the button follows it.
 */
#include "game/services/ads/PrivacyOptionsButton.h"

#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "sdk/consent/ConsentForm.h"
#include "sdk/consent/ConsentInformation.h"

namespace wobo {

namespace {
bool PrivacyOptionsRequired() {
    return sdk::ConsentInformation::GetPrivacyOptionsRequirementStatus() ==
           sdk::PrivacyOptionsRequirementStatus::Required;
}
} // namespace

void PrivacyOptionsButton::Awake() {
    privacyButton = gameObject()->GetComponent<engine::Button>();
}

void PrivacyOptionsButton::Start() {
    if (!PrivacyOptionsRequired()) {
        // No click listener is added on this path.
        gameObject()->SetActive(false);
        return;
    }
    if (engine::Button* button = privacyButton.Get())
        button->onClick.AddListener(this, [this] { ShowPrivacyOptionsForm(); });
}

void PrivacyOptionsButton::ShowPrivacyOptionsForm() {
    engine::Log::Info("Showing privacy options form using button.");
    sdk::ConsentForm::ShowPrivacyOptionsForm(
        [self = engine::Ref<PrivacyOptionsButton>(this)](std::optional<sdk::FormError> error) {
            if (error)
                engine::Log::Error("Error showing privacy options form with error: " + error->message);
            // Runs after an error too, so the button follows the current status either way.
            if (self)
                self->OnFormDismissed();
        });
}

void PrivacyOptionsButton::OnFormDismissed() {
    const bool required = PrivacyOptionsRequired();
    if (engine::Button* button = privacyButton.Get()) {
        button->interactable = required;
        button->gameObject()->SetActive(required);
    }
}

} // namespace wobo
