/*
 * Runs the build-mode bin: each frame it decides whether the bin is out and how strongly it
 * reacts, and a dropped object is either thrown away or tossed back into the room. IEUpdate and
 * ToggleVisibility set IsShowing, and PositionRoutine alone turns that into sliding movement. The
 * hover strength a is shared: IEUpdate raises and lowers it, while a running ThrowRoutine holds it
 * at 1. A drop enters through OnHandleInteractee, which passes it to RecycleOrDestroy, and that
 * starts one ThrowRoutine per discarded object. runningThrows_ counts those routines so that the
 * bin stays out until the last has ended.
 */
#include "game/build/trash/IETrash.h"

#include "engine/anim/Ease.h"
#include "engine/anim/Tweens.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Mathf.h"
#include "engine/base/Random.h"
#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/characters/behaviour/CharacterBehaviour.h"
#include "game/characters/behaviour/PaletteObject.h"
#include "game/characters/states/StateManager.h"
#include "game/core/audio/SoundManager.h"
#include "game/core/game/GameManager.h"
#include "game/world/room/IOScrollingObject.h"
#include "game/world/room/InteractiveSystem.h"
#include "game/core/scenes/SceneBuilder.h"
#include "game/services/analytics/AnalyticsManager.h"
#include "game/services/analytics/EventName.h"
#include "game/services/analytics/ParameterName.h"
#include "game/world/objects/IObject.h"
#include "game/world/roles/IThrownAway.h"

#include <algorithm>

