#pragma once

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Statics.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectWorld.h"
#include "engine/object/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace engine::test {

// Colours read back from the screen are bytes; this compares them to float colours.
inline ::testing::AssertionResult Near(Color32 actual, Color expected, int tolerance = 3) {
    Color32 e = Color32::From(expected);
    auto off = [tolerance](int a, int b) { return a - b > tolerance || b - a > tolerance; };
    if (off(actual.r, e.r) || off(actual.g, e.g) || off(actual.b, e.b) || off(actual.a, e.a))
        return ::testing::AssertionFailure()
               << "pixel (" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b) << ", " << int(actual.a)
               << ") but expected (" << int(e.r) << ", " << int(e.g) << ", " << int(e.b) << ", " << int(e.a) << ")";
    return ::testing::AssertionSuccess();
}

// A fresh world and a headless renderer of a small virtual screen per test. The camera sees
// 20 x 10 world units at 10 pixels a unit, centred on the origin.
class RenderTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 200;
    static constexpr int kHeight = 100;
    static constexpr Color kBackground{0.0f, 0.0f, 0.0f, 1.0f};

    RenderTest() {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        Time::clock().Reset();
        RegisterEngineTypes();
        RegisterRenderTypes();
    }
    ~RenderTest() override { Statics::RunResets(); }

    void SetUp() override {
        renderer = Renderer::CreateHeadless(kWidth, kHeight);
        ASSERT_NE(renderer, nullptr);
    }
    void TearDown() override {
        world.Clear();
        renderer.reset();
    }

    Camera* MakeCamera(Vector3 position = {0.0f, 0.0f, -50.0f}, float size = 5.0f) {
        GameObject* go = GameObject::Create("Camera");
        go->SetTag(Camera::kMainCameraTag);
        go->transform()->SetPosition(position);
        Camera* camera = go->AddComponent<Camera>();
        camera->orthographicSize = size;
        camera->backgroundColor = kBackground;
        return camera;
    }

    // A solid sprite of the given size in units (16 pixels a unit), pivot in its centre.
    static std::shared_ptr<Sprite> SolidSprite(Color color, Vector2 units = {1.0f, 1.0f}) {
        int w = static_cast<int>(units.x * 16.0f);
        int h = static_cast<int>(units.y * 16.0f);
        return Sprite::Create(Texture::Solid(w, h, color), {}, {0.5f, 0.5f}, 16.0f);
    }
    // A 16 x 16 sprite, one unit across: the left half one colour, the right half another.
    static std::shared_ptr<Sprite> SplitSprite(Color left, Color right, Vector2 pivot = {0.5f, 0.5f}) {
        Image image(16, 16, left);
        for (int y = 0; y < 16; ++y)
            for (int x = 8; x < 16; ++x)
                image.SetPixel(x, y, right);
        return Sprite::Create(Texture::Create(std::move(image)), {}, pivot, 16.0f);
    }

    SpriteRenderer* MakeSprite(const std::string& name, std::shared_ptr<Sprite> sprite, Vector3 position = {},
                               Transform* parent = nullptr) {
        GameObject* go = parent ? GameObject::CreateChild(name, parent) : GameObject::Create(name);
        go->transform()->SetPosition(position);
        SpriteRenderer* r = go->AddComponent<SpriteRenderer>();
        r->SetSprite(std::move(sprite));
        return r;
    }
    SpriteRenderer* MakeSprite(const std::string& name, Color color, Vector3 position = {},
                               Transform* parent = nullptr) {
        return MakeSprite(name, SolidSprite(color), position, parent);
    }

    // The screen pixel under a world point of the frame drawn last.
    Color32 PixelAt(Vector2 world) {
        Vector2 screen{(world.x + 10.0f) * 10.0f, (world.y + 5.0f) * 10.0f};
        return renderer->ReadPixel(static_cast<int>(screen.x), static_cast<int>(screen.y));
    }
    void Frame() { renderer->RenderFrame(); }

    LogCapture log;
    ObjectWorld world;
    std::unique_ptr<Renderer> renderer;
};

} // namespace engine::test
