/*
 * Turns pointer events into callbacks on UI components or scene receivers, with one PointerState
 * per pointer id that lasts until its up. HandlePointer passes each event to OnDown, OnMove or
 * OnUp, which raycast the canvases, update the hover chain and send the callbacks; Click feeds a
 * made-up down and up through the same route. A callback may destroy objects or disable the
 * system, which clears the states. That is why event data is copied, targets are held in Refs, and
 * State(id) is looked up again after handlers have run.
 */
#include "engine/ui/EventSystem.h"

#include "engine/object/GameObject.h"
#include "engine/object/ObjectWorld.h"
#include "engine/object/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cstdio>

namespace engine {

namespace {

// The newest system, which owns Input's receiver while enabled; previous_ leads back to the one
// made before it.
EventSystem* gCurrent = nullptr;

// Accepts null, so the result of Ref::Get() can be passed straight in.
template <typename I> bool Takes(const Component* c) {
    return c && !c->IsDestroyed() && c->isActiveAndEnabled() && dynamic_cast<const I*>(c) != nullptr;
}

// The nearest object, from go up, with a component taking I.
template <typename I> GameObject* HandlerObject(GameObject* go) {
    // Begins at go itself. A disabled handler is passed over, so the search goes on to its
    // parents.
    for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
        for (const auto& c : t->gameObject()->components())
            if (Takes<I>(c.get()))
                return t->gameObject();
    return nullptr;
}

// Calls every component of go taking I; each is looked up again, as an earlier one may remove it.
template <typename I, typename F> void Send(const Ref<GameObject>& target, F&& call) {
    GameObject* go = target.Get();
    if (!go)
        return;
    // Collected before the first call, since a handler may add or remove components during the
    // walk. One added by a handler is not called this time.
    std::vector<Ref<Component>> takers;
    for (const auto& c : go->components())
        if (Takes<I>(c.get()))
            takers.emplace_back(c.get());
    for (const Ref<Component>& ref : takers)
        if (Component* c = ref.Get(); Takes<I>(c))
            call(*dynamic_cast<I*>(c));
}

bool Contains(const std::vector<Ref<GameObject>>& list, const Ref<GameObject>& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

std::string PathOf(const GameObject* go) {
    // Grows from the leaf by prepending: "Ok", "Panel/Ok", "Root/Panel/Ok", the form that Click
    // takes.
    std::string path;
    for (const Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
        path = t->gameObject()->name() + (path.empty() ? "" : "/" + path);
    return path;
}

std::string PointText(Vector2 p) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.1f, %.1f)", static_cast<double>(p.x), static_cast<double>(p.y));
    return text;
}

// Empty parts are dropped, so "/Root//Ok/" gives "Root" and "Ok". The parts are views into path
// and must not outlive its text.
std::vector<std::string_view> Split(std::string_view path) {
    std::vector<std::string_view> parts;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        if (!part.empty())
            parts.push_back(part);
        if (slash == std::string_view::npos)
            break;
        path = path.substr(slash + 1);
    }
    return parts;
}

// Every same-named sibling is tried, so an inactive namesake does not hide an active object.
GameObject* FindActiveBelow(GameObject* go, const std::vector<std::string_view>& parts, size_t next) {
    if (!go->activeSelf() || go->IsDestroyed())
        return nullptr;
    // The parts before next are matched already, the last of them by go, so none left means go is
    // the one sought. The active check above comes first, so each object along the path has to be
    // active.
    if (next == parts.size())
        return go;
    for (Transform* child : go->transform()->children())
        if (child->gameObject()->name() == parts[next])
            if (GameObject* found = FindActiveBelow(child->gameObject(), parts, next + 1))
                return found;
    return nullptr;
}

} // namespace

EventSystem::EventSystem() : previous_(gCurrent) {
    gCurrent = this;
    Install();
}

