/*
 * Runs a room from set-up to unload: it keeps maps of entities and touchable objects, updates the
 * objects each frame and then places the camera, passes pointers to the touch router, and switches
 * between the play and build handlers. SetUp finds or makes the scroller, the trash and the
 * router; OnSceneLoaded then picks the active handler, which entity initialisation, the camera
 * step and the save on pause consult. Camera placement and the room file are left to camera_ and
 * file_. The maps hold references that can outlive their objects, so the loops over them check for
 * life before a call.
 */
#include "game/world/room/InteractiveSystem.h"

#include "engine/audio/AudioSource.h"
#include "engine/base/Log.h"
#include "engine/base/Statics.h"
#include "engine/base/Strings.h"
#include "engine/object/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/assets/AssetLoader.h"
#include "game/core/audio/SoundManager.h"
#include "game/core/game/FW_JSONHelper.h"
#include "game/core/game/GameManager.h"
#include "game/world/input/IInputSystem.h"
#include "game/world/room/IOScrollingObject.h"
#include "game/world/room/IRoomReporter.h"
#include "game/world/room/IRoomSteps.h"
#include "game/core/util/TransformExtension.h"
#include "game/world/combo/IComboSystem.h"
#include "game/world/combo/TrashSystem.h"
#include "game/world/hover/HoverDataScriptable.h"
#include "game/world/merger/MergerScriptable.h"
#include "game/world/merger/MergerSystem.h"
#include "game/world/objects/IObject.h"
#include "game/world/surfaces/IEMainGround.h"

#include <algorithm>
#include <exception>

