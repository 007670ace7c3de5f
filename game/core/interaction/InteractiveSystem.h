#pragma once

#include "engine/base/DateTime.h"
#include "engine/base/Json.h"
#include "engine/base/Vector2.h"
#include "engine/base/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/Event.h"
#include "engine/object/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/ui/EventSystem.h"
#include "game/core/game/ConfigNode.h"
#include "game/core/interaction/SystemHandlerMode.h"

#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class BoxCollider2D;
class Camera;
class Collider2D;
class ParticleSystem;
} // namespace engine

namespace wobo {

class IEntity;
class IObject;
class IInputSystem;
class IOScrollingObject;
class IEMainGround;
class IODayNight;
class DroneController;
class SoundManager;
class ISystemHandler;
class GameSystemHandler;
class CreatorSystemHandler;
class IESkinnedBG;
class IETrash;

// The root of a playable scene: registers the room's entities and touchable objects, updates them every
// frame, routes the room's pointers to them, places the camera through the scroller and the active mode
// handler, and restores the room when the scene loader says its scene has loaded.
class InteractiveSystem : public engine::Component, public engine::IScenePointerReceiver {
public:
    static constexpr float DRAG_Z_ORDER = -45.0f;
    static constexpr float RequiredTime = 600.0f;
    static constexpr const char* kPlayTimeKey = "Play10minTimeKey";
    static constexpr const char* kHandledException =
        "!!!!!!!!!!!!!!!!!!!! Handled Exception !!!!!!!!!!!!!!!!!!!!!!!!!!";

    InteractiveSystem();
    ~InteractiveSystem() override;

    // The scene loader's per-scene first-visit key for the in-room cross-promotion card.
    std::string SceneName;
    // The room's save id; "DefaultScene" until a configuration node names one.
    std::string sceneId = "DefaultScene";
    std::string townMode = "CR";
    std::map<int, engine::Ref<IEntity>> initializedEntities;
    std::map<int, engine::Ref<IObject>> iObjects;
    std::map<int, engine::Ref<IEntity>> iEntities;
    std::map<int, engine::Ref<IObject>> touchColliders;
    std::unique_ptr<IInputSystem> iInputSystem;
    engine::Ref<engine::Camera> Camera;
    engine::Vector2 cameraSize;
    engine::Vector3 cameraPosition;
    engine::Ref<IEMainGround> mainGround;
    engine::Ref<IOScrollingObject> scrollingListner;
    std::vector<float> multilevelCameraTracks;
    engine::Ref<engine::BoxCollider2D> SceneCollider;
    engine::Ref<SoundManager> Audio;
    bool IsInitialized = false;
    std::unique_ptr<CreatorSystemHandler> creator;
    std::unique_ptr<GameSystemHandler> gameplay;
    wobo::SystemHandlerMode SystemHandlerMode = wobo::SystemHandlerMode::Creator;
    ConfigNode _configData;
    engine::Ref<engine::ParticleSystem> bubbleSpawner;
    engine::Event<> onSceneLoaded;
    engine::Ref<IObject> selectedIObject;
    engine::Ref<IODayNight> DayNightEntity;
    engine::Ref<DroneController> droneController;
    inline static engine::DateTime gameStartTime;
    bool ignoreCamControlAndPopinterEvents = false;
    // Authored in the scene for the mode handlers, which take them at set-up: the play handler's fixed
    // items saved under "SceneItems", the build handler's paperable backgrounds and its dustbin.
    std::vector<engine::Ref<IObject>> sceneItems;
    std::vector<engine::Ref<IESkinnedBG>> skinnedBgs;
    engine::Ref<IETrash> trash;

    engine::Vector2 CameraPosition() const { return {cameraPosition.x, cameraPosition.y}; }
    // Whether the configuration node named a save id.
    bool HasSceneId() const { return hasSceneId_; }
    // The active mode handler, none in plain scenes.
    wobo::ISystemHandler* ActiveHandler() const { return activeHandler_; }