EventSystem::~EventSystem() {
    if (gCurrent != this)
        return;
    gCurrent = previous_;
    // The older system gets the input back only if it is enabled. Otherwise the receiver is
    // emptied, because the installed one holds a pointer to this object.
    if (previous_ && previous_->enabled_)
        previous_->Install();
    else
        Input::SetReceiver({});
}

EventSystem* EventSystem::Current() {
    return gCurrent;
}

void EventSystem::Install() {
    Input::SetReceiver([this](const PointerEvent& event) { HandlePointer(event); });
}

void EventSystem::SetEnabled(bool enabled) {
    if (enabled_ == enabled)
        return;
    enabled_ = enabled;
    // The pointers are dropped without an up, exit or end-drag callback.
    if (!enabled)
        pointers_.clear();
    // A system that is not current only records the flag; the destructor of the newer one reads it
    // when handing the input back.
    if (gCurrent != this)
        return;
    if (enabled)
        Install();
    else
        Input::SetReceiver({});
}

// The pointer stays good while other ids are added, but not once this id is erased or the map
// cleared, so callers ask again after running handlers.
EventSystem::PointerState* EventSystem::State(int id) {
    auto it = pointers_.find(id);
    return it == pointers_.end() ? nullptr : &it->second;
}

const PointerEventData* EventSystem::pointer(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : &it->second.data;
}

bool EventSystem::IsPointerOverUI(int pointerId) const {
    auto it = pointers_.find(pointerId);
    // A press that began on the UI counts even after sliding off it. Otherwise the answer is that
    // of the last raycast, which stays in overUi_ after OnUp erases the pointer's state.
    if (it != pointers_.end() && it->second.down && it->second.toUi)
        return true;
    auto over = overUi_.find(pointerId);
    return over != overUi_.end() && over->second;
}

void EventSystem::AddSceneReceiver(IScenePointerReceiver* receiver) {
    // A receiver added twice would get each event twice.
    if (receiver && std::find(sceneReceivers_.begin(), sceneReceivers_.end(), receiver) == sceneReceivers_.end())
        sceneReceivers_.push_back(receiver);
}

void EventSystem::RemoveSceneReceiver(IScenePointerReceiver* receiver) {
    std::erase(sceneReceivers_, receiver);
}

GameObject* EventSystem::RaycastUI(Vector2 screenPoint) {
    std::vector<Canvas*> canvases = Canvas::RootCanvasesInDrawOrder();
    std::vector<Ref<Canvas>> refs(canvases.begin(), canvases.end());
    // The list is bottom first, so going backwards tries the topmost canvas first. The Refs let a
    // canvas destroyed by an earlier Refresh be skipped.
    for (auto it = refs.rbegin(); it != refs.rend(); ++it) {
        Canvas* canvas = it->Get();
        if (!canvas)
            continue;
        canvas->Refresh();
        if (GameObject* hit = canvas->Raycast(screenPoint))
            return hit;
    }
    return nullptr;
}

void EventSystem::HandlePointer(const PointerEvent& event) {
    if (!enabled_)
        return;
    switch (event.phase) {
    case PointerPhase::Down:
        OnDown(event.pointerId, event.position);
        break;
    case PointerPhase::Move:
        OnMove(event.pointerId, event.position);
        break;
    case PointerPhase::Up:
        OnUp(event.pointerId, event.position);
        break;
    }
}

