/*
 * Puts the consent question to the player through NativeDialogs and stores the answer with
 * ConsentInformation::RecordChoice. Load only reports whether a form can be had; both show methods
 * end in ShowDialog, where one shared flag keeps a second form from opening over the first. Errors
 * reach the callbacks through MainThread::Post, while an answer's callback runs straight from the
 * dialog's handler.
 */
#include "sdk/consent/ConsentForm.h"

#include "engine/base/Statics.h"
#include "engine/platform/Application.h"
#include "sdk/MainThread.h"
#include "sdk/consent/ConsentInformation.h"
#include "sdk/dialogs/NativeDialogs.h"

namespace sdk {

namespace {

constexpr const char* kTitle = "Your privacy";
constexpr const char* kMessage = "May we and our partners use data from this device to choose the ads you see? "
                                 "You can change this at any time in the settings.";

bool& FormOpen() {
    static bool open = false;
    engine::Statics::Register(&open, [] { open = false; });
    return open;
}

void ShowDialog(std::vector<std::string> buttons, ConsentForm::DismissCallback onDismissed) {
    if (FormOpen()) {
        MainThread::Post([onDismissed] {
            if (onDismissed)
                onDismissed(FormError{FormErrorCode::kAlreadyShowing, "A consent form is already showing."});
        });
        return;
    }
    FormOpen() = true;
    DialogRequest request;
    request.title = kTitle;
    request.message = kMessage;
    request.buttons = std::move(buttons);
    request.onAnswer = [onDismissed](const std::string& label) {
        // Cleared before the callback runs, so the callback can show a form again without getting
        // kAlreadyShowing.
        FormOpen() = false;
        // The choice is stored before onDismissed, which can then read the new status. Any other
        // label, such as kClose, records nothing and leaves the earlier choice standing.
        if (label == ConsentForm::kAgree)
            ConsentInformation::RecordChoice(true);
        else if (label == ConsentForm::kDisagree)
            ConsentInformation::RecordChoice(false);
        if (onDismissed)
            onDismissed(std::nullopt);
    };
    NativeDialogs::Show(std::move(request));
}

} // namespace

void ConsentForm::Load(LoadCallback onLoaded) {
    // Decided now and delivered later: the posted call reports reachability and availability as
    // they were when Load was called. Being offline wins over a missing form.
    std::optional<FormError> error;
    if (engine::Application::internetReachability() == engine::NetworkReachability::NotReachable)
        error = FormError{FormErrorCode::kNetwork, "no network"};
    else if (!ConsentInformation::IsConsentFormAvailable())
        error = FormError{FormErrorCode::kNoForm, "No available form can be built."};
    MainThread::Post([onLoaded, error] {
        if (!onLoaded)
            return;
        if (error)
            onLoaded(nullptr, error);
        else
            onLoaded(std::make_shared<ConsentForm>(), std::nullopt);
    });
}

void ConsentForm::Show(DismissCallback onDismissed) {
    ShowDialog({kAgree, kDisagree}, std::move(onDismissed));
}

void ConsentForm::ShowPrivacyOptionsForm(DismissCallback onDismissed) {
    if (ConsentInformation::GetPrivacyOptionsRequirementStatus() != PrivacyOptionsRequirementStatus::Required) {
        MainThread::Post([onDismissed] {
            if (onDismissed)
                onDismissed(FormError{FormErrorCode::kNotRequired, "Privacy options are not required."});
        });
        return;
    }
    ShowDialog({kAgree, kDisagree, kClose}, std::move(onDismissed));
}

} // namespace sdk