namespace wobo {

namespace {
float PlanarSqrDistance(engine::Vector2 a, engine::Vector3 b) {
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    return dx * dx + dy * dy;
}

// Without a GameManager the tutorial counts as not running, so the bin shows and hides as usual.
bool TutorialRunning() {
    GameManager* manager = GameManager::Instance();
    return manager && manager->IsTutorialModeActive();
}

// Either flag is enough to count as loading. Without a SceneBuilder nothing is loading, and drops
// are accepted.
bool SceneLoading() {
    SceneBuilder* builder = SceneBuilder::Instance();
    return builder && (builder->isLoading || builder->IsSceneLoading());
}

// Counts a throw for as long as its routine lives, however it ends.
struct ThrowCount {
    // Copying is deleted because a second copy would count down twice for one count up.
    explicit ThrowCount(int& count) : count_(count) { ++count_; }
    ~ThrowCount() { --count_; }
    ThrowCount(const ThrowCount&) = delete;
    ThrowCount& operator=(const ThrowCount&) = delete;

private:
    int& count_;
};
} // namespace

// ThrowRoutine halves these heights and adds them to the start height: at progress 0.4 the object
// is 0.5 above where it started, and at 1 it is 0.3 below.
engine::AnimationCurve IETrash::DefaultThrowCurve() {
    // Up a little over the rim, then down into the can.
    engine::AnimationCurve curve;
    curve.AddKey(engine::Keyframe{0.0f, 0.0f, 4.0f, 4.0f});
    curve.AddKey(engine::Keyframe{0.4f, 1.0f, 0.0f, 0.0f});
    curve.AddKey(engine::Keyframe{1.0f, -0.6f, -4.0f, -4.0f});
    return curve;
}

void IETrash::Awake() {
    IEntity::Awake();
    InteractiveSystem::JoinRoom(*this);
}

void IETrash::Init() {
    // The id is set before the early return below, so a bin that is not under the camera has it
    // too.
    id = ID::TRASH;
    InteractiveSystem* room = OwnSystem();
    engine::Camera* camera = room ? room->Camera() : nullptr;
    // Placed at the view's lower left corner only when it rides under the room camera, as authored.
    if (!camera || transform()->parent() != camera->transform())
        return;
    const float w = room->CameraSize().x;
    SetLocalPosition({-w / 2.0f + 0.8f, -4.0f, 3.0f});
    // Both stops are measured from the left edge of the view: with a width of 16 the edge is at
    // -8, the hidden stop at -9 and the shown stop at -7.
    hideXPos = -w / 2.0f - 1.0f;
    showXPos = -w / 2.0f + 1.0f;
    // Init may run again while the slide loop is alive. A second loop would ease visibility twice
    // per frame.
    if (!positionRoutineRunning_)
        StartRoutine(PositionRoutine());
}

// Endless loop that eases visibility towards the state's number and places the bin between the two
// stops. Only x is written, so the height and depth set in Init stay.
engine::Routine IETrash::PositionRoutine() {
    positionRoutineRunning_ = true;
    // Clears the flag when the routine's frame is destroyed, since the loop never ends by itself.
    // A later Init can then start the slide again.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{positionRoutineRunning_};
    while (true) {
        const float target = static_cast<float>(static_cast<int>(IsShowing));
        // Closes a share of the remaining gap each frame: at 60 frames per second that is 12 / 60,
        // a fifth. The clamp keeps a long frame from overshooting the target.
        visibility += (target - visibility) * engine::Mathf::Clamp01(kEaseRate * engine::Time::deltaTime());
        engine::Vector3 at = LocalPosition();
        at.x = hideXPos + (showXPos - hideXPos) * visibility;
        SetLocalPosition(at);
        co_await engine::NextFrame{};
    }
}

// Changes the state only; the movement follows in PositionRoutine. The sound belongs to coming
// out, so hiding is silent.
void IETrash::ToggleVisibility(State newState) {
    IsShowing = newState;
    if (newState != State::Visible)
        return;
    // The room's own sound manager is preferred, and the game-wide one is used when there is no
    // room or the room has none.
    InteractiveSystem* room = ISystem();
    SoundManager* audio = room ? room->Audio() : nullptr;
    if (!audio)
        if (GameManager* manager = GameManager::Instance())
            audio = manager->soundManager.Get();
    if (audio)
        audio->PlayOneShot(trashVisibleSound, 1.0f);
}

engine::Vector3 IETrash::Position() const {
    return transform()->position();
}
engine::Vector3 IETrash::LocalPosition() const {
    return transform()->localPosition();
}
void IETrash::SetLocalPosition(engine::Vector3 position) {
    transform()->SetLocalPosition(position);
}

// Compares squared distances, which saves a square root: the limit of 2 is a radius of about 1.41.
// Depth is ignored, and the distance is taken from the bin's position, not from its mouth.
bool IETrash::IsCloseToSnapArea(engine::Vector2 point) const {
    return PlanarSqrDistance(point, Position()) <= squaredSnapDistance;
}

bool IETrash::IsCloseToEnterArea(engine::Vector2 point) const {
    return PlanarSqrDistance(point, Position()) <= squaredHoverEnterDistance;
}

// Accepts an object inside the wider enter radius, about 3.16 for the squared limit of 10. It
// remembers the camera position and locks sideways scrolling, which OnHoverInteracteeExit undoes.
bool IETrash::OnHoverEnterInteractee(IObject* obj) {
    if (!obj)
        return false;
    const engine::Vector3 p = obj->Position();
    if (!IsCloseToEnterArea({p.x, p.y}))
        return false;
    if (InteractiveSystem* room = ISystem())
        if (IOScrollingObject* scroller = room->Scroller()) {
            cameraPos = scroller->camPosition;
            scroller->lockX = true;
        }
    return true;
}

// Relies on cameraPos from the last accepted enter, and sends the view back to that x before
// giving sideways scrolling free.
void IETrash::OnHoverInteracteeExit(IObject*) {
    if (InteractiveSystem* room = ISystem())
        if (IOScrollingObject* scroller = room->Scroller()) {
            scroller->ChangeCameraPosition(cameraPos.x, false);
            scroller->lockX = false;
        }
}

size_t IETrash::RunningThrows() const {
    // A negative count would turn into a huge number when cast to an unsigned type, hence the
    // floor at 0.
    return static_cast<size_t>(std::max(0, runningThrows_));
}

// Draws the can and glow from a as the previous update or throw left it, then settles visibility,
// and last moves a for the next frame. With a at 0.5 the can tilts -12.5 degrees and the glow has
// alpha 0.4 and a width scale of 0.85.
void IETrash::IEUpdate() {
    const float dt = engine::Time::deltaTime();
    const float h = engine::Mathf::Clamp01(a);
    if (engine::SpriteRenderer* can = trashCan.Get())
        can->transform()->SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, kCanTilt * h));
    if (engine::SpriteRenderer* glow = alphaSpriteRenderer.Get()) {
        glow->color = normalColor * (1.0f - h) + onHoverColor * h;
        glow->transform()->SetLocalScale(startAlphaSize + (endAlphaSize - startAlphaSize) * h);
    }

    InteractiveSystem* room = ISystem();
    IObject* held = room ? room->SelectedIObject() : nullptr;
    const bool throwing = RunningThrows() > 0;
    // A tutorial stops the bin from showing or hiding by itself, but the hover reaction further
    // down still runs.
    if (room && !TutorialRunning()) {
        // Dragging the scroller counts as neither holding an object nor letting go, so it leaves
        // the bin as it is.
        if (held && held != room->Scroller() && held->id != ID::CREATOR_PALETTE && IsShowing == State::Hidden) {
            // Not reset on a let-go: short holds add up.
            entityHoldTimer += dt;
            if (entityHoldTimer > kShowAfterSeconds) {
                ToggleVisibility(State::Visible);
                entityHoldTimer = 0.0f;
            }
        } else if (!held && IsShowing == State::Visible && !throwing) {
            IsShowing = State::Hidden;
        }
    }

    // With nothing to react to, a fades from 1 to 0 in 0.2 seconds. During a throw the fade is
    // skipped, because the throw keeps the bin lit.
    if (!room || !held || held == room->Scroller()) {
        if (!throwing)
            a = std::max(a - kHoverRate * dt, 0.0f);
        return;
    }
    const engine::Vector3 p = held->Position();
    if (PlanarSqrDistance({p.x, p.y}, Position()) <= squaredSnapDistance)
        a = std::min(a + kHoverRate * dt, 1.0f);
    else
        a = std::max(a - kHoverRate * dt, 0.0f);
}