namespace wobo {

namespace {
// Only a JSON boolean true counts: the number 1, the string "true", a missing key and a node that
// is not an object all give false.
bool IsTrue(const engine::Json& node, const char* key) {
    const auto it = node.is_object() ? node.find(key) : node.end();
    return node.is_object() && it != node.end() && it->is_boolean() && it->get<bool>();
}
} // namespace

// The handlers are made before they know their room; SetUp and OnSceneLoaded set iSystem on both.
// A factory provided after this point does not change the handlers of this room.
InteractiveSystem::InteractiveSystem()
    : creator_(ISystemHandler::Make(wobo::SystemHandlerMode::Creator)),
      gameplay_(ISystemHandler::Make(wobo::SystemHandlerMode::Gameplay)) {}

// Defined here because the header only forward declares IInputSystem, and destroying the
// unique_ptr to it needs the full type.
InteractiveSystem::~InteractiveSystem() = default;

// Ownership passes to the caller and the room's pointer becomes null. Until the router is given
// back, pointer-down and drag do nothing, and pointer-up only clears the selection.
std::unique_ptr<IInputSystem> InteractiveSystem::TakeInputSystem() {
    return std::move(iInputSystem_);
}

void InteractiveSystem::GiveBackInputSystem(std::unique_ptr<IInputSystem> router) {
    iInputSystem_ = std::move(router);
}

engine::Camera* InteractiveSystem::Camera() const {
    return camera_.Camera();
}

engine::Vector2 InteractiveSystem::CameraSize() const {
    return camera_.Size();
}

engine::Vector2 InteractiveSystem::CameraPosition() const {
    const engine::Vector3 placed = camera_.Position();
    return {placed.x, placed.y};
}

engine::BoxCollider2D* InteractiveSystem::SceneCollider() const {
    return sceneCollider_.Get();
}

IEMainGround* InteractiveSystem::MainGround() const {
    return mainGround_.Get();
}

IOScrollingObject* InteractiveSystem::Scroller() const {
    return scrollingListner_.Get();
}

SoundManager* InteractiveSystem::Audio() const {
    return audio_.Get();
}

void InteractiveSystem::SetAudio(SoundManager* sound) {
    audio_ = sound;
}

IObject* InteractiveSystem::SelectedIObject() const {
    return selectedIObject_.Get();
}

// activeHandler_ is a raw pointer, so it is compared before the assignment destroys the old
// handler, then pointed at the replacement. The handler must not be null, and neither OnExit nor
// OnEnter runs for the exchange.
void InteractiveSystem::SetGameplay(std::unique_ptr<ISystemHandler> handler) {
    const bool wasActive = activeHandler_ && activeHandler_ == gameplay_.get();
    gameplay_ = std::move(handler);
    gameplay_->iSystem = this;
    if (wasActive)
        activeHandler_ = gameplay_.get();
}

// A part that joins again keeps its first place. With A then B joined, adding A once more leaves
// the order A, B, so Part<T>() for a type both share still gives B.
void InteractiveSystem::AddPart(engine::Component& part) {
    std::erase_if(parts_, [](const engine::Ref<engine::Component>& one) { return !one.IsAlive(); });
    if (std::find(parts_.begin(), parts_.end(), &part) == parts_.end())
        parts_.emplace_back(&part);
}

void InteractiveSystem::RemovePart(engine::Component& part) {
    std::erase(parts_, &part);
}

InteractiveSystem* InteractiveSystem::JoinRoom(engine::Component& part) {
    InteractiveSystem* room = part.GetComponentInParent<InteractiveSystem>();
    if (room)
        room->AddPart(part);
    return room;
}

void InteractiveSystem::Awake() {
    SetUp();
}

// The registration maps are emptied but parts_ is kept, so parts that joined earlier are found by
// the lookups below. IsInitialized() stays false until the last line.
void InteractiveSystem::SetUp() {
    initialized_ = false;
    engine::GameObject* root = gameObject();
    sceneCollider_ = root->GetComponent<engine::BoxCollider2D>();
    initializedEntities_.clear();
    iObjects_.clear();
    iEntities_.clear();
    touchColliders_.clear();
    camera_.SetUp(root);

    // Without a game manager the room has no sound manager and keeps the hover table it already
    // holds; the table is replaced only when the game data supplies one.
    GameManager* manager = GameManager::instance.Get();
    audio_ = manager ? manager->soundManager.Get() : nullptr;
    if (SoundManager* sound = audio_.Get())
        sound->Init();

    if (std::shared_ptr<GameSceneDataScriptable> data = manager ? manager->GameSceneData() : nullptr)
        if (std::shared_ptr<HoverDataScriptable> table = data->hoverDataScriptable.Get())
            hoverDataScriptable_ = std::move(table);
    // The recipes and the merger are the room's own: they join it when it sets them up.
    IComboSystem* combos = Part<IComboSystem>();
    // A part that has joined is preferred to the lookup among the children; the merger below is
    // found the same way. When neither way finds one, its Init is skipped.
    if (!combos)
        TransformExtension::FetchComponentInChild(*transform(), "ComboSystem", combos);
    if (combos)
        combos->Init(this);
    AssetLoader* loader = AssetLoader::instance;
    mergerScriptable_ = loader ? loader->mergerScriptable.Get() : nullptr;
    MergerSystem* merger = Part<MergerSystem>();
    if (!merger)
        TransformExtension::FetchComponentInChild(*transform(), "mergerSystem", merger);

    if (!mainGround_)
        mainGround_ = root->GetComponentInChildren<IEMainGround>(false);
    // SwitchTo does nothing while a handler's iSystem is null, so both handlers get the room here,
    // whichever becomes active later.
    creator_->iSystem = this;
    gameplay_->iSystem = this;
    if (merger)
        merger->Init(this);

    if (!scrollingListner_)
        scrollingListner_ = root->GetComponentInChildren<IOScrollingObject>(true);
    // A scene without a scroller gets one on a new child at local z 100. The box collider is added
    // first, so it is already on the object when the scroller's Init runs. In both branches the
    // scroller knows its room before Init.
    if (!scrollingListner_) {
        engine::GameObject* holder = engine::GameObject::CreateChild("ScrollingObject", transform());
        holder->transform()->SetLocalPosition({0.0f, 0.0f, 100.0f});
        holder->AddComponent<engine::BoxCollider2D>();
        IOScrollingObject* scroller = holder->AddComponent<IOScrollingObject>();
        scrollingListner_ = scroller;
        scroller->SetISystem(this);
        scroller->Init();
    } else {
        scrollingListner_->SetISystem(this);
        scrollingListner_->Init();
    }
    TrashSystem* hidden = Part<TrashSystem>();
    if (!hidden) {
        engine::GameObject* holder = engine::GameObject::CreateChild("Trash", transform());
        hidden = holder->AddComponent<TrashSystem>();
    }
    if (hidden) {
        hidden->SetISystem(this);
        hidden->Init();
    }
    // iObjects_ was emptied at the top, so this pass reaches only objects registered during the
    // set-up. OnSceneLoaded runs it again for those that arrive with the entities.
    StartIObjects();
    iInputSystem_ = std::make_unique<IInputSystem>(this);
    initialized_ = true;
}

// listening_ keeps the room from being added twice. When there is no event system the flag stays
// false, so the next enable tries again.
void InteractiveSystem::OnEnable() {
    if (engine::EventSystem* events = engine::EventSystem::Current(); events && !listening_) {
        events->AddSceneReceiver(this);
        listening_ = true;
    }
}

void InteractiveSystem::OnDisable() {
    if (engine::EventSystem* events = engine::EventSystem::Current(); events && listening_)
        events->RemoveSceneReceiver(this);
    // Cleared even if the event system has already gone, otherwise the next OnEnable would take
    // the room for registered and never add it to a new one.
    listening_ = false;
    // A switch stopped with its routine is not running any more.
    switching_ = false;
}

// --- registries --------------------------------------------------------------------------------

void InteractiveSystem::RegisterIEntity(IEntity* entity) {
    if (!entity)
        return;
    const int key = entity->GetInstanceID();
    // A second registration under the same id changes nothing and does not repeat OnRegistered.
    if (iEntities_.count(key))
        return;
    // The result is not used: an entity whose initialisation threw has been logged and is still
    // registered. The map entry is made before OnRegistered, so the entity can already be looked
    // up by id from inside that call.
    InitIEntity(entity, key);
    iEntities_[key] = entity;
    try {
        entity->OnRegistered();
    } catch (...) {
        LogHandledException(entity, std::current_exception());
    }
}

bool InteractiveSystem::InitIEntity(IEntity* entity, int instanceID) {
    if (!entity)
        return false;
    // -999 is the value a caller passes to have the entity's own instance id used.
    const int key = instanceID == -999 ? entity->GetInstanceID() : instanceID;
    try {
        // Init runs once per id, while the mode's part below runs on each call. The id is noted
        // only after Init returns, so an Init that threw is tried again next time.
        // UnRegisterIEntity leaves this map alone, so an entity that leaves and comes back under
        // the same id is not given a second Init.
        if (!initializedEntities_.count(key)) {
            entity->Init();
            initializedEntities_[key] = entity;
        }
        // While no mode is active, only the entity's own Init runs.
        if (activeHandler_)
            activeHandler_->InitIEntity(entity);
    } catch (...) {
        LogHandledException(entity, std::current_exception());
        return false;
    }
    return true;
}

void InteractiveSystem::LogHandledException(IEntity* entity, std::exception_ptr error) {
    // The entity may be null, as in a failed mode switch, and the line then ends without a name.
    engine::Log::Error(std::string(kHandledException) + (entity ? entity->gameObject()->name() : std::string()));
    engine::Log::Error(engine::ExceptionText(error));
}

// Unlike InitIEntity, this neither calls Init nor looks at activeHandler_. SwitchTo needs that,
// because it prepares entities for the next mode while the old handler is still the active one.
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
    auto it = iEntities_.find(entity->GetInstanceID());
    if (it == iEntities_.end())
        return;
    // The entry goes before OnUnRegistered is called, so a lookup from inside that call no longer
    // finds the entity. An entity that was not registered gets no call.
    iEntities_.erase(it);
    entity->OnUnRegistered();
}

