/*
 * Follows the consent dialog from the SDK status that makes it due to the stored key that settles
 * the matter. The cases raise it either through the registry's UI or by loading the home screen,
 * then accept it, close it or follow its links. Accepting stores CONSENT_AGREEMENT, runs the
 * caller's action and removes the object later; closing stores nothing. The links pass through the
 * parental gate first, so the gate can lie on top of the dialog and take the back press.
 */
#include "game/services/gates/ConsentDialog.h"

#include "engine/platform/Application.h"
#include "engine/ui/Text.h"
#include "game/frontend/home/HomeScreenPlayBtn.h"
#include "sdk/ServicesConfig.h"
#include "sdk/browser/UrlOpener.h"
#include "sdk/consent/ConsentInformation.h"
#include "tests/game/services/OverlaysTest.h"

namespace wobo {
namespace {

constexpr const char* kDialog = "ConsentDialog(Clone)";

class ConsentDialogTest : public test::OverlaysTest {
protected:
    // The consent SDK's status as an update from the settings leaves it.
    void SdkSays(const std::string& status) {
        // The status has to be in the settings before Update runs. The network is reachable only
        // around that update, so what follows runs offline.
        sdk::ServicesConfig::Get().Set("consent.source", "settings");
        sdk::ServicesConfig::Get().Set("consent.info.status", status);
        engine::Application::SetInternetReachability(engine::NetworkReachability::ViaLocalArea);
        sdk::ConsentInformation::Update({}, nullptr);
        Step();
        engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
    }
    ConsentDialog* Dialog() {
        engine::GameObject* go = Find(kDialog);
        return go ? go->GetComponent<ConsentDialog>() : nullptr;
    }
    // Steps once before looking the dialog up, and returns null if none came up, so callers assert
    // on it first.
    ConsentDialog* Show(std::function<void()> action = nullptr) {
        registry->UI->showConsentDialog(std::move(action));
        Step();
        return Dialog();
    }
};

// Every SDK status but "not required" counts as agreed, "unknown" (offline, before any update) too.
TEST_F(ConsentDialogTest, TheDialogIsDueOnlyWhereTheSdkLeavesConsentToTheGame) {
    struct Case {
        const char* status;
        bool agreed;
    };
    // The null row makes no update at all, which leaves the status as Reset left it.
    const Case cases[] = {
        {nullptr, true}, {"notRequired", false}, {"required", true}, {"obtained", true}, {"unknown", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status ? c.status : "no update yet");
        sdk::ConsentInformation::Reset();
        if (c.status)
            SdkSays(c.status);
        EXPECT_EQ(ConsentDialog::IsConsentAgreed(), c.agreed);
        engine().settings().SetString(ConsentDialog::CONSENT_AGREEMENT, "whatever it holds");
        EXPECT_TRUE(ConsentDialog::IsConsentAgreed()) << "a stored key is enough";
        // Without this the key from the first row would make the "notRequired" row count as
        // agreed.
        engine().settings().DeleteKey(ConsentDialog::CONSENT_AGREEMENT);
    }
}

TEST_F(ConsentDialogTest, TheHomeScreenShowsItUntilItIsAccepted) {
    SdkSays("notRequired");
    ASSERT_NE(engine().scenes().LoadScene("HomeScreen"), nullptr);
    // The home screen asks half a second after it starts.
    Step(40);
    ConsentDialog* dialog = Dialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->headerText->text, "Privacy & Terms");
    EXPECT_EQ(dialog->confirm->text, "Continue");
    Click(std::string(kDialog) + "/Card/ContinueButton");
    EXPECT_EQ(Dialog(), nullptr) << "hidden at once";
    EXPECT_TRUE(engine().settings().HasKey(ConsentDialog::CONSENT_AGREEMENT));
    ASSERT_NE(engine().scenes().LoadScene("HomeScreen"), nullptr);
    // The same 40 frames brought the dialog up before, about 0.67 s at 60 frames a second, so its
    // absence now means that the home screen did not ask.
    Step(40);
    EXPECT_EQ(Dialog(), nullptr) << "accepted once is accepted for good";
}

TEST_F(ConsentDialogTest, AcceptingRunsTheActionAndTheObjectGoesASecondLater) {
    int accepted = 0;
    ConsentDialog* dialog = Show([&] { ++accepted; });
    ASSERT_NE(dialog, nullptr);
    // The reference turns false once the object is destroyed, which the raw dialog pointer could
    // not tell.
    engine::Ref<engine::GameObject> object(dialog->gameObject());
    dialog->AcceptedTermsAndConditions();
    // The object outlives the first call, so a second tap can still arrive; it must not run the
    // action again.
    dialog->AcceptedTermsAndConditions();
    EXPECT_EQ(accepted, 1);
    Seconds(0.9);
    EXPECT_TRUE(object);
    // 0.9 s and 0.3 s make 1.2 s, just past the second the object is kept.
    Seconds(0.3);
    EXPECT_FALSE(object);
    // A second dialog (the consent update) without an action only stores the key again.
    ASSERT_NE(Show(), nullptr);
    Dialog()->AcceptedTermsAndConditions();
    EXPECT_TRUE(engine().settings().HasKey(ConsentDialog::CONSENT_AGREEMENT));
}

TEST_F(ConsentDialogTest, ItsLinksOpenOnlyBehindTheGateAndBackClosesWhatIsOnTop) {
    ASSERT_NE(Show(), nullptr);
    Click(std::string(kDialog) + "/Card/PrivacyPolicyButton");
    ASSERT_NE(Find("ParentalGateAge(Clone)"), nullptr);
    EXPECT_TRUE(sdk::UrlOpener::Opened().empty());
    Back();
    EXPECT_EQ(Find("ParentalGateAge(Clone)"), nullptr);
    EXPECT_NE(Dialog(), nullptr) << "that back press was the gate's";
    EXPECT_TRUE(sdk::UrlOpener::Opened().empty());

    Click(std::string(kDialog) + "/Card/TermsOfServiceButton");
    for (char key : std::string("1980"))
        Click(std::string("ParentalGateAge(Clone)/Card/Keys/") + key);
    Seconds(1.5);
    EXPECT_EQ(sdk::UrlOpener::Opened(),
              std::vector<std::string>{sdk::ServicesConfig::Get().String("consentDialog.termsOfServiceUrl")});

    // The gate went with the right answer, so this press reaches the dialog itself.
    Back();
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_FALSE(engine().settings().HasKey(ConsentDialog::CONSENT_AGREEMENT)) << "closed is not accepted";
}

} // namespace
} // namespace wobo
