#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class Button;
}

namespace wobo {

// A screen's button that opens the consent privacy options; it hides itself when none are required.
class PrivacyOptionsButton : public engine::Component {
public:
    engine::Ref<engine::Button> privacyButton;

    void Awake() override;
    void Start() override;
    void ShowPrivacyOptionsForm();

private:
    void OnFormDismissed();
};

} // namespace wobo