void EventSystem::OnDown(int id, Vector2 position) {
    if (PointerState* old = State(id); old && old->down)
        OnUp(id, position); // its up was lost
    PointerState& fresh = pointers_[id];
    // Only the hover chain survives from the old state. Without it, a mouse already over a button
    // would send that button a second enter when pressed, and objects it has left would get no
    // exit.
    std::vector<Ref<GameObject>> hovered = std::move(fresh.hovered);
    fresh = PointerState{};
    fresh.hovered = std::move(hovered);
    fresh.data.pointerId = id;
    fresh.data.position = position;
    fresh.data.pressPosition = position;
    fresh.down = true;

    GameObject* hit = RaycastUI(position);
    overUi_[id] = hit != nullptr;
    // The hover handlers may destroy the object hit; the press then goes to the scene as if
    // nothing had been there.
    Ref<GameObject> hitRef(hit);
    UpdateHover(id, hit);
    PointerState* st = State(id);
    if (!st)
        return;
    if (!hitRef) {
        st->toUi = false;
        SendToScene(id, PointerPhase::Down);
        return;
    }
    st->toUi = true;
    // The three searches are separate and may end at different objects: on a button inside a
    // draggable panel, the button can take the press and click while the panel takes the drag.
    GameObject* press = HandlerObject<IPointerDownHandler>(hit);
    GameObject* click = HandlerObject<IPointerClickHandler>(hit);
    GameObject* drag = HandlerObject<IDragHandler>(hit);
    st->data.rawPointerPress = hit;
    // Without a down handler, the click handler's object counts as pressed, so it still gets the
    // up.
    st->data.pointerPress = press ? press : click;
    st->data.pointerDrag = drag;
    st->data.eligibleForClick = true;
    st->clickTarget = click;
    // One drag handler that declines the threshold is enough to lift it for the whole object.
    if (drag)
        for (const auto& c : drag->components())
            if (Takes<IDragHandler>(c.get()) && !dynamic_cast<IDragHandler*>(c.get())->UseDragThreshold())
                st->useDragThreshold = false;
    PointerEventData d = st->data;
    Send<IPointerDownHandler>(Ref<GameObject>(press), [&d](IPointerDownHandler& h) { h.OnPointerDown(d); });
}

void EventSystem::OnMove(int id, Vector2 position) {
    PointerState* st = State(id);
    if (!st) {
        // A move without a down is a hovering pointer. Its position is set first, so its first
        // delta is zero.
        st = &pointers_[id];
        st->data.pointerId = id;
        st->data.position = position;
    }
    // Must come before the new position is stored, as it measures from the last event.
    st->data.delta = position - st->data.position;
    st->data.position = position;
    GameObject* hit = RaycastUI(position);
    overUi_[id] = hit != nullptr;
    // A pointer that went down on the scene stays there, even over a button, and changes no hover.
    if (st->down && !st->toUi) {
        SendToScene(id, PointerPhase::Move);
        return;
    }
    UpdateHover(id, hit);
    st = State(id);
    if (!st || !st->down)
        return;

    Ref<GameObject> drag = st->data.pointerDrag;
    if (drag && !st->data.dragging) {
        // Compares squares, which saves a root: with the default threshold of 10, a move of (6, 8)
        // gives 36 + 64 = 100 and just starts a drag.
        float travelled = (position - st->data.pressPosition).sqrMagnitude();
        if (!st->useDragThreshold || travelled >= dragThreshold_ * dragThreshold_) {
            // Set before the copy, so OnBeginDrag already sees the pointer as dragging.
            st->data.dragging = true;
            PointerEventData d = st->data;
            Send<IBeginDragHandler>(drag, [&d](IBeginDragHandler& h) { h.OnBeginDrag(d); });
            st = State(id);
            if (!st)
                return;
            // Dragging something else takes the press away: no click, and an up for the pressed object now.
            if (st->data.pointerPress.Get() != drag.Get()) {
                // Kept aside because the field is cleared before the up is sent; the handler then
                // sees no pressed object and no click to come.
                Ref<GameObject> press = st->data.pointerPress;
                st->data.pointerPress = nullptr;
                st->data.eligibleForClick = false;
                st->clickTarget = nullptr;
                PointerEventData up = st->data;
                Send<IPointerUpHandler>(press, [&up](IPointerUpHandler& h) { h.OnPointerUp(up); });
                st = State(id);
                if (!st)
                    return;
            }
        }
    }
    // The move that starts a drag also gets here, so OnBeginDrag is followed at once by the first
    // OnDrag.
    if (st->data.dragging && drag) {
        PointerEventData d = st->data;
        Send<IDragHandler>(drag, [&d](IDragHandler& h) { h.OnDrag(d); });
    }
}

