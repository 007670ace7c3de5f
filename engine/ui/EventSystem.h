#pragma once

#include "engine/base/Vector2.h"
#include "engine/object/Ref.h"
#include "engine/platform/Input.h"
#include "engine/ui/PointerEventData.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Canvas;
class GameObject;

// Takes the pointers no UI element took: a down the UI did not take, and that pointer's moves and
// up, go to every registered receiver in the order they were added. Receivers are held by pointer:
// a component removes itself in OnDisable or OnDestroy.
class IScenePointerReceiver {
public:
    virtual ~IScenePointerReceiver() = default;
    virtual void OnScenePointerDown(const PointerEventData& data) = 0;
    virtual void OnScenePointerMove(const PointerEventData& /*data*/) {}
    virtual void OnScenePointerUp(const PointerEventData& data) = 0;
};

// Routes every pointer: to the topmost raycast-target graphic under it on an active canvas (by
// canvas order, then hierarchy order), else to the scene's receivers. A pointer keeps the side its
// down chose until it goes up. On the UI side each callback goes to the nearest object, from the
// target up, with a component implementing it; a click needs the up over the object that took the
// down, and a move of dragThreshold pixels from the press starts a drag (which takes the press away
// from an object that is not the one dragging: a button in a scroll view is not clicked by a scroll).
// One per engine; the last one made is Current() and receives the engine's input while enabled.
class EventSystem {
public:
    static constexpr float kDefaultDragThreshold = 10.0f;
    // The pointer Click() presses with, apart from the backends' (which count from 0).
    static constexpr int kScriptPointerId = -1;

    EventSystem();
    ~EventSystem();
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    // nullptr when none exists.
    static EventSystem* Current();

    bool enabled() const { return enabled_; }
    // Disabled, it gives the input receiver up and forgets the pointers it was following.
    void SetEnabled(bool enabled);
    float dragThreshold() const { return dragThreshold_; }
    void SetDragThreshold(float pixels) { dragThreshold_ = pixels >= 0.0f ? pixels : 0.0f; }

    // What Input's receiver calls with each pointer event.
    void HandlePointer(const PointerEvent& event);

    // Whether that pointer is over a raycast target, or went down on the UI and is not up yet.
    bool IsPointerOverUI(int pointerId) const;
    // The topmost raycast target under a screen point, or null.
    GameObject* RaycastUI(Vector2 screenPoint);
    // What the event system knows of a pointer that is down or hovering; null otherwise.
    const PointerEventData* pointer(int pointerId) const;

    void AddSceneReceiver(IScenePointerReceiver* receiver);
    void RemoveSceneReceiver(IScenePointerReceiver* receiver);
    int sceneReceiverCount() const { return static_cast<int>(sceneReceivers_.size()); }

    // Presses the Button at an object path ("Root/Child/Button", the root in any loaded scene, the
    // persistent one included): a pointer down and up at its centre through the same routing as a
    // finger's. False, with the reason, when there is no such active object, it has no Button, the
    // Button is not interactable or something else takes the pointer there.
    bool Click(std::string_view objectPath, std::string* reason = nullptr);
    // The active object at a path, or null.
    static GameObject* FindActiveByPath(std::string_view objectPath);

private:
    struct PointerState {
        PointerEventData data;
        bool down = false;
        bool toUi = false;
        bool useDragThreshold = true;
        Ref<GameObject> clickTarget;
        std::vector<Ref<GameObject>> hovered; // the objects entered, the target first
    };

    void Install();
    void OnDown(int id, Vector2 position);
    void OnMove(int id, Vector2 position);
    void OnUp(int id, Vector2 position);
    void UpdateHover(int id, GameObject* hit);
    void SendToScene(int id, PointerPhase phase);
    PointerState* State(int id);

    std::map<int, PointerState> pointers_;
    std::map<int, bool> overUi_;
    std::vector<IScenePointerReceiver*> sceneReceivers_;
    float dragThreshold_ = kDefaultDragThreshold;
    bool enabled_ = true;
    // The last object a click was sent to, which Click() checks.
    Ref<GameObject> lastClicked_;
    EventSystem* previous_ = nullptr;
};

} // namespace engine