// emplace does not overwrite: the first object registered under a touch id keeps it until that id
// is unregistered.
void InteractiveSystem::RegisterIObject(IObject* object) {
    if (object)
        iObjects_.emplace(object->GetTouchableInstanceID(), object);
}

void InteractiveSystem::UnRegisterIObject(IObject* object) {
    if (object)
        iObjects_.erase(object->GetTouchableInstanceID());
}

// Keyed by the collider's id rather than the object's, so one object can be reached through
// several colliders.
void InteractiveSystem::RegisterTouchCollider(engine::Collider2D* collider, IObject* object) {
    if (collider && object)
        touchColliders_.emplace(collider->GetInstanceID(), object);
}

void InteractiveSystem::UnRegisterTouchCollider(engine::Collider2D* collider) {
    if (collider)
        touchColliders_.erase(collider->GetInstanceID());
}

// Null for an id that is not registered, and also when the entity behind a registered id is gone.
IEntity* InteractiveSystem::GetIEntityByInstanceId(int id) const {
    auto it = iEntities_.find(id);
    return it == iEntities_.end() ? nullptr : it->second.Get();
}

// --- queries and commands --------------------------------------------------------------------

bool InteractiveSystem::IsPlayMode() const {
    // The first test keeps a room without an active handler out of both modes, so IsPlayMode and
    // IsCreateMode can both be false.
    return activeHandler_ && activeHandler_ == gameplay_.get();
}

