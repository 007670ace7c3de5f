/*
 * Takes consent through its whole course: an update fetches the status from the settings or from a
 * host, a form asks through a native dialog, and the answer decides whether ads may be requested.
 * Each stage depends on the one before it, because forms and privacy options go by the last update
 * and not by the settings directly. Callbacks arrive in later frames, so tests step the engine
 * before reading results. Consent state carries over between updates, and loops that need a clean
 * start call Reset first.
 */
#include "sdk/consent/ConsentForm.h"
#include "sdk/consent/ConsentInformation.h"

#include "engine/platform/Application.h"
#include "engine/render/Screen.h"
#include "engine/ui/UiTypes.h"
#include "sdk/ServicesConfig.h"
#include "sdk/dialogs/NativeDialogs.h"
#include "tests/engine/platform/HeadlessEngine.h"
#include "tests/support/TestHttpServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace sdk {
namespace {

class ConsentTest : public engine::test::HeadlessEngine {
protected:
    void SetUp() override {
        config.network = engine::NetworkReachability::ViaLocalArea;
        HeadlessEngine::SetUp();
        engine::RegisterUiTypes();
        engine::Screen::SetSize(1280, 720);
    }
    void TearDown() override {
        // The scripted answerer may hold references to locals of a test that has ended, so it is
        // dropped before the dialogs are closed and the engine goes down.
        NativeDialogs::SetScriptedAnswerer(nullptr);
        NativeDialogs::CloseAll();
        HeadlessEngine::TearDown();
    }