void EventSystem::OnUp(int id, Vector2 position) {
    PointerState* st = State(id);
    // An up without a down is ignored, which also covers a press forgotten by SetEnabled(false).
    if (!st || !st->down)
        return;
    st->data.delta = position - st->data.position;
    st->data.position = position;
    GameObject* hit = RaycastUI(position);
    overUi_[id] = hit != nullptr;
    if (!st->toUi) {
        // Sent before the erase, because SendToScene reads the pointer's state.
        SendToScene(id, PointerPhase::Up);
        pointers_.erase(id);
        return;
    }
    // One copy serves the up, click and end-drag callbacks, so they run with the same data even if
    // one of them clears the states.
    PointerEventData d = st->data;
    Ref<GameObject> press = d.pointerPress;
    Ref<GameObject> clickTarget = st->clickTarget;
    Ref<GameObject> drag = d.pointerDrag;
    // Looked up before OnPointerUp runs, as that handler may change what lies under the pointer.
    Ref<GameObject> release(HandlerObject<IPointerClickHandler>(hit));
    Send<IPointerUpHandler>(press, [&d](IPointerUpHandler& h) { h.OnPointerUp(d); });
    // Compares the objects handling the click, not the graphics hit, so going down on a button's
    // label and up on its icon is still a click.
    if (d.eligibleForClick && clickTarget && release == clickTarget) {
        lastClicked_ = clickTarget;
        Send<IPointerClickHandler>(clickTarget, [&d](IPointerClickHandler& h) { h.OnPointerClick(d); });
    }
    if (d.dragging && drag)
        Send<IEndDragHandler>(drag, [&d](IEndDragHandler& h) { h.OnEndDrag(d); });
    // The state is gone if a handler disabled the system. Otherwise it is erased last, since
    // UpdateHover needs its chain to send the exits.
    if (PointerState* after = State(id)) {
        // A lifted finger leaves whatever it was over, no longer pressing or dragging.
        after->down = false;
        after->data.dragging = false;
        after->data.eligibleForClick = false;
        after->data.pointerPress = nullptr;
        after->data.pointerDrag = nullptr;
        UpdateHover(id, nullptr);
        pointers_.erase(id);
    }
}

void EventSystem::UpdateHover(int id, GameObject* hit) {
    PointerState* st = State(id);
    if (!st)
        return;
    // The chain runs from the hit object to its root, so parents count as hovered too. Moving from
    // one child of a panel to another exits the first and enters the second, while the panel gets
    // neither call.
    std::vector<Ref<GameObject>> chain;
    for (Transform* t = hit ? hit->transform() : nullptr; t; t = t->parent())
        chain.emplace_back(t->gameObject());
    if (chain.empty() && st->hovered.empty())
        return;
    // The same innermost object means nothing was entered or left.
    if (!chain.empty() && !st->hovered.empty() && chain.front() == st->hovered.front())
        return;
    // The state gets the new chain before any handler runs, and the loops below use local copies,
    // so a handler that clears the states does not disturb them. Exits go out before enters.
    std::vector<Ref<GameObject>> old = std::move(st->hovered);
    st->hovered = chain;
    st->data.pointerEnter = hit;
    PointerEventData d = st->data;
    for (const Ref<GameObject>& o : old)
        if (o && !Contains(chain, o))
            Send<IPointerExitHandler>(o, [&d](IPointerExitHandler& h) { h.OnPointerExit(d); });
    for (const Ref<GameObject>& n : chain)
        if (n && !Contains(old, n))
            Send<IPointerEnterHandler>(n, [&d](IPointerEnterHandler& h) { h.OnPointerEnter(d); });
}

