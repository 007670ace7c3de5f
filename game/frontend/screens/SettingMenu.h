#pragma once

#include "engine/object/AssetRef.h"
#include "engine/object/Ref.h"
#include "game/core/screens/UIScreen.h"

namespace engine {
class GameObject;
class Text;
} // namespace engine

namespace wobo {

// The overlay screen "SettingMenu" of the home screen: sound, consent, the reset of the game, the
// tutorial replay, rating and feedback. Its grown-up entries (the feedback form) open only behind
// the parental gate; the gate comes over this screen, which stays under it.
class SettingMenu : public UIScreen {
public:
    engine::Ref<engine::Text> versionText;
    engine::Ref<engine::Text> resetGameText;
    engine::Ref<engine::Text> privacyPolicyText;
    engine::Ref<engine::GameObject> musicButton;
    engine::AssetRef musicOnSprite;
    engine::AssetRef musicOffSprite;

    void Init() override;
    void OnEnter(UIScreen* /*prev*/) override {}
    void UIUpdate() override {}

    void CloseSettings();
    void UpdateConsent();
    void ResetGame();
    void ToggleSound();
    // The feedback form, once a grown-up has passed the gate.
    void OpenFeedBackPanel() { OpenFeedback(); }
    void OpenFeedback();
    // The tutorial from its start, through the home screen's replay; without a home screen the
    // same steps run from here.
    void LoadTutorial();
    void RateUs();
    // The rate screen; a rating given there is kept as the prompt's is.
    void OpenRateUs();
};

} // namespace wobo
