#pragma once

#include "engine/base/DateTime.h"
#include "engine/object/AssetRef.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/routine/Routine.h"
#include "game/core/game/ObjectType.h"
#include "game/core/game/State.h"
#include "game/core/game/CharacterType.h"
#include "game/core/game/ConfigNode.h"
#include "game/core/game/GameHooks.h"
#include "game/core/game/GameSceneDataScriptable.h"
#include "game/core/game/SceneStack.h"
#include "game/core/game/SceneType.h"
#include "game/core/util/DataAsset.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Button;
class RectTransform;
class Sprite;
} // namespace engine

namespace wobo {

class SoundManager;
class ScreenManager;

// The one persistent game manager: scene history, back action, global buttons and panels,
// interstitial schedule, global volume, the current scene type and the running tutorial.
class GameManager : public engine::Component {
public:
    static constexpr const char* kGlobalVolumeKey = "Global_volume";
    static constexpr const char* kTutorialStateKey = "TutorialState";
    static constexpr const char* kFirstTimeVisitKey = "FirstTimeVisit";

    engine::Ref<engine::Button> backButton;
    int interstitialInterval = 90;
    engine::Ref<wobo::SoundManager> soundManager;
    // The service registry asset; the services read it when they start.
    DataAssetRef<DataAsset> pluginManager;
    engine::Ref<wobo::ScreenManager> screenManager;
    engine::Ref<IPromotionCard> SceneMoreApp;
    engine::Ref<engine::GameObject> moreAppsBtn;
    engine::Ref<engine::GameObject> moreAppsPanel;
    DataAssetRef<GameSceneDataScriptable> gameSceneData;
    engine::Ref<IPhotoCamera> screenShotCamera;
    engine::AssetRef tutorialSystemTemplate;
    engine::Ref<engine::GameObject> InternetRequest;
    engine::Ref<engine::GameObject> exitDialogPanel;
    SceneStack historyS;
    std::shared_ptr<engine::Sprite> defaultBackSprite;
    bool previousCameraShowState = false;
    bool previousBackButtonShowState = false;
    bool isRateUsDialogPopped = false;
    engine::Ref<ITutorial> CurrentTutorialSystem;
    bool ShowTutorialSkipButton = false;
    bool ShowChooseNewGameTypeScreen = false;
    bool firstTimeVisited = false;
    wobo::CharacterType characterType = wobo::CharacterType::None;
    wobo::ObjectType objectType = wobo::ObjectType::None;
    float visibility = 0.0f;
    State isBackButtonShowing = State::Visible;

    // Statics; cleared with the engine that holds them.
    inline static engine::Ref<GameManager> instance;
    inline static engine::DateTime nextInterstitialTime;
    inline static SceneType CurrentSceneType = SceneType::NONE;
    inline static std::string SelectionSceneName;
    inline static double preMadeTime = 0.0;
    inline static double buildTime = 0.0;

    // The single instance; made on a new object "GameManager" when there is none.
    static GameManager* Instance();
    // A scene change; dropped while one runs. True when the scene loader took it.
    static bool LoadScene(std::string sceneName, ConfigNode configData);
    // Whether LoadScene would take the change now: a loader that is idle and a scene it can find.
    static bool CanLoadScene(const std::string& sceneName);
    static void ShowBackButton(bool show);
    static void ResetInterstitialAdTimer();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

    void OnBack();
    // The scene loader's word on the change it was given: one that did not load puts the history,
    // the scene type and the selection scene back as they were before it.
    void SceneChangeEnded(const std::string& sceneName, bool loaded);
    void ChangeStack(const std::string& levelSelectScene, ConfigNode configData);
    void ChangeStack(const std::vector<std::string>& sceneNames);
    void ChangeStack(SceneStack newStack);
    int HistoryCount() const { return historyS.Count(); }
    std::shared_ptr<GameSceneDataScriptable> GameSceneData() const { return gameSceneData.Get(); }
    engine::RectTransform* backBtnRectTransform() const;

    void ToggleBackButtonVisibility(State newState);
    void ToggleBackButtonInteraction(bool value);
    bool IsBackButtonShowing() const { return isBackButtonShowing == State::Visible; }
    void ChangeBackButtonVisual(std::shared_ptr<engine::Sprite> sprite);
    void ResetBackButtonVisual();
    void MoveUIButtonsUp();
    void MoveUIButtonsDown();
    void SetCanvasForScreen();
    void ResetCanvasForEmptyScreen();
    void OpenMoreAppsPanel();
    void CloseMoreAppsPanel();
    void CheckExitPanel();
    void ShowExitPanel();
    void CloseExitPanel();
    void ExitGame();
    void ShowExitDialog();

    static int GlobalVolume();
    static void SetGlobalVolume(int value);
    void UpdateConsent();
    bool IsNetworkReachable() const;

    void LoadTutorialSystem();
    bool IsTutorialModeActive() const;
    static bool IsTutorialCompleted();
    wobo::CharacterType CharacterType() const;
    void SetCharacterType(wobo::CharacterType type) { characterType = type; }
    wobo::ObjectType ObjectType() const;
    void SetObjectType(wobo::ObjectType type) { objectType = type; }

    // The quit report's ten-minute bucket of a total in minutes.
    static std::string TimeBucket(double minutes);

private:
    // The scene change now under way, and what it changed.
    struct PendingChange {
        bool active = false;
        std::string sceneName;
        SceneStack historyBefore;
        SceneType typeBefore = SceneType::NONE;
        std::string selectionBefore;
    };

    // LoadScene past its checks; historyBefore is the history as it was before this change.
    void ChangeScene(std::string sceneName, ConfigNode configData, SceneStack historyBefore);
    engine::Routine StartSequence();
    void SaveLikeAPause();
    static void RegisterStatics();
    // The core's own steps of the back chain.
    static void InstallBackSteps();

    PendingChange change_;
};

} // namespace wobo
