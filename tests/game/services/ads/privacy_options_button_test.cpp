/*
 * Runs the privacy options button against a scripted consent answer: settings supply the status
 * and the requirement, an update reads them, and stepped frames let the component react. The
 * result is read from whether the button's object is still active and how many native dialogs are
 * open. Both tests settle consent before they make the button, so its first frame already has an
 * answer to act on.
 */
#include "tests/game/services/ads/AdsTest.h"

#include "engine/ui/Button.h"
#include "game/services/ads/PrivacyOptionsButton.h"
#include "sdk/consent/ConsentInformation.h"

namespace wobo::test {
namespace {

class PrivacyOptionsButtonTest : public AdsTest {
protected:
    // Settles the consent information with privacy options required or not.
    void Consent(bool privacyOptionsRequired) {
        SetOnline(true);
        sdk::ServicesConfig::Get().Set("consent.source", "settings");
        sdk::ServicesConfig::Get().Set(
            "consent.info", engine::Json{{"status", "obtained"}, {"privacyOptionsRequired", privacyOptionsRequired}});
        sdk::ConsentInformation::Update({}, nullptr);
        Step();
    }
    PrivacyOptionsButton* MakeButton() {
        engine::GameObject* go = engine::GameObject::Create("PrivacyButton");
        // The Button goes on first, so it is already there when PrivacyOptionsButton is added; the
        // click test then expects privacyButton to be filled without assigning it.
        go->AddComponent<engine::Button>();
        return go->AddComponent<PrivacyOptionsButton>();
    }
};

TEST_F(PrivacyOptionsButtonTest, WithoutPrivacyOptionsRequiredTheButtonHidesItself) {
    Consent(false);
    PrivacyOptionsButton* button = MakeButton();
    Step();
    EXPECT_FALSE(button->gameObject()->activeSelf());
    EXPECT_EQ(sdk::NativeDialogs::OpenCount(), 0u);
}

TEST_F(PrivacyOptionsButtonTest, AClickOpensTheFormAndTheButtonStaysWhileOptionsAreStillRequired) {
    Consent(true);
    PrivacyOptionsButton* button = MakeButton();
    Step();
    ASSERT_TRUE(button->gameObject()->activeSelf());
    ASSERT_NE(button->privacyButton.Get(), nullptr);
    button->privacyButton->Invoke();
    Step();
    EXPECT_TRUE(log.Contains("Showing privacy options form using button."));
    ASSERT_EQ(sdk::NativeDialogs::OpenCount(), 1u);
    // Disagree closes the dialog but leaves the configured requirement at true, so the button must
    // stay usable while ad requests remain barred.
    ASSERT_TRUE(sdk::NativeDialogs::Answer("Disagree"));
    Step();
    EXPECT_TRUE(button->gameObject()->activeSelf());
    EXPECT_TRUE(button->privacyButton->interactable);
    EXPECT_FALSE(sdk::ConsentInformation::CanRequestAds());

    // The requirement gone by the time the form is dismissed: the button goes too.
    button->ShowPrivacyOptionsForm();
    // The form is opened while options are still required, and the settings change only while it
    // is up, so the check has to use the value at dismissal.
    Step();
    sdk::ServicesConfig::Get().Set("consent.info",
                                   engine::Json{{"status", "obtained"}, {"privacyOptionsRequired", false}});
    sdk::ConsentInformation::Update({}, nullptr);
    Step();
    ASSERT_TRUE(sdk::NativeDialogs::Answer("Close"));
    Step();
    EXPECT_FALSE(button->gameObject()->activeSelf());
}

} // namespace
} // namespace wobo::test
