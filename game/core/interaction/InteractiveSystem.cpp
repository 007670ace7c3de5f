/*
 * Runs one room: restores it from a JSON file, drives its objects and camera frame by frame,
 * passes pointer events on and writes the room back. SetUp has to come first, since it finds the
 * camera and scroller and builds the input system the pointer handlers need. OnSceneLoaded then
 * picks the build handler, the play handler or neither, and awaits LoadAll when the scene has an
 * id. Objects and entities sit in registries keyed by instance id. activeHandler_ decides how
 * entities are prepared, where the camera goes and whether a room file is written; while
 * restoring_ is on, that file is left alone.
 */
#include "game/core/interaction/InteractiveSystem.h"

#include "engine/audio/AudioSource.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Strings.h"
#include "engine/data/JsonHelpers.h"
#include "engine/object/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/platform/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneManager.h"
#include "game/build/skins/IESkinnedBG.h"
#include "game/build/trash/IETrash.h"
#include "game/catalogue/daynight/IODayNight.h"
#include "game/catalogue/drone/DroneController.h"
#include "game/core/assets/AssetLoader.h"
#include "game/core/audio/SoundManager.h"
#include "game/core/game/FW_JSONHelper.h"
#include "game/core/game/GameManager.h"
#include "game/core/input/IInputSystem.h"
#include "game/core/interaction/CreatorSystemHandler.h"
#include "game/core/interaction/GameSystemHandler.h"
#include "game/core/interaction/IOScrollingObject.h"
#include "game/core/storage/ReadOperation.h"
#include "game/core/storage/StorageManager.h"
#include "game/services/ads/AdsHandler.h"
#include "game/services/analytics/AnalyticsManager.h"
#include "game/services/analytics/EventName.h"
#include "game/services/analytics/ParameterName.h"
#include "game/world/objects/IObject.h"
#include "game/world/surfaces/IEMainGround.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <exception>
#include <limits>