    // --- overridable operations, in slot order -----------------------------------------------
    virtual void SetUp();
    virtual engine::Routine OnSceneLoaded(ConfigNode configData);
    virtual engine::Routine OnSceneUnload();
    virtual void RegisterTouchCollider(engine::Collider2D* collider, IObject* object);
    virtual void IUpdate();
    virtual void OnPointerDown(const engine::PointerEventData& data);
    virtual void OnDrag(const engine::PointerEventData& data);
    virtual void OnPointerUp(const engine::PointerEventData& data);
    virtual void OnPaused(bool paused);
    virtual bool OnBackButton();

    // --- registries ----------------------------------------------------------------------------
    void RegisterIEntity(IEntity* entity);
    bool InitIEntity(IEntity* entity, int instanceID);
    // The handler's initialisation of one entity for its mode, guarded like the other entity calls:
    // an exception is logged with the entity and the switch goes on. False when it threw.
    static bool InitIEntityForMode(ISystemHandler& handler, IEntity* entity);
    void UnRegisterIEntity(IEntity* entity);
    void RegisterIObject(IObject* object);
    void UnRegisterIObject(IObject* object);
    void UnRegisterTouchCollider(engine::Collider2D* collider);
    IEntity* GetIEntityByInstanceId(int id) const;

    // --- queries and commands ------------------------------------------------------------------
    bool IsPlayMode() const;
    bool IsCreateMode() const;
    void ToggleSystemHandler();
    bool IsSwitching() const { return switching_; }
    // Reports the visit's play time; the scene loader calls it when the room is left.
    virtual void SendAnalyticsEvents();
    engine::Routine LoadAll(ConfigNode config);
    // True from the start of LoadAll until its last step; a room caught half restored is not written.
    bool IsRestoring() const { return restoring_; }

    // --- the room file -------------------------------------------------------------------------
    // A new document with "items", "cameraLocalPos" and, with a day/night controller, "DayNightData".
    engine::Json ExportJSON();
    // Appends the save nodes of the objects directly under parent; characters are saved apart and
    // grouping objects hand on their children.
    void SerializeChildren(engine::Transform* parent, engine::Json& array);
    // The document's text, whole, to the save id followed by ".json".
    void SaveAll(const engine::Json& document);
    // One saved object made again from its node and joined to the room; none (logged) for an empty
    // or unknown GUID.
    IObject* GenerateIObject(const engine::Json& node);
    // A palette joins the room and rides under its camera at local (0, 0, 10), in front of the room.
    void AttachPalette(IObject& palette);
    // Builds the document as on leaving, with the handlers' keys, and writes it; the characters' state
    // is saved too. Nothing without an active handler or while a restore runs.
    bool SaveRoom();
    // The level the camera is saved at: the nearest one closer than 100, the lower on a tie, else the
    // lowest; y itself without levels.
    static float NearestCameraLevel(float y, const std::vector<float>& levels);
    engine::Vector3 UpdateCamera(engine::Vector3 position);
    void UpdateSelectedObjectOnDragFromPalette(IObject* object);
    bool IsInsideCamera(engine::Vector2 position) const;
    void SpawnBubble(engine::Vector3 position);
    void StartPanning();
    void StartIObjects();
    void SortOnInitialize();
    engine::Routine TrackPlayTime10Min();
    // The bucket label of a stay of that many minutes.
    static std::string SessionTimeLabel(double minutes);

    // The active mode handlers, for the scene loader.
    virtual GameSystemHandler* ActiveGameSystem() const;
    virtual CreatorSystemHandler* ActiveCreatorSystem() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

    void OnScenePointerDown(const engine::PointerEventData& data) override { OnPointerDown(data); }
    void OnScenePointerMove(const engine::PointerEventData& data) override { OnDrag(data); }
    void OnScenePointerUp(const engine::PointerEventData& data) override { OnPointerUp(data); }

private:
    // The "Handled Exception" line with the entity's name, then what was thrown.
    static void LogHandledException(IEntity* entity, std::exception_ptr error);
    engine::Routine ToggleRoutine();
    engine::Routine FetchEntities();
    wobo::ISystemHandler* activeHandler_ = nullptr;
    void WriteSelectionFile();
    bool hasSceneId_ = false;
    bool restoring_ = false;
    // Saved objects whose template could not be found this visit: written back unchanged, so a
    // missing bundle costs them nothing.
    std::vector<engine::Json> unresolvedItems_;
    bool switching_ = false;
    bool listening_ = false;
};

} // namespace wobo