    // Runs an update and steps until it answers; the error, or nothing.
    std::optional<FormError> UpdateAndWait(ConsentRequestParameters parameters = {}) {
        bool answered = false;
        std::optional<FormError> error;
        ConsentInformation::Update(parameters, [&](std::optional<FormError> e) {
            answered = true;
            error = std::move(e);
        });
        EXPECT_FALSE(answered) << "an answer never arrives inside the call";
        // Stops at the first answer and gives up after five frames. An update that never answered
        // would also return nothing, just like a success, which is why the flag is checked
        // afterwards.
        for (int i = 0; i < 5 && !answered; ++i)
            Step();
        EXPECT_TRUE(answered);
        return error;
    }
};

TEST_F(ConsentTest, TheSettingsAnswerGivesStatusFormAndPrivacyOptions) {
    struct Case {
        engine::Json info;
        bool fails;
        ConsentStatus status;
        bool form;
        bool canRequestAds;
        bool privacy;
    };
    // Ads may be requested when consent is not required or has been obtained, but not while it is
    // required or unknown. The form and the privacy options follow their own members and are false
    // when these are left out.
    const std::vector<Case> cases = {
        {{{"status", "notRequired"}}, false, ConsentStatus::NotRequired, false, true, false},
        {{{"status", "obtained"}, {"privacyOptionsRequired", true}}, false, ConsentStatus::Obtained, false, true, true},
        {{{"status", "required"}, {"formAvailable", true}}, false, ConsentStatus::Required, true, false, false},
        {{{"status", "unknown"}}, false, ConsentStatus::Unknown, false, false, false},
        // Malformed members are logged and read as their defaults; a document that is no object fails.
        {{{"status", 3}, {"formAvailable", "yes"}}, false, ConsentStatus::Unknown, false, false, false},
        {"required", true, ConsentStatus::Unknown, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.info.dump());
        // A failing update leaves the status as it was, so without the reset a case expecting
        // Unknown could see the status of an earlier one.
        ConsentInformation::Reset();
        ServicesConfig::Get().Set("consent.source", "settings");
        ServicesConfig::Get().Set("consent.info", c.info);
        log.Clear();
        std::optional<FormError> error = UpdateAndWait();
        EXPECT_EQ(static_cast<bool>(error), c.fails);
        EXPECT_EQ(ConsentInformation::GetConsentStatus(), c.status);
        EXPECT_EQ(ConsentInformation::IsConsentFormAvailable(), c.form);
        EXPECT_EQ(ConsentInformation::CanRequestAds(), c.canRequestAds);
        EXPECT_EQ(ConsentInformation::GetPrivacyOptionsRequirementStatus() == PrivacyOptionsRequirementStatus::Required,
                  c.privacy);
        // The order of the operands matters: the failing case is a bare string, and value() throws
        // on JSON that is not an object. Among the others, only the status 3 is a number, and it
        // stands for the one malformed object in the table.
        const bool malformed = c.fails || c.info.value("status", engine::Json()).is_number();
        EXPECT_EQ(log.Count(engine::LogLevel::Warning) > 0, malformed);
    }
}

TEST_F(ConsentTest, TheHostAnswersAndEveryWayOfNotAnsweringIsAnError) {
    testing_support::TestHttpServer http;
    std::string lastQuery;
    std::string mode = "ok";
    http.server().Get("/consent/info", [&](const httplib::Request& req, httplib::Response& res) {
        // Both parameters are joined into one string, so a single comparison covers them: not
        // under age with the EEA geography gives "0|EEA".
        lastQuery = req.get_param_value("underAge") + "|" + req.get_param_value("debugGeography");
        // The 800 milliseconds exceed the 0.3 second timeout set below, so the client gives up
        // before this answer is sent.
        if (mode == "slow")
            std::this_thread::sleep_for(std::chrono::milliseconds(800));
        if (mode == "failing") {
            res.status = 500;
            return;
        }
        res.set_content(R"({"status": "required", "formAvailable": true})", "application/json");
    });
    http.server().set_keep_alive_max_count(1); // no lingering connection to wait for at the stop
    http.Start();
    ServicesConfig::Get().Set("host", http.Url());
    ServicesConfig::Get().Set("consent.source", "host");
    ServicesConfig::Get().Set("consent.timeout", 0.3);

    ConsentRequestParameters parameters;
    parameters.consentDebugSettings.debugGeography = DebugGeography::EEA;
    EXPECT_FALSE(UpdateAndWait(parameters));
    EXPECT_EQ(lastQuery, "0|EEA");
    EXPECT_EQ(ConsentInformation::GetConsentStatus(), ConsentStatus::Required);

    // A timeout and a status of 500 are reported alike, as a network error. The status Required
    // comes from the successful update above and must outlast both.
    for (const char* failing : {"slow", "failing"}) {
        SCOPED_TRACE(failing);
        mode = failing;
        std::optional<FormError> error = UpdateAndWait(parameters);
        ASSERT_TRUE(error);
        EXPECT_EQ(error->errorCode, FormErrorCode::kNetwork);
        EXPECT_EQ(ConsentInformation::GetConsentStatus(), ConsentStatus::Required) << "a failed update changes nothing";
    }
    // The server is still running, so the error has to come from the engine's reachability; its
    // message sets it apart from a failed request.
    engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
    std::optional<FormError> offline = UpdateAndWait(parameters);
    ASSERT_TRUE(offline);
    EXPECT_EQ(offline->message, "no network");
}

TEST_F(ConsentTest, TheFormAsksThroughADialogAndItsAnswerDecidesWhetherAdsMayBeRequested) {
    ServicesConfig::Get().Set("consent.source", "settings");

    // No form available: the load fails.
    ServicesConfig::Get().Set("consent.info", engine::Json{{"status", "required"}, {"formAvailable", false}});
    // The changed settings take effect only through an update. The status is Required here while
    // no form is on offer, so the load must answer with an error and a null form.
    UpdateAndWait();
    std::optional<FormError> loadError;
    ConsentForm::Load([&](std::shared_ptr<ConsentForm> form, std::optional<FormError> e) {
        EXPECT_FALSE(form);
        loadError = e;
    });
    Step();
    ASSERT_TRUE(loadError);
    EXPECT_EQ(loadError->errorCode, FormErrorCode::kNoForm);

    struct Case {
        const char* answer;
        bool canRequestAds;
    };
    for (const Case& c : {Case{ConsentForm::kAgree, true}, Case{ConsentForm::kDisagree, false}}) {
        SCOPED_TRACE(c.answer);
        // The previous round ends with consent obtained and a choice made; the reset puts the
        // second answer on the same footing as the first.
        ConsentInformation::Reset();
        ServicesConfig::Get().Set("consent.info", engine::Json{{"status", "required"}, {"formAvailable", true}});
        UpdateAndWait();
        std::shared_ptr<ConsentForm> form;
        ConsentForm::Load([&](std::shared_ptr<ConsentForm> f, std::optional<FormError>) { form = std::move(f); });
        Step();
        ASSERT_TRUE(form);
        std::vector<std::string> offered;
        // Answers the dialog in place of a player by returning a button's label, and keeps the
        // offered labels for the check below. Each round installs its own answerer, because this
        // one refers to locals of the round.
        NativeDialogs::SetScriptedAnswerer([&](const DialogRequest& request) -> std::optional<std::string> {
            offered = request.buttons;
            return c.answer;
        });
        bool dismissed = false;
        form->Show([&](std::optional<FormError> e) {
            EXPECT_FALSE(e);
            dismissed = true;
        });
        Step(3);
        EXPECT_TRUE(dismissed);
        EXPECT_EQ(offered, (std::vector<std::string>{ConsentForm::kAgree, ConsentForm::kDisagree}));
        // The status becomes Obtained for either answer, as it only says that the question was
        // settled. Whether the answer was yes shows in CanRequestAds() alone: true after agreeing,
        // false after disagreeing.
        EXPECT_EQ(ConsentInformation::GetConsentStatus(), ConsentStatus::Obtained);
        EXPECT_EQ(ConsentInformation::CanRequestAds(), c.canRequestAds);
    }
}

TEST_F(ConsentTest, PrivacyOptionsOpenOnlyWhenRequiredAndCloseKeepsTheChoice) {
    ServicesConfig::Get().Set("consent.source", "settings");
    ServicesConfig::Get().Set("consent.info", engine::Json{{"status", "obtained"}, {"privacyOptionsRequired", false}});
    UpdateAndWait();
    std::optional<FormError> error;
    ConsentForm::ShowPrivacyOptionsForm([&](std::optional<FormError> e) { error = e; });
    Step();
    ASSERT_TRUE(error);
    EXPECT_EQ(error->errorCode, FormErrorCode::kNotRequired);
    // The refusal comes without a dialog ever being left open.
    EXPECT_EQ(NativeDialogs::OpenCount(), 0u);

    ServicesConfig::Get().Set("consent.info", engine::Json{{"status", "obtained"}, {"privacyOptionsRequired", true}});
    // A new update is needed for the changed requirement to be seen; writing the setting alone
    // does not reach ConsentInformation.
    UpdateAndWait();
    ASSERT_EQ(ConsentInformation::GetPrivacyOptionsRequirementStatus(), PrivacyOptionsRequirementStatus::Required);
    // The order matters: disagreeing first records the refusal, and closing in the second round
    // must leave it standing. With the buttons swapped, closing would have no earlier refusal to
    // keep.
    for (const char* answer : {ConsentForm::kDisagree, ConsentForm::kClose}) {
        SCOPED_TRACE(answer);
        bool dismissed = false;
        ConsentForm::ShowPrivacyOptionsForm([&](std::optional<FormError> e) {
            EXPECT_FALSE(e);
            dismissed = true;
        });
        Step();
        // No scripted answerer is set in this test, so the dialog stays open after the frame and
        // is answered by hand. The dismissal then needs one more step to arrive.
        ASSERT_EQ(NativeDialogs::OpenCount(), 1u);
        ASSERT_TRUE(NativeDialogs::Answer(answer));
        Step();
        EXPECT_TRUE(dismissed);
        EXPECT_FALSE(ConsentInformation::CanRequestAds()) << "closing keeps the earlier refusal";
    }
}

} // namespace
} // namespace sdk
