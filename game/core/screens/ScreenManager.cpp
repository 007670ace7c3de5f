/*
 * Makes overlay screens from templates and moves the game from one current screen to the next.
 * LoadScreen looks a name up in the table, places the screen under the canvas and initialises it;
 * SetScreen then has Switch run the old screen's exit and the new one's enter. Requests made
 * during a switch wait in pending_ and are taken in order afterwards. The current screen, the
 * queue and the flags are static, while the table and canvas belong to the instance, so Init must
 * come before LoadScreen.
 */
#include "game/core/screens/ScreenManager.h"

#include "engine/base/Log.h"
#include "engine/base/Statics.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectWorld.h"
#include "engine/platform/Engine.h"
#include "engine/ui/Canvas.h"
#include "game/core/assets/AssetLoader.h"
#include "game/core/game/GameHooks.h"
#include "game/core/game/GameManager.h"

#include <algorithm>
#include <exception>
#include <string>

namespace wobo {

namespace {
std::string Quoted(std::string_view s) {
    return "\"" + std::string(s) + "\"";
}

// Screens are packaged: a template from the asset loader's tables, else from any loaded bundle
// (the scene bundles hold the game-wide screens). Never a user-made file.
AssetLoader::LoadedObject LoadScreenTemplate(const std::string& guid) {
    if (guid.empty())
        return {};
    if (!AssetLoader::GetPathByGuid(guid).empty())
        return AssetLoader::LoadObjectByGUID(guid);
    engine::Engine* running = engine::Engine::Current();
    // The false marks this as the shared template itself, which LoadScreen must copy and must not
    // destroy.
    if (running && running->bundles().Find(guid))
        return {running->scenes().LoadTemplate(guid), false};
    return {};
}
// A screen's own step; what it throws is logged with the screen and the switch goes on, so a
// broken screen cannot hold the screen manager in the middle of a switch.
template <typename F> void Guarded(UIScreen& screen, const char* step, F&& call) {
    // Read before the step runs, because an exit may destroy the object that holds the name.
    const std::string name = screen.gameObject()->name();
    try {
        call();
    } catch (const std::exception& e) {
        engine::Log::Error("ScreenManager: the screen " + Quoted(name) + " threw in its " + step + ": " + e.what());
    } catch (...) {
        engine::Log::Error("ScreenManager: the screen " + Quoted(name) + " threw in its " + step);
    }
}
} // namespace

void ScreenManager::RegisterStatics() {
    // The statics outlive the manager, so this puts them back to their starting values. A
    // switching_ left true would make SetScreen queue each request and never carry it out.
    engine::Statics::Register(&instance_, [] {
        instance_.Reset();
        currentScreen_.Reset();
        firstScreenLoaded_ = false;
        switching_ = false;
        pending_.clear();
    });
}

void ScreenManager::Init(engine::Canvas* canvas) {
    if (!instance_) {
        instance_ = this;
        RegisterStatics();
    }
    _canvas = canvas;
}

void ScreenManager::OnDestroy() {
    // A second manager going away leaves the instance alone. Once the instance itself is gone, the
    // next Init can take its place.
    if (instance_.Get() == this)
        instance_.Reset();
}

UIScreen* ScreenManager::LoadScreen(std::string_view name) {
    const std::string what = "ScreenManager.LoadScreen(" + Quoted(name) + ")";
    ScreenManager* manager = Instance();
    if (!manager) {
        engine::Log::Error(what + ": there is no screen manager");
        return nullptr;
    }
    auto row = std::find_if(manager->screens.begin(), manager->screens.end(),
                            [name](const ScreenTuple& t) { return t.name == name; });
    if (row == manager->screens.end()) {
        engine::Log::Warning(what + ": the screen table has no such screen");
        return nullptr;
    }
    engine::Canvas* canvas = manager->_canvas.Get();
    if (!canvas) {
        engine::Log::Error(what + ": there is no canvas to place it under");
        return nullptr;
    }
    AssetLoader::LoadedObject loaded = LoadScreenTemplate(row->guid);
    if (!loaded.object) {
        engine::Log::Error(what + ": its template " + Quoted(row->guid) + " cannot be loaded");
        return nullptr;
    }
    // Checked before any copy is made, so a template of the wrong kind leaves nothing on the
    // canvas.
    if (!loaded.object->GetComponent<UIScreen>()) {
        engine::Log::Error(what + ": its template " + Quoted(row->guid) + " is no overlay screen");
        // Only an object made for this call is destroyed; a shared template stays.
        if (loaded.instance)
            engine::DestroyImmediate(loaded.object);
        return nullptr;
    }
    engine::GameObject* go = loaded.object;
    if (loaded.instance)
        go->transform()->SetParent(canvas->transform(), false);
    else
        go = engine::Instantiate(*loaded.object, canvas->transform());
    UIScreen* screen = go ? go->GetComponent<UIScreen>() : nullptr;
    if (!screen) {
        engine::Log::Error(what + ": its template " + Quoted(row->guid) + " could not be copied");
        if (go)
            engine::DestroyImmediate(go);
        return nullptr;
    }
    // Below the canvas's own buttons (the back button stays on top of every screen).
    go->transform()->SetAsFirstSibling();
    // Init comes after placement, so the screen already has its parent when it prepares itself.
    screen->Init();
    return screen;
}

void ScreenManager::SetScreen(UIScreen* nextScreen) {
    if (switching_) {
        // Asked from a screen's own enter or exit: carried out once this switch is done.
        pending_.push_back({engine::Ref<UIScreen>(nextScreen), nextScreen == nullptr});
        return;
    }
    Switch(nextScreen);
    // Screens that keep asking for each other would never let go; a handful of steps is plenty.
    constexpr int kMaxQueuedSwitches = 16;
    // Skipped requests count as well as carried out ones. With 20 waiting and none added, 16 are
    // taken and the last 4 are dropped.
    for (int done = 0; !pending_.empty(); ++done) {
        if (done == kMaxQueuedSwitches) {
            engine::Log::Warning("ScreenManager.SetScreen: screens kept switching from their enter or exit; " +
                                 std::to_string(pending_.size()) + " further switches are dropped");
            pending_.clear();
            break;
        }
        // Copied and removed before the switch, which may add to pending_ and move its elements.
        Request request = pending_.front();
        pending_.erase(pending_.begin());
        UIScreen* screen = request.screen.Get();
        if (!request.close && (!screen || screen->IsDestroyed())) {
            engine::Log::Warning(
                "ScreenManager.SetScreen: a screen asked for during a switch was gone by then; skipped");
            continue;
        }
        Switch(request.close ? nullptr : screen);
    }
}

void ScreenManager::Switch(UIScreen* nextScreen) {
    // Settled first, so that a screen destroyed from outside gives the canvas back and the next
    // one sets it up afresh.
    ForgetLostScreen();
    UIScreen* previous = currentScreen_.Get();
    // Closing when nothing is open also ends here, as both are null.
    if (nextScreen == previous)
        return;
    // Stays set through both steps, so requests from within them are queued. Guarded catches what
    // the steps throw, so a failing screen does not leave it set.
    switching_ = true;
    if (previous)
        Guarded(*previous, "exit", [&] { previous->OnExit(nextScreen); });
    GameManager* game = GameManager::instance.Get();
    if (nextScreen) {
        // Going from one open screen straight to another skips this, since the canvas is already
        // set up for screens.
        if (!firstScreenLoaded_) {
            if (game)
                game->SetCanvasForScreen();
            firstScreenLoaded_ = true;
        }
        Guarded(*nextScreen, "enter", [&] { nextScreen->OnEnter(previous); });
    } else {
        firstScreenLoaded_ = false;
        if (game)
            game->ResetCanvasForEmptyScreen();
    }
    // Assigned after both steps, so CurrentScreen() still gives the old screen during exit and
    // enter.
    currentScreen_ = nextScreen;
    switching_ = false;
    if (IAdsHook* ads = GameHooks::ads)
        ads->ShowBanner();
}

bool ScreenManager::OnBack() {
    ForgetLostScreen();
    UIScreen* current = currentScreen_.Get();
    return current ? current->OnBack() : false;
}

void ScreenManager::UIUpdate() {
    ForgetLostScreen();
    if (UIScreen* current = currentScreen_.Get())
        current->UIUpdate();
}

void ScreenManager::ForgetLostScreen() {
    // The flag says a screen should be open, so a dead reference with the flag set means it was
    // lost. After an ordinary close the flag is false and nothing happens here.
    if (!firstScreenLoaded_ || currentScreen_.IsAlive())
        return;
    engine::Log::Warning("ScreenManager: the open screen was destroyed without being closed; closing it");
    currentScreen_.Reset();
    firstScreenLoaded_ = false;
    if (GameManager* game = GameManager::instance.Get())
        game->ResetCanvasForEmptyScreen();
}

} // namespace wobo