void EventSystem::SendToScene(int id, PointerPhase phase) {
    PointerState* st = State(id);
    if (!st)
        return;
    PointerEventData d = st->data;
    // A copy, because a receiver may add or remove receivers while being called; one added now
    // waits for the next event.
    const std::vector<IScenePointerReceiver*> receivers = sceneReceivers_;
    for (IScenePointerReceiver* r : receivers) {
        // One removed by an earlier receiver's call is skipped.
        if (std::find(sceneReceivers_.begin(), sceneReceivers_.end(), r) == sceneReceivers_.end())
            continue;
        switch (phase) {
        case PointerPhase::Down:
            r->OnScenePointerDown(d);
            break;
        case PointerPhase::Move:
            r->OnScenePointerMove(d);
            break;
        case PointerPhase::Up:
            r->OnScenePointerUp(d);
            break;
        }
    }
}

GameObject* EventSystem::FindActiveByPath(std::string_view objectPath) {
    std::vector<std::string_view> parts = Split(objectPath);
    if (parts.empty() || !ObjectWorld::HasCurrent())
        return nullptr;
    for (Scene* scene : ObjectWorld::Current()->scenes())
        for (GameObject* root : scene->rootObjects())
            if (root->name() == parts[0])
                if (GameObject* found = FindActiveBelow(root, parts, 1))
                    return found;
    return nullptr;
}

bool EventSystem::Click(std::string_view objectPath, std::string* reason) {
    // An own copy for the messages, so they do not depend on the caller's text after handlers have
    // run.
    const std::string path(objectPath);
    auto fail = [reason](std::string why) {
        if (reason)
            *reason = std::move(why);
        return false;
    };
    if (!enabled_)
        return fail("the event system is disabled");
    GameObject* go = FindActiveByPath(objectPath);
    if (!go)
        return fail("no active object at \"" + path + "\"");
    Button* button = go->GetComponent<Button>();
    if (!button)
        return fail("\"" + path + "\" has no Button");
    if (!button->IsInteractable())
        return fail("the Button at \"" + path + "\" is not interactable");
    Canvas* canvas = button->GetComponentInParent<Canvas>();
    canvas = canvas ? canvas->rootCanvas() : nullptr;
    if (!canvas || !canvas->isActiveAndEnabled())
        return fail("the Button at \"" + path + "\" is on no active canvas");
    Camera* cam = canvas->eventCamera();
    if (canvas->renderMode == CanvasRenderMode::WorldSpace && !cam)
        return fail("the Button at \"" + path + "\" is on a world canvas no camera shows");
    // Brings the layout up to date, so the corners below are where the button is now.
    canvas->Refresh();
    Vector3 corners[4];
    RectTransform::Ensure(go)->GetWorldCorners(corners);
    // Corners 0 and 2 are opposite, so their mean is the centre even when rotated: (0, 0) and
    // (200, 100) give (100, 50).
    Vector3 centre = (corners[0] + corners[2]) * 0.5f;
    // Without a camera the canvas is an overlay, whose world x and y are screen pixels already.
    Vector2 screen = cam ? cam->WorldToScreenPoint(centre).xy() : centre.xy();

    GameObject* hit = RaycastUI(screen);
    // The graphic hit may be a child such as a label; what counts is that the nearest click
    // handler above it is this button's object.
    if (HandlerObject<IPointerClickHandler>(hit) != go) {
        if (!hit)
            return fail("nothing takes a pointer at the centre of \"" + path + "\" " + PointText(screen));
        return fail("\"" + path + "\" is covered by \"" + PathOf(hit) + "\" at " + PointText(screen));
    }
    Ref<GameObject> target(go);
    // Cleared first, so an earlier click on the same button is not taken for this one. OnUp sets
    // it just before sending the click.
    lastClicked_ = nullptr;
    HandlePointer({PointerPhase::Down, kScriptPointerId, screen});
    HandlePointer({PointerPhase::Up, kScriptPointerId, screen});
    if (!target || lastClicked_.Get() != target.Get())
        return fail("the press on \"" + path + "\" did not end in a click");
    return true;
}

} // namespace engine