bool InteractiveSystem::IsCreateMode() const {
    return activeHandler_ && activeHandler_ == creator_.get();
}

ISystemHandler* InteractiveSystem::ActiveGameSystem() const {
    return IsPlayMode() ? gameplay_.get() : nullptr;
}

ISystemHandler* InteractiveSystem::ActiveCreatorSystem() const {
    return IsCreateMode() ? creator_.get() : nullptr;
}

void InteractiveSystem::ToggleSystemHandler() {
    // A toggle asked for while one is running is dropped, not queued.
    if (switching_) {
        engine::Log::Info("InteractiveSystem: a mode switch is running; the toggle is ignored");
        return;
    }
    if (!activeHandler_)
        return;
    StartRoutine(ToggleRoutine());
}

// mode_ changes at the start and activeHandler_ at the end. Going from play to build,
// HandlerMode() says Creator at once, while IsPlayMode() stays true until the old handler has left
// and the new one has entered.
engine::Routine InteractiveSystem::ToggleRoutine() {
    switching_ = true;
    ISystemHandler* from = activeHandler_;
    ISystemHandler* to = from == gameplay_.get()  ? static_cast<ISystemHandler*>(creator_.get())
                         : from == creator_.get() ? static_cast<ISystemHandler*>(gameplay_.get())
                                                  : nullptr;
    if (to == gameplay_.get() && iInputSystem_)
        iInputSystem_->ReleaseStaticPointers();
    if (to)
        mode_ = to == creator_.get() ? wobo::SystemHandlerMode::Creator : wobo::SystemHandlerMode::Gameplay;
    try {
        if (to)
            co_await from->SwitchTo(to);
    } catch (...) {
        // A handler that threw while leaving or entering must not hold the room's switch for good:
        // the room is in the new mode, as far as it got.
        engine::Log::Error("InteractiveSystem: the switch to " + std::string(to == creator_.get() ? "build" : "play") +
                           " mode in " + gameObject()->name() + " threw; the switch ends here");
        LogHandledException(nullptr, std::current_exception());
    }
    // Reached after a throw as well, since the catch above does not rethrow, so activeHandler_ and
    // mode_ agree again once the routine ends.
    if (to)
        activeHandler_ = to;
    switching_ = false;
}

engine::Vector3 InteractiveSystem::UpdateCamera(engine::Vector3 position) {
    return camera_.UpdateCamera(scrollingListner_.Get(), position);
}

void InteractiveSystem::UpdateSelectedObjectOnDragFromPalette(IObject* object) {
    selectedIObject_ = object;
}

bool InteractiveSystem::IsInsideCamera(engine::Vector2 position) const {
    return camera_.IsInsideCamera(position);
}

void InteractiveSystem::SpawnBubble(engine::Vector3 position) {
    engine::ParticleSystem* bubbles = bubbleSpawner_.Get();
    if (!bubbles)
        return;
    bubbles->transform()->SetPosition(position);
    bubbles->Emit(1);
}

