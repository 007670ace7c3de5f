#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class Engine;
class Renderer;

// The windowed backend: an SDL window whose size is the screen's, with a renderer drawing into it
// (accelerated, else software). Mouse and touch both arrive as pointer events with the origin at
// the bottom left (the mouse as pointer 0, fingers from 1); Escape and the Android back key are
// the back key; minimising and restoring pause and resume the engine; closing quits it.
class SdlWindowBackend {
public:
    SdlWindowBackend();
    ~SdlWindowBackend();
    SdlWindowBackend(const SdlWindowBackend&) = delete;
    SdlWindowBackend& operator=(const SdlWindowBackend&) = delete;

    // False (logged) when there is no display or no renderer to be had.
    bool Open(int width, int height, const std::string& title);
    void Close();
    bool isOpen() const;

    // The frame renderer for the window; nullptr while closed.
    Renderer* renderer() const;
    int width() const;
    int height() const;

    // Hands every pending window event to the engine. False once the window was closed (the
    // engine has quit then).
    bool PumpEvents(Engine& engine);
    // Shows the frame the renderer drew unless it is the picture already on screen, then sleeps
    // out the rest of the frame so the game runs at framesPerSecond even where the display gives
    // no vertical sync or nothing was shown; 0 does not wait.
    void Present(int framesPerSecond = 60);
    // Frames that reached the display, and frames kept off it as repeats of what it showed.
    uint64_t framesShown() const;
    uint64_t framesSkipped() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace engine
