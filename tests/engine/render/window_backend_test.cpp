/*
 * Pushes raw SDL events and checks what the window backend makes of them: pointer events, the back
 * key, pausing, quitting, and frames shown or skipped. PumpEvents takes the events from SDL's
 * queue into the engine, and a step of the engine then hands the pointers to the receiver that
 * fills the received list. The key test drives the input's frame by hand instead, so that it can
 * ask between the beginning and the end of one. The window is 200 x 100, and the expected
 * positions follow from that size.
 */
#include "engine/platform/sdl/SdlWindowBackend.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "tests/engine/platform/HeadlessEngine.h"

#include <SDL2/SDL.h>

#include <cstdlib>

namespace engine::test {
namespace {

// The real window backend on SDL's dummy video driver: events are pushed into SDL's queue as a
// window system would, and read back as the engine's input.
class WindowBackendTest : public HeadlessEngine {
protected:
    void SetUp() override {
        // Has to be set before the window opens, as SDL picks its video driver when video starts.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        HeadlessEngine::SetUp();
        // Skipping leaves SetUp at once, so no receiver is set and the test body does not run.
        // TearDown still runs, so Close is also called on a window that failed to open.
        if (!window.Open(200, 100, "test"))
            GTEST_SKIP() << "no dummy video driver";
        // The receiver refers to this fixture and copies each event, so the list stays valid after
        // the step that delivered it.
        Input::SetReceiver([this](const PointerEvent& e) { received.push_back(e); });
    }
    void TearDown() override {
        window.Close();
        HeadlessEngine::TearDown();
    }

    // SDL_Event is a union, and moves and buttons keep their coordinates in different members, so
    // the type decides which one is filled. The pressed-button state of a move stays zero even
    // during a drag, so the backend has to know of the press from the button event before it.
    static void PushMouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.which = which;
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.which = which;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        SDL_PushEvent(&e);
    }
    // SDL gives finger positions as fractions of the window, from 0 to 1, where mouse positions
    // are in pixels.
    static void PushFinger(Uint32 type, SDL_FingerID finger, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = finger;
        e.tfinger.x = x;
        e.tfinger.y = y;
        SDL_PushEvent(&e);
    }
    static void PushWindow(Uint8 event) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        SDL_PushEvent(&e);
    }
    static void PushKey(SDL_Keycode key, bool repeat = false) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        e.key.repeat = repeat ? 1 : 0;
        SDL_PushEvent(&e);
    }
    // Pumps, then steps one frame so the queued input reaches the receiver.
    bool PumpAndStep() {
        // Leaves only the events of this pump, so a test can check counts and indexes without
        // regard to earlier ones.
        received.clear();
        bool open = window.PumpEvents(engine());
        Step();
        return open;
    }

    SdlWindowBackend window;
    std::vector<PointerEvent> received;
};

TEST_F(WindowBackendTest, MouseAndTouchBecomePointersWithTheOriginAtTheBottomLeft) {
    PushMouse(SDL_MOUSEMOTION, 5, 5); // not pressed: no pointer
    PushMouse(SDL_MOUSEBUTTONDOWN, 10, 20);
    PushMouse(SDL_MOUSEMOTION, 30, 40);
    PushMouse(SDL_MOUSEBUTTONDOWN, 50, 50, SDL_TOUCH_MOUSEID); // the copy SDL makes of a touch
    PushMouse(SDL_MOUSEBUTTONUP, 30, 99);
    ASSERT_TRUE(PumpAndStep());
    // Five events go in and three come out: the move before the press and the mouse copy of a
    // touch are dropped.
    ASSERT_EQ(received.size(), 3u);
    EXPECT_EQ(received[0].phase, PointerPhase::Down);
    EXPECT_EQ(received[0].pointerId, 0);
    // SDL counts y down from the top and the engine up from the bottom, so in a window 100 high y
    // becomes 99 - y: 20 gives 79, and the last row, 99, gives 0.
    EXPECT_EQ(received[0].position, Vector2(10, 79));
    EXPECT_EQ(received[1].phase, PointerPhase::Move);
    EXPECT_EQ(received[1].position, Vector2(30, 59));
    EXPECT_EQ(received[2].phase, PointerPhase::Up);
    EXPECT_EQ(received[2].position, Vector2(30, 0));

    PushFinger(SDL_FINGERDOWN, 77, 0.5f, 0.25f);
    PushFinger(SDL_FINGERDOWN, 88, 0.1f, 0.9f);
    PushFinger(SDL_FINGERMOTION, 77, 0.6f, 0.25f);
    PushFinger(SDL_FINGERUP, 77, 0.6f, 0.25f);
    PushFinger(SDL_FINGERDOWN, 99, 0.0f, 0.0f);      // takes the freed id
    PushFinger(SDL_FINGERMOTION, 12345, 0.3f, 0.3f); // never went down
    ASSERT_TRUE(PumpAndStep());
    // Six events go in; the move of a finger that never went down is dropped.
    ASSERT_EQ(received.size(), 5u);
    EXPECT_EQ(received[0].pointerId, 1);
    // 0.5 of 200 is 100 across; 0.25 of 100 is 25 from the top, which is 99 - 25 = 74 from the
    // bottom.
    EXPECT_EQ(received[0].position, Vector2(100, 74));
    // Pointer 0 belongs to the mouse, so fingers are numbered from 1, whatever ids SDL gives them.
    EXPECT_EQ(received[1].pointerId, 2);
    EXPECT_EQ(received[2].phase, PointerPhase::Move);
    EXPECT_EQ(received[2].pointerId, 1);
    EXPECT_EQ(received[3].phase, PointerPhase::Up);
    // Finger 77 has been lifted and 88 still holds 2, so the new finger gets the lowest free id,
    // 1.
    EXPECT_EQ(received[4].pointerId, 1);
    EXPECT_EQ(received[4].position, Vector2(0, 99));
}

