#pragma once

#include "engine/base/Json.h"
#include "engine/base/Vector2.h"
#include "engine/base/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/Event.h"
#include "engine/object/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/ui/EventSystem.h"
#include "game/core/game/ConfigNode.h"
#include "game/core/scenes/IRoom.h"
#include "game/world/room/RoomCamera.h"
#include "game/world/room/ISystemHandler.h"
#include "game/world/room/RoomFile.h"
#include "game/world/room/SystemHandlerMode.h"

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
class HoverDataScriptable;
class SoundManager;
class ISystemHandler;
class IRoomReporter;
class MergerScriptable;

// The root of a playable scene: registers the room's entities and touchable objects, updates them every
// frame, routes the room's pointers to them, switches modes and runs the scene-load steps. Its camera rig
// (RoomCamera) is placed each frame through the scroller and the active mode handler; its save file
// (RoomFile) is restored when the scene loader says its scene has loaded and written when it is left.
// The room knows its parts (the dustbin, the papers, day and night, the map's tabs, the recipes, the
// merger, ...) only by type: each part joins the room it stands in, and the layers above find it with
// Part<T>(). The two mode handlers are made by the factories the layers above provide.
class InteractiveSystem : public IRoom, public engine::IScenePointerReceiver {
public:
    static constexpr float DRAG_Z_ORDER = -45.0f;
    static constexpr const char* kHandledException =
        "!!!!!!!!!!!!!!!!!!!! Handled Exception !!!!!!!!!!!!!!!!!!!!!!!!!!";

    InteractiveSystem();
    ~InteractiveSystem() override;

    // --- what the rest of the game reads ----------------------------------------------------------
    // The scene loader's per-scene first-visit key for the in-room cross-promotion card.
    const std::string& SceneName() const override { return sceneName_; }
    // The room's save id; "DefaultScene" until a configuration node names one.
    const std::string& SceneId() const { return sceneId_; }
    // Whether the configuration node named a save id.
    bool HasSceneId() const { return hasSceneId_; }
    // "PR" in a ready-made room (slot "premade_rooms/"), else "CR".
    const std::string& TownMode() const { return townMode_; }
    const ConfigNode& ConfigData() const { return configData_; }
    bool IsInitialized() const { return initialized_; }
    // The registered touchable objects, keyed by their touch instance ids, and their touch colliders.
    const std::map<int, engine::Ref<IObject>>& IObjects() const { return iObjects_; }
    const std::map<int, engine::Ref<IObject>>& TouchColliders() const { return touchColliders_; }
    // The touch router; none while the scroller holds it back.
    IInputSystem* InputSystem() const { return iInputSystem_.get(); }
    std::unique_ptr<IInputSystem> TakeInputSystem();
    void GiveBackInputSystem(std::unique_ptr<IInputSystem> router);
    const RoomCamera& CameraRig() const { return camera_; }
    engine::Camera* Camera() const;
    // x: the view width in world units, y: its height.
    engine::Vector2 CameraSize() const;
    // The camera's x and y as the last frame placed it.
    engine::Vector2 CameraPosition() const;
    // The heights the camera rests at, ascending; set before the room is first active.
    const std::vector<float>& CameraLevels() const { return multilevelCameraTracks_; }
    void SetCameraLevels(std::vector<float> levels) { multilevelCameraTracks_ = std::move(levels); }
    // The box that bounds the camera's scrolling.
    engine::BoxCollider2D* SceneCollider() const;
    IEMainGround* MainGround() const;
    IOScrollingObject* Scroller() const;
    SoundManager* Audio() const;
    void SetAudio(SoundManager* sound);
    // The hover-tool table, taken from the game manager's game data once per room; none without one.
    HoverDataScriptable* HoverTable() const { return hoverDataScriptable_.get(); }
    void SetHoverTable(std::shared_ptr<HoverDataScriptable> table) { hoverDataScriptable_ = std::move(table); }
    // The object the current pointer holds.
    IObject* SelectedIObject() const;
    // While set, the room neither scrolls its camera nor takes pointers.
    void SetIgnoreCamControlAndPopinterEvents(bool ignore) { ignoreCamControlAndPopinterEvents_ = ignore; }
    // The two mode handlers, whether active or not, and the mode the last switch went to.
    ISystemHandler* Gameplay() const { return gameplay_.get(); }
    ISystemHandler* Creator() const { return creator_.get(); }
    // The handler of that kind (a handler class or a role it plays), active or not; none without one.
    template <class T> T* Handler() const {
        if (T* play = dynamic_cast<T*>(gameplay_.get()))
            return play;
        return dynamic_cast<T*>(creator_.get());
    }
    void SetGameplay(std::unique_ptr<ISystemHandler> handler);
    wobo::SystemHandlerMode HandlerMode() const { return mode_; }
    // The active mode handler, none in plain scenes.
    wobo::ISystemHandler* ActiveHandler() const { return activeHandler_; }
    // Authored in the scene for the play handler, which takes them when the scene loads: the fixed items
    // saved under "SceneItems".
    const std::vector<engine::Ref<IObject>>& SceneItems() const { return sceneItems_; }
    void SetSceneItems(std::vector<engine::Ref<IObject>> items) { sceneItems_ = std::move(items); }
    // The table the room's merger merges by.
    std::shared_ptr<MergerScriptable> MergerTable() const { return mergerScriptable_; }

