#include "game/core/screens/ScreenManager.h"

#include "engine/base/Log.h"
#include "engine/base/Statics.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectWorld.h"
#include "engine/platform/Engine.h"
#include "engine/ui/Canvas.h"
#include "game/core/assets/AssetLoader.h"
#include "game/core/game/GameManager.h"
#include "game/services/ads/AdsHandler.h"

#include <algorithm>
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
    if (running && running->bundles().Find(guid))
        return {running->scenes().LoadTemplate(guid), false};
    return {};
}
} // namespace

void ScreenManager::RegisterStatics() {
    engine::Statics::Register(&instance_, [] {
        instance_.Reset();
        currentScreen_.Reset();
        firstScreenLoaded_ = false;
        switching_ = false;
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
    if (!loaded.object->GetComponent<UIScreen>()) {
        engine::Log::Error(what + ": its template " + Quoted(row->guid) + " is no overlay screen");
        if (loaded.instance)
            engine::ObjectWorld::Current().DestroyImmediate(loaded.object);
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
            engine::ObjectWorld::Current().DestroyImmediate(go);
        return nullptr;
    }
    // Below the canvas's own buttons (the back button stays on top of every screen).
    go->transform()->SetAsFirstSibling();
    screen->Init();
    return screen;
}

void ScreenManager::SetScreen(UIScreen* nextScreen) {
    if (switching_) {
        engine::Log::Warning("ScreenManager.SetScreen: called again while screens are switching; ignored");
        return;
    }
    ForgetLostScreen();
    UIScreen* previous = currentScreen_.Get();
    if (nextScreen == previous)
        return;
    switching_ = true;
    if (previous)
        previous->OnExit(nextScreen);
    GameManager* game = GameManager::instance.Get();
    if (nextScreen) {
        if (!firstScreenLoaded_) {
            if (game)
                game->SetCanvasForScreen();
            firstScreenLoaded_ = true;
        }
        nextScreen->OnEnter(previous);
    } else {
        firstScreenLoaded_ = false;
        if (game)
            game->ResetCanvasForEmptyScreen();
    }
    currentScreen_ = nextScreen;
    switching_ = false;
    if (AdsHandler* ads = AdsHandler::Instance())
        ads->ShowBannerAd(AdPlacements::Default);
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
    if (!firstScreenLoaded_ || currentScreen_.IsAlive())
        return;
    engine::Log::Warning("ScreenManager: the open screen was destroyed without being closed; closing it");
    currentScreen_.Reset();
    firstScreenLoaded_ = false;
    if (GameManager* game = GameManager::instance.Get())
        game->ResetCanvasForEmptyScreen();
}

} // namespace wobo
