#pragma once

#include "sdk/consent/ConsentTypes.h"

#include <functional>
#include <memory>
#include <optional>

namespace sdk {

// The consent form, shown as a native dialog with the buttons "Agree" and "Disagree"; the privacy
// options form adds "Close", which keeps the earlier choice.
class ConsentForm : public std::enable_shared_from_this<ConsentForm> {
public:
    static constexpr const char* kAgree = "Agree";
    static constexpr const char* kDisagree = "Disagree";
    static constexpr const char* kClose = "Close";

    using LoadCallback = std::function<void(std::shared_ptr<ConsentForm> form, std::optional<FormError> error)>;
    using DismissCallback = std::function<void(std::optional<FormError> error)>;

    // Fails when no form is available (update first) or the device is offline.
    static void Load(LoadCallback onLoaded);
    // The dismissal callback runs once the player has answered.
    void Show(DismissCallback onDismissed);
    // Fails when privacy options are not required.
    static void ShowPrivacyOptionsForm(DismissCallback onDismissed);
};

} // namespace sdk