    // --- the room's parts ----------------------------------------------------------------------------
    // A part joins once; a destroyed part drops out by itself.
    void AddPart(engine::Component& part);
    void RemovePart(engine::Component& part);
    // The part of that type (a class or a role it plays) that joined last and is still alive; none without.
    template <class T> T* Part() const {
        for (auto it = parts_.rbegin(); it != parts_.rend(); ++it)
            if (T* part = it->IsAlive() ? dynamic_cast<T*>(it->Get()) : nullptr)
                return part;
        return nullptr;
    }
    // Every live part of that type, in the order they joined.
    template <class T> std::vector<T*> Parts() const {
        std::vector<T*> found;
        for (const engine::Ref<engine::Component>& part : parts_)
            if (T* one = part.IsAlive() ? dynamic_cast<T*>(part.Get()) : nullptr)
                found.push_back(one);
        return found;
    }
    // The part joins the nearest room above it, if any, and is given that room.
    static InteractiveSystem* JoinRoom(engine::Component& part);
    // Raised each frame once the room's objects are updated, before the view moves.
    engine::Event<> onObjectsUpdated;

    engine::Event<> onSceneLoaded;

    // --- what the room tells whoever reports on it (the services' analytics listener) --------------
    // Raised last in the scene's load, once the room is restored and its music set: a visit starts.
    static engine::Event<InteractiveSystem&>& OnVisitStarted();
    // Raised when the visit's play time is to be reported (SendAnalyticsEvents).
    static engine::Event<InteractiveSystem&>& OnVisitEnded();
    // Answers TrackPlayTime10Min and SessionTimeLabel; none until the services install one.
    static void SetReporter(IRoomReporter* reporter);

    // --- overridable operations, in slot order -----------------------------------------------
    virtual void SetUp();
    engine::Routine OnSceneLoaded(ConfigNode configData) override;
    engine::Routine OnSceneUnload() override;
    virtual void RegisterTouchCollider(engine::Collider2D* collider, IObject* object);
    virtual void IUpdate();
    virtual void OnPointerDown(const engine::PointerEventData& data);
    virtual void OnDrag(const engine::PointerEventData& data);
    virtual void OnPointerUp(const engine::PointerEventData& data);
    virtual void OnPaused(bool paused);
    bool OnBackButton() override;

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
    // Reports the visit's play time (through OnVisitEnded); the scene loader calls it when the room is left.
    void SendAnalyticsEvents() override;
    // The restore (RoomFile): the room file's objects, day and night, the handlers' parts.
    engine::Routine LoadAll(ConfigNode config);
    // True from the start of LoadAll until its last step; a room caught half restored is not written.
    bool IsRestoring() const { return file_.IsRestoring(); }