void InteractiveSystem::StartPanning() {
    camera_.StartPanning(scrollingListner_.Get());
}

// OnReleased may change iObjects_ or destroy another object, so the calls go over a sorted copy
// and each reference is checked again just before its call.
void InteractiveSystem::StartIObjects() {
    std::vector<engine::Ref<IObject>> objects;
    objects.reserve(iObjects_.size());
    // Dead entries are left out here because the comparison below dereferences both of its sides.
    for (const auto& [key, object] : iObjects_)
        if (object)
            objects.push_back(object);
    // The map yields ascending touch ids and the sort is stable, so ties keep that order. If 3 and
    // 8 compare equal and 5 comes before both, the order is 5, 3, 8.
    std::stable_sort(objects.begin(), objects.end(),
                     [](const engine::Ref<IObject>& a, const engine::Ref<IObject>& b) { return a->CompareTo(*b) < 0; });
    for (const engine::Ref<IObject>& object : objects)
        if (object.IsAlive())
            object->OnReleased();
}

// Gives objects tagged "SortOnInitialize" the depth the main ground assigns to their lower edge;
// without a ground nothing moves. The walk uses its own stack and takes parents before children,
// so a child's world depth is set after its parent has moved.
void InteractiveSystem::SortOnInitialize() {
    IEMainGround* ground = mainGround_.Get();
    if (!ground)
        return;
    ground->SetISystem(this);
    std::vector<engine::Transform*> pending{transform()};
    while (!pending.empty()) {
        engine::Transform* at = pending.back();
        pending.pop_back();
        const auto& children = at->children();
        // Pushed in reverse so that the first child is popped first: for children A and B, B goes
        // on the stack before A, and A's whole subtree is done before B.
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            pending.push_back(*it);
        engine::GameObject* go = at->gameObject();
        if (!go->CompareTag("SortOnInitialize"))
            continue;
        // The lower edge comes from the box if there is one, else from the sprite, else from the
        // position. An object at y 2 whose box reaches down to 0.5 is sorted by 0.5.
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

// Objects update first, then listeners, then the scroller, and the camera is placed last. The pass
// goes over a copy because an object may register or remove others while it updates; one that
// joins meanwhile waits for the next frame.
void InteractiveSystem::IUpdate() {
    std::vector<engine::Ref<IObject>> snapshot;
    snapshot.reserve(iObjects_.size());
    for (const auto& [key, object] : iObjects_)
        snapshot.push_back(object);
    for (const engine::Ref<IObject>& object : snapshot)
        if (object.IsAlive())
            object->IUpdate();
    onObjectsUpdated.Raise();
    // The flag stops the scroller and the camera only: by now the objects have been updated and
    // onObjectsUpdated has been raised.
    if (ignoreCamControlAndPopinterEvents_)
        return;
    if (IOScrollingObject* scroller = scrollingListner_.Get())
        scroller->IUpdate();
    const engine::Vector3 placed = camera_.Position();
    // The active handler has the last word on the position; a plain scene uses the room's own
    // UpdateCamera. A handler made without a factory returns the position unchanged, so the view
    // stays put.
    camera_.Place(activeHandler_ ? activeHandler_->UpdateCamera(placed) : UpdateCamera(placed));
}

// --- pointers and the back key -----------------------------------------------------------------

void InteractiveSystem::OnPointerDown(const engine::PointerEventData& data) {
    if (ignoreCamControlAndPopinterEvents_ || !iInputSystem_)
        return;
    // When the router finds no listener, the earlier selection is left as it was.
    if (IObject* listener = iInputSystem_->OnPointerDown(data))
        selectedIObject_ = listener;
}

void InteractiveSystem::OnDrag(const engine::PointerEventData& data) {
    if (ignoreCamControlAndPopinterEvents_ || !iInputSystem_)
        return;
    iInputSystem_->OnDrag(data);
}

void InteractiveSystem::OnPointerUp(const engine::PointerEventData& data) {
    // This return comes before the selection is cleared, so a pointer lifted while the flag is set
    // leaves selectedIObject_ in place. A missing router, by contrast, does not stop the clearing.
    if (ignoreCamControlAndPopinterEvents_)
        return;
    if (iInputSystem_)
        iInputSystem_->OnPointerUp(data);
    selectedIObject_ = nullptr;
}

bool InteractiveSystem::OnBackButton() {
    // Objects may register or leave while they answer: walk a copy.
    std::vector<engine::Ref<IObject>> snapshot;
    snapshot.reserve(iObjects_.size());
    for (const auto& [key, object] : iObjects_)
        snapshot.push_back(object);
    // Objects are asked in ascending touch id, and the first to answer true ends the walk. False
    // tells the caller that no object took the key.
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
    // Done before the save, so whatever the objects change when their pointers are released goes
    // into the file.
    if (iInputSystem_)
        iInputSystem_->ReleaseAllPointers();
    // A plain scene, which has no active handler, is not saved on pause.
    if (activeHandler_)
        file_.SaveRoom();
}

// --- scene load and unload ---------------------------------------------------------------------

engine::Routine InteractiveSystem::FetchEntities() {
    for (IEntity* entity : gameObject()->GetComponentsInChildren<IEntity>(false)) {
        engine::Ref<IEntity> alive(entity);
        if (alive.IsAlive())
            entity->SetISystem(this);
    }
    co_return;
}

// The handler is chosen before the entities are fetched, so those that register from then on are
// also initialised for its mode. The objects are then released in order and the saved state
// restored, and only after that is the handler entered, with null because no mode came before it.
engine::Routine InteractiveSystem::OnSceneLoaded(ConfigNode configData) {
    engine::Log::Info("Scene Loaded ");
    // A null node is replaced by a new one, so configData_ can be dereferenced here and is there
    // for the scroller to write the camera position into on unload.
    configData_ = configData ? configData : NewConfigNode();
    const engine::Json& node = *configData_;
    hasSceneId_ = false;
    // Surrounding space is trimmed, so " room1 " is kept as "room1". Without an id sceneId_ keeps
    // its former value, so hasSceneId_, not the text, tells whether the room has a save.
    if (std::optional<std::string> id = FW_JSONHelper::GetSceneIDName(node)) {
        sceneId_ = std::string(engine::TrimSpace(*id));
        hasSceneId_ = true;
    }
    // The match is exact, slash included: "premade_rooms" without it, or no slot at all, gives
    // "CR".
    townMode_ = FW_JSONHelper::GetSlotID(node).value_or("") == "premade_rooms/" ? "PR" : "CR";
    creator_->iSystem = this;
    gameplay_->iSystem = this;
    // Repeated after SetUp, so a merger that joined the room in between is set up too.
    if (MergerSystem* merger = Part<MergerSystem>())
        merger->Init(this);
    // createMode is looked at first and wins when both keys are true. With neither, the room is a
    // plain scene and no handler is entered.
    if (IsTrue(node, "createMode"))
        activeHandler_ = creator_.get();
    else if (IsTrue(node, "playMode"))
        activeHandler_ = gameplay_.get();
    else
        activeHandler_ = nullptr;

    co_await FetchEntities();
    StartIObjects();
    // Without a save id LoadAll is not called. Each part then gets an empty document of its own,
    // so what one part adds is not seen by the next, and each part's step ends before the next
    // begins.
    if (hasSceneId_)
        co_await LoadAll(configData_);
    else
        // A map opened without its save id still sets up its tabs and buildings, as on a first visit.
        for (IRoomSteps* steps : Parts<IRoomSteps>())
            co_await steps->OnRoomLoading(std::make_shared<engine::Json>(engine::Json::object()));
    if (activeHandler_)
        co_await activeHandler_->OnEnter(nullptr);

    // Raised once the handler has been entered, so listeners find the room restored and its mode
    // active.
    onSceneLoaded.Raise();
    if (engine::AudioSource* music = GetComponent<engine::AudioSource>())
        if (GameManager* manager = GameManager::instance.Get(); manager && manager->soundManager)
            manager->soundManager->SetSceneAudioPlayer(music);
    OnVisitStarted().Raise(*this);
}

engine::Routine InteractiveSystem::LoadAll(ConfigNode config) {
    return file_.LoadAll(std::move(config));
}

IObject* InteractiveSystem::GenerateIObject(const engine::Json& node) {
    return file_.GenerateIObject(node);
}

// The palette learns its room even when there is no camera; it then keeps its parent and its
// position.
void InteractiveSystem::AttachPalette(IObject& palette) {
    palette.SetISystem(this);
    if (engine::Camera* camera = camera_.Camera()) {
        palette.transform()->SetParent(camera->transform(), false);
        palette.transform()->SetLocalPosition({0.0f, 0.0f, 10.0f});
    }
}

float InteractiveSystem::NearestCameraLevel(float y, const std::vector<float>& levels) {
    return RoomCamera::NearestCameraLevel(y, levels);
}

engine::Json InteractiveSystem::ExportJSON() {
    return file_.ExportJSON();
}

void InteractiveSystem::SerializeChildren(engine::Transform* parent, engine::Json& array) {
    file_.SerializeChildren(parent, array);
}

void InteractiveSystem::SaveAll(const engine::Json& document) {
    file_.SaveAll(document);
}

bool InteractiveSystem::SaveRoom() {
    return file_.SaveRoom();
}

// The order matters: the scroller notes the camera position in the configuration node, the parts
// finish their own steps, and the file is saved last, with those changes made. Parts() returns a
// list built before the first step, so a part that joins during one is not run here.
engine::Routine InteractiveSystem::OnSceneUnload() {
    engine::Log::Info("Scene OnSceneUnload");
    if (IOScrollingObject* scroller = scrollingListner_.Get())
        scroller->SaveCameraPosition(configData_.get());
    for (IRoomSteps* steps : Parts<IRoomSteps>())
        co_await steps->OnRoomUnloading();
    co_await file_.SaveOnUnload();
}

// --- play time ---------------------------------------------------------------------------------

namespace {
// One event serves all rooms, which is why the room is passed as its argument. Being a
// function-local static, it exists as soon as a listener first asks for it.
engine::Event<InteractiveSystem&>& VisitStarted() {
    static engine::Event<InteractiveSystem&> event;
    return event;
}

engine::Event<InteractiveSystem&>& VisitEnded() {
    static engine::Event<InteractiveSystem&> event;
    return event;
}

// Not owned: whoever installs the reporter has to keep it alive until it is replaced or reset to
// null.
IRoomReporter* reporter = nullptr;

// Stands in when no reporter is installed, so that a caller of TrackPlayTime10Min still gets a
// routine it can await, one that ends at once.
engine::Routine NothingToTrack() {
    co_return;
}
} // namespace

engine::Event<InteractiveSystem&>& InteractiveSystem::OnVisitStarted() {
    // Each access hands Statics the event's address with a function that removes the listeners, so
    // a reset empties the event without destroying it. OnVisitEnded does the same.
    engine::Statics::Register(&VisitStarted(), [] { VisitStarted().Clear(); });
    return VisitStarted();
}

engine::Event<InteractiveSystem&>& InteractiveSystem::OnVisitEnded() {
    engine::Statics::Register(&VisitEnded(), [] { VisitEnded().Clear(); });
    return VisitEnded();
}

// Passing null uninstalls the reporter, and the two calls below go back to their empty answers.
void InteractiveSystem::SetReporter(IRoomReporter* installed) {
    reporter = installed;
    engine::Statics::Register(&reporter, [] { reporter = nullptr; });
}

void InteractiveSystem::SendAnalyticsEvents() {
    OnVisitEnded().Raise(*this);
}

engine::Routine InteractiveSystem::TrackPlayTime10Min() {
    return reporter ? reporter->TrackPlayTime10Min() : NothingToTrack();
}

std::string InteractiveSystem::SessionTimeLabel(double minutes) {
    return reporter ? reporter->SessionTimeLabel(minutes) : std::string();
}

} // namespace wobo