// Returns false, leaving the object alone, when it is outside the snap radius or a scene is
// loading. True means the bin has taken charge of it.
bool IETrash::OnHandleInteractee(IObject* obj) {
    if (!obj)
        return false;
    const engine::Vector3 p = obj->Position();
    if (PlanarSqrDistance({p.x, p.y}, Position()) > squaredSnapDistance || SceneLoading())
        return false;
    // The name is copied first, so the event below does not depend on the object after it has been
    // handed over.
    const std::string name = obj->gameObject()->name();
    RecycleOrDestroy(obj);
    if (engine::SpriteRenderer* glow = alphaSpriteRenderer.Get())
        glow->color = normalColor;
    InteractiveSystem* room = ISystem();
    // Without a room the CR event is chosen. The event is sent for each accepted drop, also when a
    // person is tossed back.
    const bool premade = room && room->TownMode() == "PR";
    AnalyticsManager::Builder(premade ? EventName::PR_ObjectDeleted : EventName::CR_ObjectDeleted)
        .Add(ParameterName::Entity, name)
        .Send();
    return true;
}

// Calls itself for each rider before dealing with the object, so nobody is still attached when
// ThrowRoutine shrinks and destroys it.
void IETrash::RecycleOrDestroy(IObject* obj) {
    if (!obj)
        return;
    // Whoever rides on the object is seen to first: people and babies come back out of the bin.
    std::vector<engine::Ref<PaletteObject>> riders;
    for (PaletteObject* rider : obj->gameObject()->GetComponentsInChildren<PaletteObject>(true))
        if (rider != obj)
            riders.emplace_back(rider);
    for (engine::Ref<PaletteObject>& rider : riders)
        if (PaletteObject* one = rider.Get(); one && one->transform()->IsChildOf(obj->transform()))
            RecycleOrDestroy(one);

    if (obj->id == ID::CHARACTER || obj->id == ID::BABY_CHARACTER) {
        // Detached first, so the person no longer moves with, or disappears with, what carried
        // them.
        obj->SetParent(nullptr, nullptr);
        if (auto* person = dynamic_cast<CharacterBehaviour*>(obj))
            if (StateManager* states = person->GetStateManager()) {
                const std::string rest = obj->id == ID::BABY_CHARACTER ? "Idle" : "Stand";
                const std::vector<std::string> names = states->StateNames();
                // The rest pose is set only if this character has a state of that name; otherwise
                // the current state stays.
                if (std::find(names.begin(), names.end(), rest) != names.end())
                    states->SetState(rest);
            }
        const engine::Vector3 bin = Position();
        // Lands 6 to 12 units right of the bin and 5 below it: from a bin at x -7, a draw of 8
        // gives x 1.
        const float r = engine::Random::Shared().Range(6.0f, 12.0f);
        // The reference lets the callback notice that the person was destroyed during the move,
        // and then do nothing.
        engine::Ref<IObject> rescued(obj);
        engine::Tweens::Move(obj->transform(), {bin.x + r, bin.y - 5.0f, bin.z + 1.0f}, kRescueSeconds)
            .OnComplete([rescued] {
                if (IObject* back = rescued.Get())
                    back->OnReleased();
            });
        engine::Log::Info(obj->gameObject()->name() + " is tossed back out of the dustbin");
        return;
    }
    StartRoutine(ThrowRoutine(engine::Ref<IObject>(obj)));
}

