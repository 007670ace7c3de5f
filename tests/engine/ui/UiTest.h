#pragma once

#include "engine/object/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiTypes.h"
#include "tests/engine/platform/HeadlessEngine.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace engine::test {

// Records what reached the scene.
class SceneProbe : public IScenePointerReceiver {
public:
    std::vector<std::string> seen;
    void OnScenePointerDown(const PointerEventData& d) override {
        seen.push_back("down " + std::to_string(d.pointerId));
    }
    void OnScenePointerMove(const PointerEventData& d) override {
        seen.push_back("move " + std::to_string(d.pointerId));
    }
    void OnScenePointerUp(const PointerEventData& d) override { seen.push_back("up " + std::to_string(d.pointerId)); }
};

// A fresh engine with an event system and a 400 x 300 screen; pointers go through the engine's input.
class UiTest : public HeadlessEngine {
protected:
    static constexpr int kWidth = 400;
    static constexpr int kHeight = 300;

    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        HeadlessEngine::SetUp();
        RegisterUiTypes();
        Screen::SetSize(kWidth, kHeight);
        events = std::make_unique<EventSystem>();
        events->AddSceneReceiver(&scene);
    }
    void TearDown() override {
        events.reset();
        HeadlessEngine::TearDown();
    }

    // An overlay canvas at scale 1: its world units are screen pixels.
    RectTransform* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
        GameObject* go = GameObject::Create(name);
        Canvas* canvas = go->AddComponent<Canvas>();
        canvas->sortingOrder = sortingOrder;
        canvas->Refresh();
        return canvas->rectTransform();
    }
    // A rect anchored at its parent's centre, placed by its centre.
    static RectTransform* MakeRect(const std::string& name, Transform* parent, Vector2 centre, Vector2 size) {
        RectTransform* rt = RectTransform::CreateChild(name, parent);
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(centre);
        return rt;
    }
    // A rect stretched over its parent.
    static RectTransform* MakeFill(const std::string& name, Transform* parent) {
        RectTransform* rt = RectTransform::CreateChild(name, parent);
        rt->SetAnchors({0, 0}, {1, 1});
        rt->SetSizeDelta({0, 0});
        return rt;
    }
    static UiImage* MakeImage(const std::string& name, Transform* parent, Vector2 centre, Vector2 size,
                              Color color = Color::white()) {
        UiImage* image = MakeRect(name, parent, centre, size)->gameObject()->AddComponent<UiImage>();
        image->color = color;
        return image;
    }
    // A button with an image, counting its clicks. Centre relative to the canvas centre.
    Button* MakeButton(const std::string& name, Transform* parent, Vector2 centre, Vector2 size, int* clicks) {
        UiImage* image = MakeImage(name, parent, centre, size);
        Button* button = image->gameObject()->AddComponent<Button>();
        if (clicks)
            button->onClick.AddListener([clicks] { ++*clicks; });
        return button;
    }

    // Screen point of a canvas-centre-relative point on an unscaled overlay canvas.
    static Vector2 ScreenAt(Vector2 fromCentre) { return Vector2(kWidth / 2.0f, kHeight / 2.0f) + fromCentre; }

    void Down(Vector2 p, int id = 0) { Queue(PointerPhase::Down, p, id); }
    void Move(Vector2 p, int id = 0) { Queue(PointerPhase::Move, p, id); }
    void Up(Vector2 p, int id = 0) { Queue(PointerPhase::Up, p, id); }
    void Tap(Vector2 p, int id = 0) {
        Down(p, id);
        Up(p, id);
    }
    // Events queued now reach the event system at the next frame's start.
    void Queue(PointerPhase phase, Vector2 p, int id) {
        engine().input().QueuePointer(phase, id, p);
        Step();
    }

    std::unique_ptr<EventSystem> events;
    SceneProbe scene;
};

// UiTest plus a headless renderer drawing the canvases as its overlay pass.
class UiRenderTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        renderer = Renderer::CreateHeadless(kWidth, kHeight);
        ASSERT_NE(renderer, nullptr);
        renderer->AddOverlayPass(&Canvas::DrawAll);
    }
    void TearDown() override {
        renderer.reset();
        UiTest::TearDown();
    }
    void Frame() {
        Step();
        renderer->RenderFrame();
    }
    Color32 Pixel(Vector2 screen) {
        return renderer->ReadPixel(static_cast<int>(screen.x), static_cast<int>(screen.y));
    }

    std::unique_ptr<Renderer> renderer;
};

} // namespace engine::test