    // --- the room file (kept by RoomFile) ----------------------------------------------------------
    engine::Json ExportJSON();
    void SerializeChildren(engine::Transform* parent, engine::Json& array);
    void SaveAll(const engine::Json& document);
    IObject* GenerateIObject(const engine::Json& node);
    bool SaveRoom();
    // A palette joins the room and rides under its camera at local (0, 0, 10), in front of the room.
    void AttachPalette(IObject& palette);

    // --- the camera (kept by RoomCamera) -----------------------------------------------------------
    static float NearestCameraLevel(float y, const std::vector<float>& levels);
    engine::Vector3 UpdateCamera(engine::Vector3 position);
    bool IsInsideCamera(engine::Vector2 position) const;
    void StartPanning();

    void UpdateSelectedObjectOnDragFromPalette(IObject* object);
    void SpawnBubble(engine::Vector3 position);
    void StartIObjects();
    void SortOnInitialize();

    // --- play time (answered by the installed reporter) --------------------------------------------
    // Ends at once without a reporter.
    engine::Routine TrackPlayTime10Min();
    // The bucket label of a stay of that many minutes; "" without a reporter.
    static std::string SessionTimeLabel(double minutes);

    // The active mode handlers, for the scene loader.
    virtual ISystemHandler* ActiveGameSystem() const;
    virtual ISystemHandler* ActiveCreatorSystem() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

    void OnScenePointerDown(const engine::PointerEventData& data) override { OnPointerDown(data); }
    void OnScenePointerMove(const engine::PointerEventData& data) override { OnDrag(data); }
    void OnScenePointerUp(const engine::PointerEventData& data) override { OnPointerUp(data); }

private:
    friend void RegisterRoomTypes();

    // The "Handled Exception" line with the entity's name, then what was thrown.
    static void LogHandledException(IEntity* entity, std::exception_ptr error);
    engine::Routine ToggleRoutine();
    engine::Routine FetchEntities();

    // Authored in the scene.
    std::string sceneName_;
    std::string sceneId_ = "DefaultScene";
    std::vector<float> multilevelCameraTracks_;
    bool ignoreCamControlAndPopinterEvents_ = false;
    engine::Ref<IEMainGround> mainGround_;
    engine::Ref<IOScrollingObject> scrollingListner_;
    engine::Ref<engine::ParticleSystem> bubbleSpawner_;
    std::vector<engine::Ref<IObject>> sceneItems_;
    // Named by the scenes and otherwise unused: these parts join the room by themselves.
    engine::Ref<engine::Component> islandTabsManager_;
    std::vector<engine::Ref<engine::Component>> skinnedBgs_;
    engine::Ref<engine::Component> trash_;
    std::shared_ptr<MergerScriptable> mergerScriptable_;
    std::vector<engine::Ref<engine::Component>> parts_;

    std::string townMode_ = "CR";
    ConfigNode configData_;
    bool hasSceneId_ = false;
    bool initialized_ = false;
    std::map<int, engine::Ref<IEntity>> initializedEntities_;
    std::map<int, engine::Ref<IObject>> iObjects_;
    std::map<int, engine::Ref<IEntity>> iEntities_;
    std::map<int, engine::Ref<IObject>> touchColliders_;
    std::unique_ptr<IInputSystem> iInputSystem_;
    RoomCamera camera_{multilevelCameraTracks_};
    RoomFile file_{*this};
    engine::Ref<engine::BoxCollider2D> sceneCollider_;
    engine::Ref<SoundManager> audio_;
    std::shared_ptr<HoverDataScriptable> hoverDataScriptable_;
    engine::Ref<IObject> selectedIObject_;
    std::unique_ptr<ISystemHandler> creator_;
    std::unique_ptr<ISystemHandler> gameplay_;
    wobo::SystemHandlerMode mode_ = wobo::SystemHandlerMode::Creator;
    wobo::ISystemHandler* activeHandler_ = nullptr;
    bool switching_ = false;
    bool listening_ = false;
};

} // namespace wobo