namespace wobo {

namespace {
// Compared with a squared length, so it stands for a shift of about 0.00001 units, the square root
// of 1e-10.
constexpr float kSameCameraPosition = 9.99999944e-11f;
// Serves both as the default handed to the read and as the replacement for a file that is not a
// JSON object.
constexpr const char* kDefaultRoomDocument = "{\"items\":[]}";
// A room comes back one object a frame; a larger one several a frame, so that its restore takes at most
// this many frames. Every frame updates everything already restored, so one object a frame would make
// the whole restore grow with the square of the room.
constexpr size_t kMostRestoreFrames = 300;

// Strict on type: a missing key, the text "true" and the number 1 all count as false. The
// is_object test comes before the iterator is looked at, so a node of another kind is never
// dereferenced.
bool IsTrue(const engine::Json& node, const char* key) {
    const auto it = node.is_object() ? node.find(key) : node.end();
    return node.is_object() && it != node.end() && it->is_boolean() && it->get<bool>();
}

// The node's "guid" when it is a text; "" otherwise.
std::string GuidOf(const engine::Json& node) {
    if (!node.is_object())
        return "";
    const auto it = node.find("guid");
    return it != node.end() && it->is_string() ? it->get<std::string>() : "";
}

// The root's own camera wins over one further down. The root must not be null.
engine::Camera* FindCamera(engine::GameObject* root) {
    if (engine::Camera* own = root->GetComponent<engine::Camera>())
        return own;
    return root->GetComponentInChildren<engine::Camera>(true);
}
} // namespace

// Both handlers live as long as the system, whichever mode is on. activeHandler_ merely points at
// one of them, which is why the mode tests below compare addresses.
InteractiveSystem::InteractiveSystem()
    : creator(std::make_unique<CreatorSystemHandler>()), gameplay(std::make_unique<GameSystemHandler>()) {}

// Defined here, where the handler types are complete, as unique_ptr needs that to delete them.
InteractiveSystem::~InteractiveSystem() = default;

void InteractiveSystem::Awake() {
    SetUp();
}

// Finds the room's parts and empties the registries. The order matters: the camera gives the
// position that the default level is taken from, and the handlers and scroller get their link to
// this system before the objects are started. IsInitialized stays false until the last line.
void InteractiveSystem::SetUp() {
    IsInitialized = false;
    engine::GameObject* root = gameObject();
    Camera = FindCamera(root);
    SceneCollider = root->GetComponent<engine::BoxCollider2D>();
    initializedEntities.clear();
    iObjects.clear();
    iEntities.clear();
    touchColliders.clear();

    if (engine::Camera* camera = Camera.Get()) {
        // At least 1, so a screen without height does not divide by zero below.
        const float height = static_cast<float>(std::max(1, engine::Screen::height()));
        const float width = static_cast<float>(engine::Screen::width());
        // World units the view covers. orthographicSize is half the height, so 5 on a 1920 by 1080
        // screen gives 10 high and about 17.8 wide.
        cameraSize = {camera->orthographicSize * width / height * 2.0f, 2.0f * camera->orthographicSize};
        cameraPosition = camera->transform()->localPosition();
    }
    // With no levels set, the camera's present height becomes the single level, so saving has one
    // to settle on.
    if (multilevelCameraTracks.empty())
        multilevelCameraTracks.push_back(cameraPosition.y);
    std::sort(multilevelCameraTracks.begin(), multilevelCameraTracks.end());

    GameManager* manager = GameManager::instance.Get();
    Audio = manager ? manager->soundManager.Get() : nullptr;
    if (SoundManager* sound = Audio.Get())
        sound->Init();

    // A ground set beforehand is kept; the search runs when there is none. The scroller below is
    // treated the same way.
    if (!mainGround)
        mainGround = root->GetComponentInChildren<IEMainGround>(false);
    if (engine::Camera* camera = Camera.Get())
        DayNightEntity = camera->GetComponentInChildren<IODayNight>(false);
    creator->iSystem = this;
    gameplay->iSystem = this;

    if (!scrollingListner)
        scrollingListner = root->GetComponentInChildren<IOScrollingObject>(true);
    // The room needs a scroller for its camera, so one is built when none is found. The collider
    // goes on before the scroller component and is in place by the time Init runs.
    if (!scrollingListner) {
        engine::GameObject* holder = engine::GameObject::CreateChild("ScrollingObject", transform());
        holder->transform()->SetLocalPosition({0.0f, 0.0f, 100.0f});
        holder->AddComponent<engine::BoxCollider2D>();
        IOScrollingObject* scroller = holder->AddComponent<IOScrollingObject>();
        scrollingListner = scroller;
        scroller->SetISystem(this);
        scroller->Init();
    } else {
        scrollingListner->SetISystem(this);
        scrollingListner->Init();
    }
    // The registry was emptied above, so this reaches the objects that have registered since.
    // OnSceneLoaded calls it again once the entities are linked.
    StartIObjects();
    // Until this exists, presses and drags are dropped.
    iInputSystem = std::make_unique<IInputSystem>(this);
    IsInitialized = true;
}

void InteractiveSystem::OnEnable() {
    // listening_ keeps a repeated enable from adding the receiver twice. Without an event system
    // it stays false, so the next enable tries again.
    if (engine::EventSystem* events = engine::EventSystem::Current(); events && !listening_) {
        events->AddSceneReceiver(this);
        listening_ = true;
    }
}

void InteractiveSystem::OnDisable() {
    if (engine::EventSystem* events = engine::EventSystem::Current(); events && listening_)
        events->RemoveSceneReceiver(this);
    // Lowered even when the event system has already gone, so that a later enable registers
    // afresh.
    listening_ = false;
    // A switch stopped with its routine is not running any more.
    switching_ = false;
}

// --- registries --------------------------------------------------------------------------------

void InteractiveSystem::RegisterIEntity(IEntity* entity) {
    if (!entity)
        return;
    const int key = entity->GetInstanceID();
    if (iEntities.count(key))
        return;
    // Preparation comes before listing, and its result is not looked at: an entity whose Init
    // threw is still listed and still told that it is registered.
    InitIEntity(entity, key);
    iEntities[key] = entity;
    try {
        entity->OnRegistered();
    } catch (...) {
        LogHandledException(entity, std::current_exception());
    }
}

bool InteractiveSystem::InitIEntity(IEntity* entity, int instanceID) {
    if (!entity)
        return false;
    // -999 stands for "no id given"; the entity is then asked for its own.
    const int key = instanceID == -999 ? entity->GetInstanceID() : instanceID;
    try {
        // Init runs once per id until SetUp clears the record, while the mode's preparation runs
        // on each call. The record is made after Init returns, so an Init that threw is tried
        // again next time. UnRegisterIEntity leaves the record, so an entity that comes back gets
        // just the mode's part again.
        if (!initializedEntities.count(key)) {
            entity->Init();
            initializedEntities[key] = entity;
        }
        if (activeHandler_)
            activeHandler_->InitIEntity(entity);
    } catch (...) {
        LogHandledException(entity, std::current_exception());
        return false;
    }
    return true;
}

// Takes a null entity when no single one is to blame, as in ToggleRoutine; the first line then
// ends without a name.
void InteractiveSystem::LogHandledException(IEntity* entity, std::exception_ptr error) {
    engine::Log::Error(std::string(kHandledException) + (entity ? entity->gameObject()->name() : std::string()));
    engine::Log::Error(engine::ExceptionText(error));
}

// Prepares an entity for the handler given instead of the active one, which matters during a
// switch, when activeHandler_ is still the old mode. A throw is logged and turned into false, so a
// caller walking many entities can go on to the next.
bool InteractiveSystem::InitIEntityForMode(ISystemHandler& handler, IEntity* entity) {
    if (!entity)
        return false;
    try {
        handler.InitIEntity(entity);
    } catch (...) {
        LogHandledException(entity, std::current_exception());
        return false;
    }
    return true;
}

void InteractiveSystem::UnRegisterIEntity(IEntity* entity) {
    if (!entity)
        return;
    auto it = iEntities.find(entity->GetInstanceID());
    if (it == iEntities.end())
        return;
    // Erased before the callback, so an entity that unregisters again from inside it finds no
    // entry and nothing happens twice.
    iEntities.erase(it);
    entity->OnUnRegistered();
}

void InteractiveSystem::RegisterIObject(IObject* object) {
    // emplace does not overwrite: when the id is already taken, the first object keeps it.
    if (object)
        iObjects.emplace(object->GetTouchableInstanceID(), object);
}

void InteractiveSystem::UnRegisterIObject(IObject* object) {
    if (object)
        iObjects.erase(object->GetTouchableInstanceID());
}

void InteractiveSystem::RegisterTouchCollider(engine::Collider2D* collider, IObject* object) {
    // Lets a touch on this collider lead to the object, which need not sit on the same game
    // object. As with the objects, the first entry for a collider stays.
    if (collider && object)
        touchColliders.emplace(collider->GetInstanceID(), object);
}

void InteractiveSystem::UnRegisterTouchCollider(engine::Collider2D* collider) {
    if (collider)
        touchColliders.erase(collider->GetInstanceID());
}

// Null both for an unknown id and for an entity that has been destroyed while listed.
IEntity* InteractiveSystem::GetIEntityByInstanceId(int id) const {
    auto it = iEntities.find(id);
    return it == iEntities.end() ? nullptr : it->second.Get();
}

// --- queries and commands --------------------------------------------------------------------

bool InteractiveSystem::IsPlayMode() const {
    // A room may be in neither mode, so a false here does not mean build mode.
    return activeHandler_ && activeHandler_ == gameplay.get();
}

bool InteractiveSystem::IsCreateMode() const {
    return activeHandler_ && activeHandler_ == creator.get();
}

GameSystemHandler* InteractiveSystem::ActiveGameSystem() const {
    return IsPlayMode() ? gameplay.get() : nullptr;
}

CreatorSystemHandler* InteractiveSystem::ActiveCreatorSystem() const {
    return IsCreateMode() ? creator.get() : nullptr;
}

void InteractiveSystem::ToggleSystemHandler() {
    if (switching_) {
        engine::Log::Info("InteractiveSystem: a mode switch is running; the toggle is ignored");
        return;
    }
    // A room loaded in neither mode has no other side to go to.
    if (!activeHandler_)
        return;
    StartRoutine(ToggleRoutine());
}

engine::Routine InteractiveSystem::ToggleRoutine() {
    switching_ = true;
    ISystemHandler* from = activeHandler_;
    // The other of the two handlers. It stays null if the active one is neither, and the routine
    // then just lowers switching_ again.
    ISystemHandler* to = from == gameplay.get()  ? static_cast<ISystemHandler*>(creator.get())
                         : from == creator.get() ? static_cast<ISystemHandler*>(gameplay.get())
                                                 : nullptr;
    if (to == gameplay.get() && iInputSystem)
        iInputSystem->ReleaseStaticPointers();
    // The public mode changes before the switch and activeHandler_ after it. In between,
    // SystemHandlerMode already names the new mode, while IsPlayMode, the camera and InitIEntity
    // still go by the old one.
    if (to)
        SystemHandlerMode = to == creator.get() ? wobo::SystemHandlerMode::Creator : wobo::SystemHandlerMode::Gameplay;
    try {
        if (to)
            co_await from->SwitchTo(to);
    } catch (...) {
        // A handler that threw while leaving or entering must not hold the room's switch for good:
        // the room is in the new mode, as far as it got.
        engine::Log::Error("InteractiveSystem: the switch to " + std::string(to == creator.get() ? "build" : "play") +
                           " mode in " + gameObject()->name() + " threw; the switch ends here");
        LogHandledException(nullptr, std::current_exception());
    }
    // Reached after a throw as well, so the handler and SystemHandlerMode agree again at the end.
    if (to)
        activeHandler_ = to;
    switching_ = false;
}

// The camera rule for a room in neither mode: both axes come from the scroller, or stay as they
// are without one. The depth of -50 is the same in both handlers.
engine::Vector3 InteractiveSystem::UpdateCamera(engine::Vector3 position) {
    IOScrollingObject* scroller = scrollingListner.Get();
    if (!scroller)
        return {position.x, position.y, -50.0f};
    return {scroller->camPosition.x, scroller->camPosition.y, -50.0f};
}

void InteractiveSystem::UpdateSelectedObjectOnDragFromPalette(IObject* object) {
    selectedIObject = object;
}

bool InteractiveSystem::IsInsideCamera(engine::Vector2 position) const {
    return position.x > cameraPosition.x - cameraSize.x / 2.0f && position.x < cameraPosition.x + cameraSize.x / 2.0f;
}

void InteractiveSystem::SpawnBubble(engine::Vector3 position) {
    engine::ParticleSystem* bubbles = bubbleSpawner.Get();
    if (!bubbles)
        return;
    bubbles->transform()->SetPosition(position);
    bubbles->Emit(1);
}

void InteractiveSystem::StartPanning() {
    IOScrollingObject* scroller = scrollingListner.Get();
    engine::Camera* camera = Camera.Get();
    if (!scroller || !camera)
        return;
    const float x = camera->transform()->position().x;
    // The first value lies 20 units to the right of the camera and the second is the camera's own
    // x, so a camera at 5 gives 25 and 5.
    scroller->StartPanning(x + 20.0f, x);
}

// Works on a sorted copy, because OnReleased may register or remove objects, and changing the map
// during a walk over it could break the walk. Destroyed objects are left out before the sort,
// which dereferences its entries. Liveness is tested again in the last loop, since one object's
// release may destroy a later one.
void InteractiveSystem::StartIObjects() {
    std::vector<engine::Ref<IObject>> objects;
    objects.reserve(iObjects.size());
    for (const auto& [key, object] : iObjects)
        if (object)
            objects.push_back(object);
    std::stable_sort(objects.begin(), objects.end(),
                     [](const engine::Ref<IObject>& a, const engine::Ref<IObject>& b) { return a->CompareTo(*b) < 0; });
    for (const engine::Ref<IObject>& object : objects)
        if (object.IsAlive())
            object->OnReleased();
}

// Gives tagged objects a depth taken from the height of their lower edge. Without a main ground
// there is no scale to take it from, and nothing moves.
void InteractiveSystem::SortOnInitialize() {
    IEMainGround* ground = mainGround.Get();
    if (!ground)
        return;
    ground->SetISystem(this);
    // A stack in place of recursion. Children are pushed last to first, so they come off in their
    // own order, and a parent is placed before them. That order is needed: moving a parent carries
    // its children along, and a child placed earlier would lose its depth.
    std::vector<engine::Transform*> pending{transform()};
    while (!pending.empty()) {
        engine::Transform* at = pending.back();
        pending.pop_back();
        const auto& children = at->children();
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            pending.push_back(*it);
        engine::GameObject* go = at->gameObject();
        if (!go->CompareTag("SortOnInitialize"))
            continue;
        // The lower edge comes from the box collider, else from the sprite, else from the object's
        // own position.
        float bottom = at->position().y;
        if (engine::BoxCollider2D* box = go->GetComponent<engine::BoxCollider2D>())
            bottom = box->bounds().min().y;
        else if (engine::SpriteRenderer* sprite = go->GetComponent<engine::SpriteRenderer>())
            bottom = sprite->bounds().min().y;
        engine::Vector3 p = at->position();
        p.z = ground->GetZOrder(bottom);
        at->SetPosition(p);
    }
}

// --- the frame ---------------------------------------------------------------------------------

void InteractiveSystem::Update() {
    IUpdate();
}

// One frame, in a fixed order: objects, drone, scroller, camera. The scroller runs before the
// camera target is worked out, so the view uses this frame's scroll and not the last one's. The
// objects are walked on a copy, since an update may register, remove or destroy others.
void InteractiveSystem::IUpdate() {
    std::vector<engine::Ref<IObject>> snapshot;
    snapshot.reserve(iObjects.size());
    for (const auto& [key, object] : iObjects)
        snapshot.push_back(object);
    for (const engine::Ref<IObject>& object : snapshot)
        if (object.IsAlive())
            object->IUpdate();
    if (DroneController* drone = droneController.Get())
        drone->UpdateDroneControllerPosition();
    // The flag freezes scrolling and the camera along with pointer input; objects and the drone
    // have already had their update.
    if (ignoreCamControlAndPopinterEvents)
        return;
    if (IOScrollingObject* scroller = scrollingListner.Get())
        scroller->IUpdate();
    const engine::Vector3 target =
        activeHandler_ ? activeHandler_->UpdateCamera(cameraPosition) : UpdateCamera(cameraPosition);
    // Kept even without a camera, as it is the next frame's starting point and IsInsideCamera
    // reads it.
    cameraPosition = target;
    if (engine::Camera* camera = Camera.Get()) {
        engine::Transform* t = camera->transform();
        // Spares the transform a write when the view has not moved.
        if ((t->localPosition() - target).sqrMagnitude() >= kSameCameraPosition)
            t->SetLocalPosition(target);
    }
}

// --- pointers and the back key -----------------------------------------------------------------

void InteractiveSystem::OnPointerDown(const engine::PointerEventData& data) {
    if (ignoreCamControlAndPopinterEvents || !iInputSystem)
        return;
    // A press that meets no object leaves the earlier selection standing.
    if (IObject* listener = iInputSystem->OnPointerDown(data))
        selectedIObject = listener;
}

void InteractiveSystem::OnDrag(const engine::PointerEventData& data) {
    if (ignoreCamControlAndPopinterEvents || !iInputSystem)
        return;
    iInputSystem->OnDrag(data);
}

void InteractiveSystem::OnPointerUp(const engine::PointerEventData& data) {
    if (ignoreCamControlAndPopinterEvents)
        return;
    if (iInputSystem)
        iInputSystem->OnPointerUp(data);
    // Cleared after the input system has dealt with the release, so code run by it can still see
    // what was selected.
    selectedIObject = nullptr;
}

bool InteractiveSystem::OnBackButton() {
    // Objects may register or leave while they answer: walk a copy.
    std::vector<engine::Ref<IObject>> snapshot;
    snapshot.reserve(iObjects.size());
    for (const auto& [key, object] : iObjects)
        snapshot.push_back(object);
    // The first object that answers true takes the key and the rest are not asked. False tells the
    // caller that nobody used it.
    for (const engine::Ref<IObject>& object : snapshot)
        if (object.IsAlive() && object->OnBackButton())
            return true;
    return false;
}

void InteractiveSystem::OnApplicationPause(bool paused) {
    OnPaused(paused);
}

void InteractiveSystem::OnPaused(bool paused) {
    if (!paused)
        return;
    // Pointers are let go before the save, so that whatever the release changes is already in the
    // file. Coming back from a pause does nothing.
    if (iInputSystem)
        iInputSystem->ReleaseAllPointers();
    if (activeHandler_)
        SaveRoom();
}

// --- scene load and unload ---------------------------------------------------------------------

engine::Routine InteractiveSystem::FetchEntities() {
    for (IEntity* entity : gameObject()->GetComponentsInChildren<IEntity>(false)) {
        engine::Ref<IEntity> alive(entity);
        if (alive.IsAlive())
            entity->SetISystem(this);
    }
    // Nothing here waits; the co_return is what makes this a coroutine that OnSceneLoaded can
    // await.
    co_return;
}

engine::Routine InteractiveSystem::OnSceneLoaded(ConfigNode configData) {
    engine::Log::Info("Scene Loaded ");
    // A null config becomes an empty one, so the lookups below need no test of their own.
    _configData = configData ? configData : NewConfigNode();
    const engine::Json& node = *_configData;
    // Without an id sceneId keeps its former text. This flag tells whether the text belongs to the
    // present load, which is why the last check of this routine tests both.
    hasSceneId_ = false;
    if (std::optional<std::string> id = FW_JSONHelper::GetSceneIDName(node)) {
        sceneId = std::string(engine::TrimSpace(*id));
        hasSceneId_ = true;
    }
    // A missing slot counts as "CR", like each slot other than the premade one.
    // SendAnalyticsEvents picks the running total by this value.
    townMode = FW_JSONHelper::GetSlotID(node).value_or("") == "premade_rooms/" ? "PR" : "CR";
    creator->iSystem = this;
    gameplay->iSystem = this;
    // The handlers get their lists before LoadAll, which calls their OnSceneLoaded.
    gameplay->sceneItems = sceneItems;
    creator->skinnedBgs = skinnedBgs;
    creator->trash = trash;
    // createMode wins when both are set. With neither, the room has no handler: it can still be
    // restored, but its room file is not written.
    if (IsTrue(node, "createMode"))
        activeHandler_ = creator.get();
    else if (IsTrue(node, "playMode"))
        activeHandler_ = gameplay.get();
    else
        activeHandler_ = nullptr;

    // The order is needed: entities must know their system before objects are started, and the
    // mode is entered once the saved objects stand in the room. The null tells the handler that no
    // mode came before it.
    co_await FetchEntities();
    StartIObjects();
    if (hasSceneId_)
        co_await LoadAll(_configData);
    if (activeHandler_)
        co_await activeHandler_->OnEnter(nullptr);

    // Listeners hear of the scene after the restore and after the mode has been entered.
    onSceneLoaded.Raise();
    if (engine::AudioSource* music = GetComponent<engine::AudioSource>())
        if (GameManager* manager = GameManager::instance.Get(); manager && manager->soundManager)
            manager->soundManager->SetSceneAudioPlayer(music);
    if (GameManager::CurrentSceneType == SceneType::GAME_SCENE)
        StartRoutine(TrackPlayTime10Min());
    // Taken after the restore, so the loading time does not count as play time.
    gameStartTime = engine::Time::Now();
    if (sceneId == "LevelSelectionScene" && hasSceneId_)
        if (AdsHandler* ads = AdsHandler::Instance())
            ads->HideBannerAd(AdPlacements::Default);
}

engine::Routine InteractiveSystem::LoadAll(ConfigNode config) {
    // Up for the whole restore, which spans many frames. SaveRoom and OnSceneUnload write nothing
    // meanwhile, as a half-filled room would replace the full file.
    restoring_ = true;
    std::shared_ptr<ReadOperation> read = StorageManager::Read(sceneId + ".json", kDefaultRoomDocument);
    co_await read->Read();
    // The storage layer parsed the file to check it; that document is the one restored.
    auto sceneData = std::make_shared<engine::Json>(
        read->document ? std::move(*read->document)
                       : engine::ParseJson(read->data.value_or(kDefaultRoomDocument)).value_or(engine::Json()));
    // Lets go of the read before the restore, which may run for hundreds of frames.
    read.reset();
    if (sceneData->is_discarded() || !sceneData->is_object()) {
        engine::Log::Warning("InteractiveSystem: the room file " + sceneId +
                             ".json is not a JSON object; the room "
                             "starts empty");
        // The unreadable file is put aside ahead of the next save, which would otherwise replace
        // it with the empty room.
        StorageManager::KeepAsideBeforeNextWrite(sceneId + ".json");
        *sceneData = engine::Json::parse(kDefaultRoomDocument);
    }
    // Nodes left from an earlier load would otherwise be written into this room's file.
    unresolvedItems_.clear();
    if (IOScrollingObject* scroller = scrollingListner.Get())
        scroller->InitializeCameraPosition(sceneData.get());

    // Counted across the frames of the restore: whatever it leaves out, the file it came from is kept.
    const unsigned cutsBefore = IObject::NestedRestore::Cuts();
    bool leftOut = false;
    const auto items = sceneData->find("items");
    if (items != sceneData->end() && items->is_array()) {
        // Division rounded up. 300 items give 1 a frame, 301 give 2 and 900 give 3; an empty list
        // gives 0, which max lifts to 1.
        const size_t perFrame = std::max<size_t>(1, (items->size() + kMostRestoreFrames - 1) / kMostRestoreFrames);
        size_t madeThisFrame = 0;
        for (const engine::Json& node : *items) {
            IObject* made = GenerateIObject(node);
            if (!made) {
                const std::string guid = GuidOf(node);
                engine::Log::Info(guid + " not found");
                // A node with a guid is kept word for word and ExportJSON writes it back, so an
                // item whose asset cannot be loaded now is not lost. A node without one is
                // dropped, and the original file is kept aside instead.
                if (!guid.empty())
                    unresolvedItems_.push_back(node);
                else
                    leftOut = true;
                continue;
            }
            made->FromJSON(&node);
            // Counts objects made, so nodes that were not found do not use up the frame's share.
            if (++madeThisFrame < perFrame)
                continue;
            madeThisFrame = 0;
            co_await engine::NextFrame{};
        }
    } else if (items != sceneData->end()) {
        engine::Log::Warning("InteractiveSystem: \"items\" of " + sceneId +
                             ".json is not an array; no objects are "
                             "restored");
        leftOut = true;
    }
    if (leftOut || IObject::NestedRestore::Cuts() != cutsBefore) {
        engine::Log::Warning("InteractiveSystem: the restore of " + sceneId +
                             ".json left parts of it out; the file is kept aside before it is next written");
        StorageManager::KeepAsideBeforeNextWrite(sceneId + ".json");
    }

    if (IODayNight* dayNight = DayNightEntity.Get()) {
        const auto it = sceneData->find("DayNightData");
        // Null tells the day and night object that the file has no entry for it.
        dayNight->FromJSON(it == sceneData->end() ? nullptr : &*it);
    }
    GameManager::ShowBackButton(true);
    // Both handlers get the document, not just the active one, so the other mode has its data when
    // the player switches.
    if (activeHandler_) {
        co_await gameplay->OnSceneLoaded(config, sceneData);
        co_await creator->OnSceneLoaded(config, sceneData);
    }
    // Lowered after the handlers have finished too, so a pause during their loading still writes
    // nothing.
    restoring_ = false;
}

// Turns a saved node into an object in the room, or returns null when its guid leads to no usable
// template. The rest of the node is left to the caller, which passes it to FromJSON.
// loaded.instance tells a fresh object, which may be placed as it is, from a shared template,
// which has to be copied.
IObject* InteractiveSystem::GenerateIObject(const engine::Json& node) {
    const std::string guid = GuidOf(node);
    AssetLoader::LoadedObject loaded;
    if (!guid.empty())
        loaded = AssetLoader::LoadObjectByGUID(guid);
    IObject* templateObject = loaded.object ? loaded.object->GetComponent<IObject>() : nullptr;
    if (!templateObject) {
        // A fresh instance has no other use and is destroyed; a shared template must be left
        // alone.
        if (loaded.object && loaded.instance)
            engine::Destroy(loaded.object);
        engine::Log::Warning("<color=#00ffff>" + guid + " Not found \n JSON : " + engine::DumpJson(node) + "</color>");
        return nullptr;
    }
    engine::Vector3 position = templateObject->transform()->position();
    engine::Quaternion rotation = templateObject->transform()->rotation();
    const auto pos = node.find("pos");
    // Used whole or not at all: one infinite or NaN coordinate makes the template's position stand
    // for all three.
    if (std::optional<engine::Vector3> read = pos != node.end() ? engine::Vector3FromJson(*pos) : std::nullopt;
        read && std::isfinite(read->x) && std::isfinite(read->y) && std::isfinite(read->z))
        position = *read;
    else
        engine::Log::Warning("InteractiveSystem: the node of " + guid +
                             " has no usable \"pos\"; it stands where its template does");
    // A missing "rot" passes in silence, while one that cannot be read is logged; both keep the
    // template's rotation.
    if (const auto rot = node.find("rot"); rot != node.end()) {
        if (std::optional<engine::Quaternion> read = engine::QuaternionFromJson(*rot))
            rotation = *read;
        else
            engine::Log::Warning("InteractiveSystem: the node of " + guid +
                                 " has no usable \"rot\"; it keeps its template's");
    }

    engine::GameObject* copy = nullptr;
    if (loaded.instance) {
        // A user-made item comes as a fresh instance of its own; it only needs placing.
        copy = loaded.object;
        // The parent is set first, so the position and rotation that follow are the final ones and
        // the change of parent cannot shift them.
        copy->transform()->SetParent(transform(), false);
        copy->transform()->SetPosition(position);
        copy->transform()->SetRotation(rotation);
    } else {
        const std::string name = loaded.object->name();
        copy = engine::Instantiate(*loaded.object, position, rotation, transform());
        copy->SetName(name);
    }
    IObject* object = copy->GetComponent<IObject>();
    object->SetISystem(this);
    return object;
}

// Hangs a palette under the camera, 10 units in front of it, so that it moves with the view.
// Without a camera it is linked to the system but stays where it is.
void InteractiveSystem::AttachPalette(IObject& palette) {
    palette.SetISystem(this);
    if (engine::Camera* camera = Camera.Get()) {
        palette.transform()->SetParent(camera->transform(), false);
        palette.transform()->SetLocalPosition({0.0f, 0.0f, 10.0f});
    }
}

// The level closest to a height. With levels 0 and 10, a height of 7 gives 10 and a height of 5, a
// tie, gives 0. With no levels the height comes back unchanged.
float InteractiveSystem::NearestCameraLevel(float y, const std::vector<float>& levels) {
    if (levels.empty())
        return y;
    // Sorted on a copy, since the tie rule needs rising order and the caller's list is const.
    std::vector<float> sorted = levels;
    std::sort(sorted.begin(), sorted.end());
    float best = sorted.front();
    float bestDistance = 100.0f;
    for (float level : sorted) {
        const float distance = std::fabs(y - level);
        // Ascending order, so a strict comparison leaves the lower level on a tie.
        if (distance < bestDistance) {
            best = level;
            bestDistance = distance;
        }
    }
    return best;
}

// Builds the room document from what stands in the scene now, then adds the nodes the restore
// could not place. The camera's height is saved as the nearest level, so a view caught between two
// floors comes back on one of them.
engine::Json InteractiveSystem::ExportJSON() {
    engine::Json document = engine::Json::object();
    document["items"] = engine::Json::array();
    SerializeChildren(transform(), document["items"]);
    for (const engine::Json& node : unresolvedItems_)
        document["items"].push_back(node);
    engine::Vector3 local = cameraPosition;
    if (engine::Camera* camera = Camera.Get())
        local = camera->transform()->localPosition();
    document["cameraLocalPos"] = {local.x, NearestCameraLevel(local.y, multilevelCameraTracks), local.z};
    if (IODayNight* dayNight = DayNightEntity.Get())
        document["DayNightData"] = dayNight->ToJSON(nullptr);
    return document;
}

void InteractiveSystem::SerializeChildren(engine::Transform* parent, engine::Json& array) {
    if (!parent)
        return;
    if (!array.is_array())
        array = engine::Json::array();
    // A copy of the list, so that a ToJSON which changes the hierarchy does not upset the loop.
    const std::vector<engine::Transform*> children = parent->children();
    for (engine::Transform* child : children) {
        IObject* object = child->gameObject()->GetComponent<IObject>();
        // Skips the whole branch: nothing below a disabled or inactive object is looked at.
        if (!object || !object->enabled() || !child->gameObject()->activeInHierarchy())
            continue;
        // Characters stay out of the item list; SaveRoom has the play handler save them
        // separately.
        if (object->id == ID::CHARACTER || object->id == ID::BABY_CHARACTER ||
            object->id == ID::NEW_BORN_BABY_CHARACTER)
            continue;
        // A serializer is a mere holder. It gets no node of its own, and its children go into the
        // same flat list.
        if (object->id == ID::CHILDREN_SERIALIZER) {
            SerializeChildren(child, array);
            continue;
        }
        // Objects built into the scene have no template to come back from.
        if (object->PrefabGuid().empty() && parent == transform())
            continue;
        engine::Json node = object->ToJSON(nullptr);
        // A null node is how an object stays out of the file.
        if (!node.is_null())
            array.push_back(std::move(node));
    }
}

// A failed write is logged and not reported to the caller.
void InteractiveSystem::SaveAll(const engine::Json& document) {
    const std::string file = sceneId + ".json";
    if (!StorageManager::Write(file, engine::DumpJson(document)))
        engine::Log::Error("InteractiveSystem: the room file " + file + " could not be written");
}

// False means that nothing was written, because the room has no mode or is still being restored.
// True means that the write was tried. The handlers get the document before SaveAll, so that what
// they put in it reaches the file.
bool InteractiveSystem::SaveRoom() {
    if (!activeHandler_)
        return false;
    if (restoring_) {
        engine::Log::Warning("InteractiveSystem: " + sceneId + " is still being restored; its file is not written");
        return false;
    }
    // As on leaving, but the palettes stay loaded.
    engine::Json document = ExportJSON();
    gameplay->SaveCharacterData();
    gameplay->SaveSceneItems(document);
    creator->SaveSkinnedBGData(document);
    SaveAll(document);
    return true;
}

// For a scene without a mode: saves just the camera position, in a file named after the active
// scene and not after sceneId.
void InteractiveSystem::WriteSelectionFile() {
    engine::Engine* running = engine::Engine::Current();
    engine::Scene* scene = running ? running->scenes().GetActiveScene() : nullptr;
    if (!scene)
        return;
    engine::Vector3 local = cameraPosition;
    if (engine::Camera* camera = Camera.Get())
        local = camera->transform()->localPosition();
    float y = local.y;
    if (!multilevelCameraTracks.empty()) {
        // Holds the height between the lowest and highest level without snapping to one, unlike
        // ExportJSON. With levels 0 and 12, 15 becomes 12 and 5 stays 5.
        const auto [low, high] = std::minmax_element(multilevelCameraTracks.begin(), multilevelCameraTracks.end());
        y = std::clamp(y, *low, *high);
    }
    engine::Json document = engine::Json::object();
    document["cameraLocalPos"] = {local.x, y, local.z};
    const std::string file = scene->name() + ".json";
    if (!StorageManager::Write(file, engine::DumpJson(document)))
        engine::Log::Error("InteractiveSystem: the selection file " + file + " could not be written");
}

engine::Routine InteractiveSystem::OnSceneUnload() {
    engine::Log::Info("Scene OnSceneUnload");
    // Done first and in each case, so the config has the camera position even when no room file is
    // written.
    if (IOScrollingObject* scroller = scrollingListner.Get())
        scroller->SaveCameraPosition(_configData.get());
    if (activeHandler_) {
        if (restoring_) {
            engine::Log::Warning("InteractiveSystem: " + sceneId +
                                 " is still being restored; its file is not "
                                 "written");
            // The file on disk stays as it was before the restore began.
            co_return;
        }
        // Shared, because the document has to outlive the waits in both handlers. It is written
        // once they have both finished with it.
        auto document = std::make_shared<engine::Json>(ExportJSON());
        co_await gameplay->OnSceneUnload(document);
        co_await creator->OnSceneUnload(document);
        SaveAll(*document);
    } else if (_configData && FW_JSONHelper::GetNextSceneType(*_configData) == SceneType::SCENE_SELECTION) {
        WriteSelectionFile();
    }
}

// --- play time ---------------------------------------------------------------------------------

std::string InteractiveSystem::SessionTimeLabel(double t) {
    // Upper bounds are exclusive, so exactly 3 minutes falls under "3 - 7". The label ends in a
    // colon because the scene id is appended to it.
    if (t < 1)
        return "0 - 1 mins : ";
    if (t < 3)
        return "1 - 3 mins : ";
    if (t < 7)
        return "3 - 7 mins : ";
    if (t < 15)
        return "7 - 15 mins : ";
    if (t < 20)
        return "15 - 20 mins : ";
    if (t < 30)
        return "20 - 30 mins : ";
    return "more than 30 mins : ";
}

void InteractiveSystem::SendAnalyticsEvents() {
    // Seconds turned into minutes with the fraction kept: 90 seconds are 1.5, labelled "1 - 3 mins
    // : ". gameStartTime is not moved here, so a second call in the same room would add the same
    // minutes to the total again.
    const double minutes = static_cast<double>(engine::Time::Now().ToSeconds() - gameStartTime.ToSeconds()) / 60.0;
    if (townMode == "PR")
        GameManager::preMadeTime += minutes;
    else if (townMode == "CR")
        GameManager::buildTime += minutes;
    const std::string id = _configData ? FW_JSONHelper::GetSceneIDName(*_configData).value_or("") : "";
    AnalyticsManager::Builder(EventName::TimePlayed)
        .Add(ParameterName::SessionTime, SessionTimeLabel(minutes) + id)
        .Send();
}

// Counts seconds spent in game scenes until RequiredTime is reached. The count is stored after
// each second, so it carries on over rooms and restarts; with 598 stored and 600 required, two
// more seconds end it.
engine::Routine InteractiveSystem::TrackPlayTime10Min() {
    engine::Engine* running = engine::Engine::Current();
    if (!running)
        co_return;
    int count = running->settings().GetInt(kPlayTimeKey, 0);
    while (true) {
        co_await engine::WaitSeconds{1.0f};
        // Fetched again after the wait, as the engine may have gone in the meantime.
        running = engine::Engine::Current();
        if (!running)
            co_return;
        // The stored count may be anything a settings file holds; it stops growing at the top instead of
        // wrapping round.
        if (count < std::numeric_limits<int>::max())
            ++count;
        running->settings().SetInt(kPlayTimeKey, count);
        // Tested after counting, so a room opened with the goal already reached logs it once more,
        // a second later, and stops.
        if (static_cast<float>(count) >= RequiredTime) {
            engine::Log::Info("Achievement Unlocked --------------------------------- ");
            co_return;
        }
    }
}

} // namespace wobo
