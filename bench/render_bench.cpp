// The cost of drawing a frame headless (the software renderer into memory). Run from a release build:
//   cmake --preset release && cmake --build --preset release --target engine_bench
//   build/release/bench/engine_bench --benchmark_filter=Render
#include "engine/base/Random.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

using namespace engine;

// A disc with a soft edge, as the game's art mostly is: opaque middle, transparent corners.
std::shared_ptr<Texture> Disc(Color color) {
    Image image(256, 256);
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 256; ++x) {
            float d = std::hypot(x - 127.5f, y - 127.5f) / 128.0f;
            float a = d < 0.9f ? 1.0f : (d < 1.0f ? (1.0f - d) * 10.0f : 0.0f);
            image.SetPixel(x, y, Color(color.r, color.g, color.b, a));
        }
    }
    return Texture::Create(std::move(image));
}

// 500 sprites over a 1280 x 720 screen: eight textures, sizes from 54 to 144 pixels, one in ten
// turned (none when the second argument is 0), spread over three layers and a few sorting groups.
void RenderFrame(benchmark::State& state, Vector3 cameraAt = {0, 0, -50}) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    ObjectWorld world;
    std::unique_ptr<Renderer> renderer = Renderer::CreateHeadless(1280, 720);
    if (!renderer) {
        state.SkipWithError("no software renderer");
        return;
    }
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->transform()->SetPosition(cameraAt);
    cameraObject->AddComponent<Camera>()->orthographicSize = 5.0f;

    std::vector<std::shared_ptr<Sprite>> sprites;
    for (int i = 0; i < 8; ++i)
        sprites.push_back(Sprite::Create(Disc(Color::HSVToRGB(i / 8.0f, 0.7f, 0.9f))));
    std::vector<Transform*> groups;
    for (int i = 0; i < 10; ++i) {
        GameObject* g = GameObject::Create("group");
        g->AddComponent<SortingGroup>()->sortingOrder = i;
        groups.push_back(g->transform());
    }
    const char* layers[] = {"Default", "Default", "Layer_NoLighting"};
    Random random(1);
    for (int i = 0; i < static_cast<int>(state.range(0)); ++i) {
        Transform* parent = i % 5 == 0 ? groups[static_cast<size_t>(random.Below(10))] : nullptr;
        GameObject* go = parent ? GameObject::CreateChild("sprite", parent) : GameObject::Create("sprite");
        go->transform()->SetPosition({random.Range(-8.5f, 8.5f), random.Range(-4.8f, 4.8f), random.Range(-5.0f, 5.0f)});
        float scale = random.Range(0.75f, 2.0f);
        go->transform()->SetLocalScale({scale, scale, 1});
        if (i % 10 == 0) {
            // Drawn either way, so both frames place their sprites alike.
            const float angle = random.Range(0.0f, 360.0f);
            if (state.range(1) != 0)
                go->transform()->SetLocalEulerAngles({0, 0, angle});
        }
        SpriteRenderer* r = go->AddComponent<SpriteRenderer>();
        r->SetSprite(sprites[static_cast<size_t>(i) % sprites.size()]);
        r->sortingLayerName = layers[i % 3];
        r->sortingOrder = random.Below(20);
        r->flipX = i % 7 == 0;
    }
    // The first frame uploads the textures and the second makes the copies kept for later frames.
    renderer->RenderFrame();
    renderer->RenderFrame();
    renderer->ReadPixel(0, 0);
    for (auto _ : state) {
        renderer->RenderFrame();
        // Reading a pixel makes the backend finish the frame's queued draws.
        benchmark::DoNotOptimize(renderer->ReadPixel(640, 360));
    }
    state.counters["drawn"] = renderer->stats().drawn;
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
void BM_RenderFrame500Sprites(benchmark::State& state) {
    RenderFrame(state);
}
BENCHMARK(BM_RenderFrame500Sprites)->Args({500, 1})->ArgNames({"sprites", "turned"})->Unit(benchmark::kMillisecond);

// The same frame with every sprite upright: what the turned ones cost is the difference.
void BM_RenderFrame500SpritesUpright(benchmark::State& state) {
    RenderFrame(state);
}
BENCHMARK(BM_RenderFrame500SpritesUpright)
    ->Args({500, 0})
    ->ArgNames({"sprites", "turned"})
    ->Unit(benchmark::kMillisecond);

// The same scene with the camera looking away: nothing is drawn, so what is left is finding and
// culling the renderers, the part of the frame that grows with the number of objects.
void BM_RenderFrame500SpritesOutOfView(benchmark::State& state) {
    RenderFrame(state, {1000, 0, -50});
}
BENCHMARK(BM_RenderFrame500SpritesOutOfView)
    ->Args({500, 1})
    ->ArgNames({"sprites", "turned"})
    ->Unit(benchmark::kMicrosecond);

} // namespace
