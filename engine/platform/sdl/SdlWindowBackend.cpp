#include "engine/platform/sdl/SdlWindowBackend.h"

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/platform/Engine.h"
#include "engine/platform/sdl/FramePacer.h"
#include "engine/platform/sdl/RedrawFilter.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/SdlRenderBackend.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <map>
#include <thread>

namespace engine {

namespace {

constexpr int kMousePointer = 0;

DateTime LocalNow() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return DateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                    local.tm_hour,        local.tm_min,     std::min(local.tm_sec, 59)};
}

} // namespace

struct SdlWindowBackend::State {
    SDL_Window* window = nullptr;
    SDL_Renderer* sdlRenderer = nullptr;
    std::unique_ptr<Renderer> renderer;
    RedrawFilter* filter = nullptr; // owned by the renderer
    bool videoStarted = false;
    bool mouseDown = false;
    FramePacer pacer;
    std::map<SDL_FingerID, int> fingers;

    int FingerPointer(SDL_FingerID finger, bool add) {
        if (auto it = fingers.find(finger); it != fingers.end())
            return it->second;
        if (!add)
            return -1;
        // The lowest id no finger holds, so ids stay small as the game expects of touches.
        int id = 1;
        while (std::any_of(fingers.begin(), fingers.end(), [id](const auto& f) { return f.second == id; }))
            ++id;
        fingers[finger] = id;
        return id;
    }

    Vector2 FromWindow(float x, float y) const {
        int w = 0;
        int h = 0;
        SDL_GetWindowSize(window, &w, &h);
        return {x, std::max(static_cast<float>(h) - 1.0f - y, 0.0f)};
    }

    Vector2 FromFinger(float nx, float ny) const {
        int w = 0;
        int h = 0;
        SDL_GetWindowSize(window, &w, &h);
        return FromWindow(nx * static_cast<float>(w), ny * static_cast<float>(h));
    }

    void UpdateScreenSize() const {
        int w = 0;
        int h = 0;
        if (sdlRenderer && SDL_GetRendererOutputSize(sdlRenderer, &w, &h) == 0)
            Screen::SetSize(w, h);
    }
};

SdlWindowBackend::SdlWindowBackend() : state_(std::make_unique<State>()) {}

SdlWindowBackend::~SdlWindowBackend() {
    Close();
}

bool SdlWindowBackend::Open(int width, int height, const std::string& title) {
    Close();
    State& s = *state_;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(std::string("Cannot open a window: ") + SDL_GetError());
        return false;
    }
    s.videoStarted = true;
    // Touches arrive as touch events; the mouse copies SDL would add are dropped anyway.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    s.window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                SDL_WINDOW_RESIZABLE);
    if (!s.window) {
        Log::Error(std::string("Cannot open a window: ") + SDL_GetError());
        Close();
        return false;
    }
    s.sdlRenderer = SDL_CreateRenderer(
        s.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | SDL_RENDERER_PRESENTVSYNC);
    if (!s.sdlRenderer) {
        Log::Warning(std::string("No accelerated renderer (") + SDL_GetError() + "); drawing in software");
        s.sdlRenderer = SDL_CreateRenderer(s.window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!s.sdlRenderer) {
        Log::Error(std::string("Cannot draw into the window: ") + SDL_GetError());
        Close();
        return false;
    }
    auto filter = std::make_unique<RedrawFilter>(std::make_unique<SdlRenderBackend>(s.sdlRenderer));
    s.filter = filter.get();
    s.renderer = std::make_unique<Renderer>(std::move(filter));
    s.UpdateScreenSize();
    Time::clock().SetWallClockSource(&LocalNow);
    return true;
}

void SdlWindowBackend::Close() {
    State& s = *state_;
    s.renderer.reset();
    if (s.sdlRenderer)
        SDL_DestroyRenderer(s.sdlRenderer);
    if (s.window)
        SDL_DestroyWindow(s.window);
    if (s.videoStarted)
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    s = State{};
}

bool SdlWindowBackend::isOpen() const {
    return state_->window != nullptr;
}

Renderer* SdlWindowBackend::renderer() const {
    return state_->renderer.get();
}

int SdlWindowBackend::width() const {
    return state_->renderer ? state_->renderer->width() : 0;
}

int SdlWindowBackend::height() const {
    return state_->renderer ? state_->renderer->height() : 0;
}

bool SdlWindowBackend::PumpEvents(Engine& engine) {
    State& s = *state_;
    if (!s.window)
        return false;
    Input& input = engine.input();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT:
            engine.Quit();
            return false;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
                break;
            s.mouseDown = e.type == SDL_MOUSEBUTTONDOWN;
            input.QueuePointer(s.mouseDown ? PointerPhase::Down : PointerPhase::Up, kMousePointer,
                               s.FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || !s.mouseDown)
                break;
            input.QueuePointer(PointerPhase::Move, kMousePointer,
                               s.FromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            break;
        case SDL_FINGERDOWN:
            input.QueuePointer(PointerPhase::Down, s.FingerPointer(e.tfinger.fingerId, true),
                               s.FromFinger(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERMOTION:
            if (int id = s.FingerPointer(e.tfinger.fingerId, false); id >= 0)
                input.QueuePointer(PointerPhase::Move, id, s.FromFinger(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERUP:
            if (int id = s.FingerPointer(e.tfinger.fingerId, false); id >= 0) {
                input.QueuePointer(PointerPhase::Up, id, s.FromFinger(e.tfinger.x, e.tfinger.y));
                s.fingers.erase(e.tfinger.fingerId);
            }
            break;
        case SDL_KEYDOWN:
            if (!e.key.repeat && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK))
                input.QueueBackKey();
            else if (e.key.keysym.sym == SDLK_BACKSPACE)
                input.QueueText("\b");
            break;
        case SDL_TEXTINPUT:
            input.QueueText(e.text.text);
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            engine.Pause();
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            engine.Resume();
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
            case SDL_WINDOWEVENT_MINIMIZED:
                engine.Pause();
                break;
            case SDL_WINDOWEVENT_RESTORED:
                engine.Resume();
                s.filter->Invalidate();
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                engine.SetFocus(true);
                break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                engine.SetFocus(false);
                break;
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                s.UpdateScreenSize();
                s.filter->Invalidate();
                break;
            case SDL_WINDOWEVENT_SHOWN:
            case SDL_WINDOWEVENT_EXPOSED:
            case SDL_WINDOWEVENT_MAXIMIZED:
                // The window system may have dropped what was on screen.
                s.filter->Invalidate();
                break;
            default:
                break;
            }
            break;
        default:
            break;
        }
    }
    return !engine.hasQuit();
}

uint64_t SdlWindowBackend::framesShown() const {
    return state_->filter ? state_->filter->framesShown() : 0;
}

uint64_t SdlWindowBackend::framesSkipped() const {
    return state_->filter ? state_->filter->framesSkipped() : 0;
}

void SdlWindowBackend::Present(int framesPerSecond) {
    if (state_->renderer)
        state_->renderer->Present();
    const double now = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    const double wait = state_->pacer.Delay(now, framesPerSecond);
    if (wait > 0.0)
        std::this_thread::sleep_for(std::chrono::duration<double>(wait));
}

} // namespace engine
