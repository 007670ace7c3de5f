// Per-frame cost of animation. Run from a release build:
//   cmake --preset release && cmake --build --preset release --target engine_bench
//   build/release/bench/engine_bench --benchmark_filter=Tween
#include "engine/anim/Animator.h"
#include "engine/anim/TweenManager.h"
#include "engine/anim/Tweens.h"
#include "engine/base/Clock.h"
#include "engine/object/ObjectWorld.h"
#include "engine/routine/RoutineRunner.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace engine;

void StepTweenFrame(ObjectWorld& world, TweenManager& tweens) {
    Time::clock().BeginFrame(1.0 / 60.0, 1.0 / 60.0);
    world.UpdatePhase();
    tweens.Step();
    world.EndOfFramePhase();
}

// 200 tweens of the kinds the game runs most (moves, scales, rotations, fades), looping
// forever so every frame steps all of them.
void BM_TwoHundredRunningTweens(benchmark::State& state) {
    Time::clock().Reset();
    ObjectWorld world;
    RoutineRunner runner;
    TweenManager tweens;
    float alpha = 1.0f;
    for (int i = 0; i < 200; ++i) {
        Transform* t = GameObject::Create("Tweened " + std::to_string(i))->transform();
        TweenHandle h;
        switch (i % 4) {
        case 0:
            h = Tweens::Move(t, Vector3{5, 3, 0}, 1.0f + i * 0.01f);
            break;
        case 1:
            h = Tweens::Scale(t, 2.0f, 0.75f).SetEase(Ease::OutBack);
            break;
        case 2:
            h = Tweens::Rotate(t, 90.0f, 1.5f).SetEase(Ease::InOutSine);
            break;
        default:
            h = Tweens::Float(1.0f, 0.0f, 0.5f, [&alpha](float v) { alpha = v; }).SetTarget(t).SetEase(Ease::OutBounce);
        }
        h.SetLoops(-1, LoopType::Yoyo);
    }
    StepTweenFrame(world, tweens);
    for (auto _ : state)
        StepTweenFrame(world, tweens);
    benchmark::DoNotOptimize(alpha);
    state.counters["tweens"] = tweens.Count();
}
BENCHMARK(BM_TwoHundredRunningTweens);

// 100 animators, each looping a clip with three curves, one on a child.
void BM_HundredAnimators(benchmark::State& state) {
    Time::clock().Reset();
    ObjectWorld world;
    RoutineRunner runner;
    TweenManager tweens;
    const Json controller = Json::parse(R"({
      "layers": [{"states": [{"name": "Bob", "clip": {"duration": 1, "loop": true, "curves": [
        {"property": "localPosition.y", "interpolation": "smooth", "keys": [[0, 0], [0.5, 1], [1, 0]]},
        {"property": "localScale.x", "keys": [[0, 1], [0.5, 1.2], [1, 1]]},
        {"path": "Arm", "property": "localEulerAngles.z", "keys": [[0, -20], [0.5, 20], [1, -20]]}
      ]}}]}]
    })");
    for (int i = 0; i < 100; ++i) {
        GameObject* go = GameObject::Create("Animated " + std::to_string(i));
        GameObject::CreateChild("Arm", go->transform());
        go->AddComponent<Animator>()->LoadController(controller);
    }
    StepTweenFrame(world, tweens);
    for (auto _ : state)
        StepTweenFrame(world, tweens);
}
BENCHMARK(BM_HundredAnimators);

} // namespace