// Carries one object into the bin while shrinking it, then destroys it. Progress grows by 1.7 per
// second, so a throw takes about 0.6 seconds.
engine::Routine IETrash::ThrowRoutine(engine::Ref<IObject> obj) {
    // Must stay the first statement, so that every way out of the routine, early ones included,
    // lowers the count again.
    ThrowCount counted(runningThrows_);
    IObject* thrown = obj.Get();
    if (!thrown)
        co_return;
    // A lamp takes its light out of the room with it, also one carried on what is thrown away.
    for (IThrownAway* lamp : thrown->gameObject()->GetComponentsInChildren<IThrownAway>(true))
        lamp->OnThrownAway();
    // From here on positions are local to the bin, so the throw follows it if it slides.
    thrown->transform()->SetParent(transform(), true);
    engine::Vector3 start = thrown->transform()->localPosition();
    start.z = -0.5f;
    const engine::Vector3 end{0.0f, 0.5f, -0.5f};
    const engine::Vector3 startScale = thrown->transform()->localScale();
    if (InteractiveSystem* room = ISystem())
        if (SoundManager* audio = room->Audio())
            audio->PlayOneShot(interactSound, 1.0f);
    float t = 0.0f;
    while (t <= 1.0f) {
        // Looked up again after every wait, since the object can be destroyed between two frames.
        thrown = obj.Get();
        if (!thrown)
            co_return;
        // Written each frame because IEUpdate would otherwise let a fade when another object is
        // held far from the bin.
        a = 1.0f;
        t += engine::Time::deltaTime() * kThrowRate;
        // This easing dips below 0 first: at half way e is about -0.09, so the object swells to
        // about 1.09 times its size before it shrinks. The clamp below keeps that dip from pushing
        // it sideways, away from the bin.
        const float e = engine::EasingFunction::easeInBack(0.0f, 1.0f, t);
        thrown->transform()->SetLocalScale(startScale * (1.0f - e));
        thrown->transform()->SetLocalPosition(
            {start.x + engine::Mathf::Clamp01(e) * (end.x - start.x), start.y + 0.5f * yCurve.Evaluate(t), end.z});
        co_await engine::NextFrame{};
    }
    if (IObject* gone = obj.Get())
        gone->DestroyObject();
}

} // namespace wobo