TEST_F(WindowBackendTest, BackKeyPauseResumeAndClose) {
    PushKey(SDLK_ESCAPE);
    window.PumpEvents(engine());
    // A key pumped in counts as pressed within the frame begun after it. EndFrame closes that
    // frame, so the first press cannot leak into the check further down.
    engine().input().BeginFrame();
    EXPECT_TRUE(Input::GetBackKeyDown());
    engine().input().EndFrame();
    PushKey(SDLK_AC_BACK, true); // a held key repeating is not another press
    PushKey(SDLK_a);
    window.PumpEvents(engine());
    engine().input().BeginFrame();
    EXPECT_FALSE(Input::GetBackKeyDown());
    engine().input().EndFrame();

    PushWindow(SDL_WINDOWEVENT_MINIMIZED);
    window.PumpEvents(engine());
    EXPECT_TRUE(Application::isPaused());
    PushWindow(SDL_WINDOWEVENT_RESTORED);
    window.PumpEvents(engine());
    EXPECT_FALSE(Application::isPaused());

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    // The quit event is reported in two ways: PumpEvents returns false to its caller, and the
    // engine itself has quit.
    EXPECT_FALSE(window.PumpEvents(engine()));
    EXPECT_TRUE(engine().hasQuit());
}

TEST_F(WindowBackendTest, TheWindowSizeIsTheScreenAndItsRendererDraws) {
    ASSERT_NE(window.renderer(), nullptr);
    EXPECT_EQ(Screen::width(), 200);
    EXPECT_EQ(Screen::height(), 100);
    window.renderer()->AddOverlayPass([](Renderer& r) { r.FillRect(Rect(0, 0, 10, 10), Color::red()); });
    window.renderer()->RenderFrame();
    // Pixel (5, 5) lies well inside the 10 x 10 square, away from its edges.
    EXPECT_EQ(window.renderer()->ReadPixel(5, 5), Color32::From(Color::red()));
    window.Present();
}

TEST_F(WindowBackendTest, AFrameLikeTheLastOneIsNotShownAgainUntilTheWindowIsUncovered) {
    window.renderer()->AddOverlayPass([](Renderer& r) { r.FillRect(Rect(0, 0, 10, 10), Color::red()); });
    auto frame = [this] {
        window.renderer()->RenderFrame();
        window.Present(0);
    };
    frame();
    frame();
    // The second frame has the same content as the first, so it is rendered but not put on the
    // window.
    EXPECT_EQ(window.framesShown(), 1u);
    EXPECT_EQ(window.framesSkipped(), 1u);
    // An uncovered window may have lost its picture, so the next frame must be shown even though
    // nothing in it changed. The one after that can be skipped again, which makes two of each.
    PushWindow(SDL_WINDOWEVENT_EXPOSED);
    window.PumpEvents(engine());
    frame();
    frame();
    EXPECT_EQ(window.framesShown(), 2u);
    EXPECT_EQ(window.framesSkipped(), 2u);
}

} // namespace
} // namespace engine::test
