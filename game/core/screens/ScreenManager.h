#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "game/core/screens/ScreenTuple.h"
#include "game/core/screens/UIScreen.h"

#include <string_view>
#include <vector>

namespace engine {
class Canvas;
}

namespace wobo {

// The overlay screens: panels made on demand from templates and shown over the current scene on
// the game-wide canvas. At most one is current; there is no stack. Callers open one in two steps:
// LoadScreen(name), check its kind and hand it its data, then SetScreen(screen).
class ScreenManager : public engine::Component {
public:
    // The screen table (editor data): the first row of a name wins.
    std::vector<ScreenTuple> screens;
    engine::Ref<engine::Canvas> _canvas;

    static ScreenManager* Instance() { return instance_.Get(); }
    // True while a screen is open.
    static bool FirstScreenLoaded() { return firstScreenLoaded_; }
    // The open screen, or null.
    static UIScreen* CurrentScreen() { return currentScreen_.Get(); }

    // The first manager initialised becomes the instance; the canvas is this one's.
    void Init(engine::Canvas* canvas);
    // A new screen from the table's template, the first child of the canvas, initialised but not
    // current; null (logged) for an unknown name, a template that cannot be had or no canvas.
    static UIScreen* LoadScreen(std::string_view name);
    // Makes nextScreen current (null closes the open one); the same screen again does nothing.
    // Called from a screen's enter or exit, it waits until that switch is done, in call order.
    static void SetScreen(UIScreen* nextScreen);
    // The open screen's back step; false when none is open.
    static bool OnBack();
    // The open screen's per-frame update; the game manager calls it.
    void UIUpdate();

    void OnDestroy() override;

private:
    struct Request {
        engine::Ref<UIScreen> screen;
        bool close = false; // asked for no screen, rather than for one that has gone since
    };

    static void RegisterStatics();
    // One switch: the old screen's exit, then the new one's enter.
    static void Switch(UIScreen* nextScreen);
    // The open screen went away without SetScreen (destroyed from outside): the canvas gets its
    // scene state back.
    static void ForgetLostScreen();

    inline static engine::Ref<ScreenManager> instance_;
    inline static engine::Ref<UIScreen> currentScreen_;
    inline static bool firstScreenLoaded_ = false;
    inline static bool switching_ = false;
    inline static std::vector<Request> pending_;
};

} // namespace wobo
