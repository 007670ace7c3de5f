/*
 * Draws modal dialogs from the engine's own UI objects and passes the chosen button label to the
 * request's handler. Show builds a dialog and adds it to the open list; a click, Answer or a
 * scripted answer moves it to the answered list; FlushAnswered then closes its objects and runs
 * the handler. One mutex guards both lists, and neither the answerer nor a handler is called while
 * it is held. Show has to run on the main thread, because it records its own thread as that one.
 */
#include "sdk/dialogs/NativeDialogs.h"

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Statics.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectWorld.h"
#include "engine/object/Ref.h"
#include "engine/object/TypeRegistry.h"
#include "engine/platform/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <thread>
#include <typeindex>

namespace sdk {

namespace {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

// The panel's size and look, in the canvas's reference units.
constexpr Vector2 kReference{1280.0f, 720.0f};
constexpr float kPanelWidth = 640.0f;
constexpr float kPanelHeight = 320.0f;
constexpr float kButtonHeight = 64.0f;
constexpr float kButtonGap = 16.0f;
constexpr float kMargin = 24.0f;

struct OpenDialog {
    uint64_t id = 0;
    DialogRequest request;
    engine::Ref<GameObject> root;
    // An answer the scripted answerer chose, given once the frame it opened in is over.
    std::optional<std::string> scripted;
    int openedFrame = 0;
};

struct Answered {
    OpenDialog dialog;
    std::string label;
};

struct State {
    std::mutex mutex;
    // Set by each Show that gets past its checks; Answer compares against it to decide whether it
    // may flush at once.
    std::thread::id mainThread;
    std::vector<OpenDialog> open;
    std::vector<Answered> answered; // waiting for the main thread
    NativeDialogs::Answerer answerer;
    // Not reset with the rest, so ids stay unique and a button left from an earlier dialog cannot
    // match a new one.
    uint64_t lastId = 0;
    engine::Ref<GameObject> canvas;
};

State& TheState() {
    static State state;
    return state;
}

// Nothing of one engine's dialogs, the answerer included, is left for the next engine. With the
// mutex held.
void RegisterReset(State& s) {
    // The callback locks the mutex itself, so it must not run while the caller still holds it.
    engine::Statics::Register(&s, [] {
        State& state = TheState();
        std::lock_guard lock(state.mutex);
        state.open.clear();
        state.answered.clear();
        state.answerer = nullptr;
        state.canvas = nullptr;
    });
}

// Dialogs live in one engine's world: once their canvas is gone (that engine shut down, say),
// so are they. With the mutex held.
void DropIfGone(State& s) {
    if (s.canvas.IsAlive())
        return;
    s.open.clear();
    s.answered.clear();
}

std::string ObjectNameFor(const std::string& label) {
    // A slash would read as a level in an object path, so "On/Off" becomes "On_Off"; an empty
    // label becomes "_". Only the object's name changes, and the handler still gets the real
    // label.
    std::string name = label;
    std::replace(name.begin(), name.end(), '/', '_');
    return name.empty() ? std::string("_") : name;
}

RectTransform* Stretched(const std::string& name, engine::Transform* parent) {
    RectTransform* rt = RectTransform::CreateChild(name, parent);
    rt->gameObject()->SetLayer("UI");
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetSizeDelta({0, 0});
    return rt;
}

RectTransform* Placed(const std::string& name, engine::Transform* parent, Vector2 centre, Vector2 size) {
    RectTransform* rt = RectTransform::CreateChild(name, parent);
    rt->gameObject()->SetLayer("UI");
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(centre);
    return rt;
}

engine::Text* AddText(RectTransform* rt, const std::string& text, int size, bool bold) {
    auto* label = rt->gameObject()->AddComponent<engine::Text>();
    label->text = text;
    label->fontSize = size;
    label->bold = bold;
    label->alignment = engine::TextAnchor::MiddleCenter;
    label->color = Color(0.15f, 0.15f, 0.2f, 1.0f);
    // Text takes no raycasts, so a press on a label reaches the button behind it.
    label->raycastTarget = false;
    return label;
}

void FlushAnswered();

// Gives scripted answers once their dialog has been up for a frame, and answers that came from
// other threads, on the main thread.
class NativeDialogHost : public engine::Component {
public:
    void Update() override;
};

void RegisterHostType() {
    auto& registry = engine::TypeRegistry::Instance();
    // The canvas can be made more than once in a process, so the type may be registered already.
    if (!registry.Find(std::type_index(typeid(NativeDialogHost))))
        registry.Register<NativeDialogHost>("NativeDialogHost");
}

// The persistent canvas all dialogs live under; made on first use. With the mutex held.
GameObject* DialogCanvas(State& s) {
    if (GameObject* go = s.canvas.Get(); go && !go->IsDestroyed())
        return go;
    RegisterHostType();
    GameObject* go = GameObject::Create(NativeDialogs::kRootName);
    go->SetLayer("UI");
    RectTransform::Ensure(go);
    auto* canvas = go->AddComponent<engine::Canvas>();
    canvas->renderMode = engine::CanvasRenderMode::ScreenSpaceOverlay;
    canvas->sortingOrder = NativeDialogs::kSortingOrder;
    auto* scaler = go->AddComponent<engine::CanvasScaler>();
    scaler->referenceResolution = kReference;
    scaler->matchWidthOrHeight = 0.5f;
    // This component gives the dialogs their per-frame Update; without it, scripted answers and
    // those from other threads would wait for some other flush.
    go->AddComponent<NativeDialogHost>();
    engine::DontDestroyOnLoad(go);
    s.canvas = go;
    return go;
}

// Builds the dialog's objects; its buttons answer it through Answer's path.
GameObject* BuildDialog(GameObject* canvas, const DialogRequest& request, uint64_t id) {
    RectTransform* root = Stretched(NativeDialogs::kDialogName, canvas->transform());

    // Covers the whole canvas and takes raycasts, so presses beside the panel do not reach the UI
    // below.
    auto* blocker = Stretched("Blocker", root)->gameObject()->AddComponent<engine::UiImage>();
    blocker->color = Color(0.0f, 0.0f, 0.0f, 0.55f);
    blocker->raycastTarget = true;

    RectTransform* panel = Placed("Panel", root, {0, 0}, {kPanelWidth, kPanelHeight});
    auto* panelImage = panel->gameObject()->AddComponent<engine::UiImage>();
    panelImage->color = Color(0.97f, 0.97f, 0.95f, 1.0f);

    // Two margins of 24 leave 592 of the 640 units. Vertical positions count from the panel's
    // centre: the title sits at 160 - 24 - 24 = 112, the message at 8, and the button row at -160
    // + 24 + 32 = -104.
    const float inner = kPanelWidth - 2.0f * kMargin;
    AddText(Placed("Title", panel, {0, kPanelHeight / 2 - kMargin - 24.0f}, {inner, 48.0f}), request.title, 30, true);
    AddText(Placed("Message", panel, {0, 8.0f}, {inner, 130.0f}), request.message, 22, false);

    RectTransform* row =
        Placed("Buttons", panel, {0, -kPanelHeight / 2 + kMargin + kButtonHeight / 2}, {inner, kButtonHeight});
    const auto count = static_cast<float>(request.buttons.size());
    // The buttons share the row evenly. Two get (592 - 16) / 2 = 288 each, centred at -296 + 144 =
    // -152 and at -152 + 304 = 152. Show refuses a request without buttons, so count is not zero
    // here.
    const float width = (inner - kButtonGap * (count - 1.0f)) / count;
    for (std::size_t i = 0; i < request.buttons.size(); ++i) {
        const std::string& label = request.buttons[i];
        float x = -inner / 2 + width / 2 + static_cast<float>(i) * (width + kButtonGap);
        RectTransform* rt = Placed(ObjectNameFor(label), row, {x, 0}, {width, kButtonHeight});
        auto* image = rt->gameObject()->AddComponent<engine::UiImage>();
        image->color = Color(0.33f, 0.62f, 0.93f, 1.0f);
        auto* button = rt->gameObject()->AddComponent<engine::Button>();
        button->onClick.AddListener([id, label] {
            State& s = TheState();
            std::unique_lock lock(s.mutex);
            // Looked up by id because positions in the list shift as dialogs close. A second press
            // finds nothing, since the first already moved the dialog out, so the handler runs
            // once.
            auto it = std::find_if(s.open.begin(), s.open.end(), [id](const OpenDialog& d) { return d.id == id; });
            if (it == s.open.end())
                return;
            s.answered.push_back({std::move(*it), label});
            s.open.erase(it);
            // FlushAnswered locks the same mutex, which is not recursive, so holding it here would
            // deadlock.
            lock.unlock();
            FlushAnswered();
        });
        engine::Text* text = AddText(Stretched("Label", rt), label, 24, true);
        text->color = Color::white();
    }
    return root->gameObject();
}

// The newest dialog answers to its plain name; the ones below it to numbered names, so a script's
// path always reaches the one on top. With the mutex held.
void RenameDialogs(State& s) {
    for (std::size_t i = 0; i < s.open.size(); ++i)
        if (GameObject* go = s.open[i].root.Get())
            go->SetName(i + 1 == s.open.size() ? std::string(NativeDialogs::kDialogName)
                                               : std::string(NativeDialogs::kDialogName) + "." + std::to_string(i + 1));
}

void CloseObjects(GameObject* go) {
    if (!go || go->IsDestroyed())
        return;
    // Hidden and renamed before Destroy, so a lookup by dialog name does not find a closing dialog
    // in the meantime.
    go->SetActive(false);
    go->SetName(std::string(NativeDialogs::kDialogName) + " (closed)");
    engine::Destroy(go);
}

// Main thread: closes the answered dialogs and runs their handlers, outside the lock, since a
// handler may open the next dialog.
void FlushAnswered() {
    State& s = TheState();
    std::vector<Answered> answered;
    {
        std::lock_guard lock(s.mutex);
        DropIfGone(s);
        // Swapping takes the answers out of the shared list under the lock, so a nested flush from
        // a handler cannot run one twice. If the canvas is gone, DropIfGone has already emptied
        // the list and no handler runs.
        answered.swap(s.answered);
        for (Answered& a : answered)
            CloseObjects(a.dialog.root.Get());
        RenameDialogs(s);
    }
    for (Answered& a : answered) {
        engine::Log::Info("Native dialog \"" + a.dialog.request.title + "\" answered: " + a.label);
        if (a.dialog.request.onAnswer)
            a.dialog.request.onAnswer(a.label);
    }
}

void NativeDialogHost::Update() {
    State& s = TheState();
    {
        std::lock_guard lock(s.mutex);
        const int frame = engine::Time::frameCount();
        for (auto it = s.open.begin(); it != s.open.end();) {
            // A dialog opened in frame 41 is answered in frame 42 at the earliest.
            if (it->scripted && frame > it->openedFrame) {
                std::string label = *it->scripted;
                s.answered.push_back({std::move(*it), std::move(label)});
                it = s.open.erase(it);
            } else {
                ++it;
            }
        }
        // The list may also hold answers that other threads left through Answer, so it is checked
        // even when no scripted one was due.
        if (s.answered.empty())
            return;
    }
    FlushAnswered();
}

bool HasButton(const DialogRequest& request, const std::string& label) {
    return std::find(request.buttons.begin(), request.buttons.end(), label) != request.buttons.end();
}

} // namespace

void NativeDialogs::Show(DialogRequest request) {
    if (request.buttons.empty()) {
        engine::Log::Error("Native dialog \"" + request.title + "\" has no buttons and is not shown");
        return;
    }
    if (!engine::Engine::Current()) {
        engine::Log::Error("Native dialog \"" + request.title + "\" needs a running engine and is not shown");
        return;
    }
    State& s = TheState();
    Answerer answerer;
    {
        std::lock_guard lock(s.mutex);
        // Must come before DialogCanvas makes a new canvas; afterwards, leftovers of the old one
        // would look alive.
        DropIfGone(s);
        RegisterReset(s);
        s.mainThread = std::this_thread::get_id();
        answerer = s.answerer;
    }
    // Outside the lock: the answerer is the caller's code.
    std::optional<std::string> scripted = answerer ? answerer(request) : std::nullopt;
    if (scripted && !HasButton(request, *scripted)) {
        engine::Log::Warning("Scripted answer \"" + *scripted + "\" is no button of the dialog \"" + request.title +
                             "\"; it stays open");
        scripted.reset();
    }

    std::lock_guard lock(s.mutex);
    OpenDialog dialog;
    dialog.id = ++s.lastId;
    dialog.scripted = std::move(scripted);
    dialog.openedFrame = engine::Time::frameCount();
    // BuildDialog reads the request here, and only afterwards is it moved into the entry; the
    // other order would build from a moved-from request.
    dialog.root = BuildDialog(DialogCanvas(s), request, dialog.id);
    dialog.request = std::move(request);
    s.open.push_back(std::move(dialog));
    RenameDialogs(s);
}

std::size_t NativeDialogs::OpenCount() {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    DropIfGone(s);
    return s.open.size();
}

std::optional<DialogRequest> NativeDialogs::Newest() {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    DropIfGone(s);
    if (s.open.empty())
        return std::nullopt;
    DialogRequest copy = s.open.back().request;
    // The copy carries no handler, so a caller cannot run it and has to go through Answer.
    copy.onAnswer = nullptr;
    return copy;
}

// True means that the answer was taken. On the main thread the flush, handler included, happens
// before the return; from another thread it waits for NativeDialogHost::Update. The label has to
// match a button of the newest dialog exactly, otherwise that dialog stays open.
bool NativeDialogs::Answer(const std::string& label) {
    State& s = TheState();
    bool onMainThread = false;
    {
        std::lock_guard lock(s.mutex);
        DropIfGone(s);
        if (s.open.empty()) {
            engine::Log::Warning("No native dialog is open to answer \"" + label + "\"");
            return false;
        }
        OpenDialog& newest = s.open.back();
        if (!HasButton(newest.request, label)) {
            engine::Log::Warning("\"" + label + "\" is no button of the dialog \"" + newest.request.title + "\"");
            return false;
        }
        s.answered.push_back({std::move(newest), label});
        s.open.pop_back();
        onMainThread = std::this_thread::get_id() == s.mainThread;
    }
    if (onMainThread)
        FlushAnswered();
    return true;
}

void NativeDialogs::SetScriptedAnswerer(Answerer answerer) {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    // Registered here as well, because the answerer can be set before any Show. It is asked inside
    // Show, so dialogs already open are not affected.
    RegisterReset(s);
    s.answerer = std::move(answerer);
}

void NativeDialogs::CloseAll() {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    DropIfGone(s);
    // The open requests are dropped unanswered, so their onAnswer handlers do not run.
    for (OpenDialog& d : s.open)
        CloseObjects(d.root.Get());
    s.open.clear();
    s.answered.clear();
}

} // namespace sdk
