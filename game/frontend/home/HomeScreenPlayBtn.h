#pragma once

#include "engine/anim/Sequence.h"
#include "engine/object/AssetRef.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/ui/PointerHandlers.h"
#include "game/core/game/ConfigNode.h"

#include <string>

namespace engine {
class Animator;
class AudioSource;
class GameObject;
class Text;
class Transform;
} // namespace engine

namespace wobo {

// The home screen's controller. It sits on the big play button (a tap leaves for the town map) and
// serves every other button of the screen: the character creator, the settings group, the sound
// toggle, the feedback form behind the parental gate, the tutorial replay, achievements and the
// strip of the maker's other apps.
class HomeScreenPlayBtn : public engine::Component, public engine::IPointerClickHandler {
public:
    static constexpr const char* kPremadeSlot = "premade_rooms/";
    static constexpr const char* kTutorialRoomFile = "Apartment_Tutorial.json";
    static constexpr const char* kFirstLaunchKey = "GameLaunchFirstTime";
    static constexpr const char* kReferrer = "referrer=utm_source%3Dwobo-roomcraft-homescreenicon";

    std::string sceneName = "LevelSelectionScene";
    engine::Ref<engine::Transform> playButton;
    engine::Ref<engine::Transform> ccButton;
    engine::Ref<engine::GameObject> settingsButtons;
    engine::Ref<engine::Text> privacyPolicyText;
    engine::Ref<engine::Text> resetGameText;
    engine::Ref<engine::AudioSource> audioSource;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::GameObject> musicButton;
    engine::AssetRef musicOnSprite;
    engine::AssetRef musicOffSprite;
    engine::Ref<engine::GameObject> content_scroll;
    engine::Ref<engine::GameObject> contentCanvas;
    engine::Animator* settingAnim = nullptr;
    engine::Sequence playSequence;
    engine::Sequence ccSequence;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnPointerClick(const engine::PointerEventData& data) override;

    void StartGame();
    void OpenCharacterCreator();
    void OnButtonClick(std::string command);
    void OpenSettings();
    void CloseSettings();
    void ResetWoboWorld();
    void ToggleSound();
    void UpdateSoundButtons();
    void LoadFeedBackPanel();
    void LoadTutorial();
    void OpenAchievementsUI();
    void InitMoreApps();
    void OpenMoreApp(std::string moreAppsLink);
    void OpenInspector() {}

    // The link a cross-promotion tap opens: the referrer joins an existing query, or starts one.
    static std::string WithReferrer(const std::string& link);
    // The tutorial replay's steps that need no home screen: the settings screen runs them when it
    // finds no home controller. Gives whether the town map load was asked for.
    static bool ReplayTutorial(const std::string& townMapScene = "LevelSelectionScene");
    // The node the town map is opened with.
    static ConfigNode TownMapNode(const std::string& townMapScene);

    // The configuration node a ready-made room is opened with: its save id is the slot followed by
    // the scene name.
    static ConfigNode RoomNode(const std::string& sceneName);
    // Opens the room scene of that name directly (the old room buttons); a name that is no plain
    // scene name is logged and ignored.
    void OpenRoom(std::string sceneName);

private:
    engine::Routine StartUp();
    engine::Routine FadeInMusic();
    engine::Routine LeaveForTownMap();
    void ReportFirstLaunch();
    // Forgets the tutorial's progress and room and starts its driver.
    static void RestartTutorial();
    void StartButtonAnimations();
    bool leaving_ = false;
};

} // namespace wobo
