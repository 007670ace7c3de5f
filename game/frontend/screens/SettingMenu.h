#pragma once

#include "game/core/screens/UIScreen.h"

namespace wobo {

// The overlay screen "SettingMenu" of the home screen. Its grown-up entries (the feedback form)
// open only behind the parental gate; the gate comes over this screen, which stays under it.
class SettingMenu : public UIScreen {
public:
    void Init() override {}
    void OnEnter(UIScreen* /*prev*/) override {}
    void UIUpdate() override {}

    // The feedback form, once a grown-up has passed the gate.
    void OpenFeedback();
    // The rate screen; a rating given there is kept as the prompt's is.
    void OpenRateUs();
};

} // namespace wobo
