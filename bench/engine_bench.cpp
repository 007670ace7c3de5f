// Per-frame costs of the engine core. Run from a release build:
//   cmake --preset release && cmake --build --preset release --target engine_bench
//   build/release/bench/engine_bench
#include "engine/base/Clock.h"
#include "engine/object/ObjectWorld.h"
#include "engine/object/TypeRegistry.h"
#include "engine/routine/RoutineRunner.h"

#include <benchmark/benchmark.h>

namespace {

using namespace engine;

class Spinner : public Component {
public:
    float angle = 0.0f;
    Ref<GameObject> partner;
    void Update() override {
        // At the fixed step of 1/60 s this adds 1.5 degrees a frame, so a single subtraction is
        // enough to wrap the angle.
        angle += 90.0f * Time::deltaTime();
        if (angle > 360.0f)
            angle -= 360.0f;
    }
};

class Waiter : public Component {
public:
    // Never finishes: at 60 steps a second each wait spans about 60,000 frames, so nearly every
    // frame finds the routine suspended.
    Routine Wait() {
        for (;;)
            co_await WaitSeconds{1000.0f};
    }
};

// Steps one frame by a fixed 1/60 s, so the simulated time doesn't depend on how fast the
// benchmark runs. The clock must advance first, since Spinner::Update reads deltaTime; routines
// step between the update and late update phases.
void StepFrame(ObjectWorld& world, RoutineRunner& runner) {
    Time::clock().BeginFrame(1.0 / 60.0, 1.0 / 60.0);
    world.UpdatePhase();
    runner.StepFrame();
    world.LateUpdatePhase();
    runner.StepEndOfFrame();
    world.EndOfFramePhase();
}

void BM_UpdateThousandObjects(benchmark::State& state) {
    Time::clock().Reset();
    ObjectWorld world;
    RoutineRunner runner;
    for (int i = 0; i < 1000; ++i)
        GameObject::Create("Spinner " + std::to_string(i))->AddComponent<Spinner>();
    // One frame runs before timing starts, which keeps first-frame work out of the figure.
    StepFrame(world, runner);
    for (auto _ : state)
        StepFrame(world, runner);
}
BENCHMARK(BM_UpdateThousandObjects);

void BM_ThousandSuspendedRoutines(benchmark::State& state) {
    Time::clock().Reset();
    ObjectWorld world;
    RoutineRunner runner;
    auto* host = GameObject::Create("Host")->AddComponent<Waiter>();
    // All the routines belong to one component, so this measures the number of routines and not of
    // objects.
    for (int i = 0; i < 1000; ++i)
        host->StartRoutine(host->Wait());
    for (auto _ : state)
        StepFrame(world, runner);
    state.counters["running"] = runner.RunningCount();
}
BENCHMARK(BM_ThousandSuspendedRoutines);

// A room torn down: N objects, each with a waiting routine and two components more, destroyed at
// once; every component that goes stops its own routines.
void BM_TeardownWithRoutines(benchmark::State& state) {
    const int objects = static_cast<int>(state.range(0));
    Time::clock().Reset();
    ObjectWorld world;
    RoutineRunner runner;
    for (auto _ : state) {
        // Building the objects and their first frame are left out of the timing; only the
        // destruction and the frame after it count. The list is made anew each round because its
        // pointers are dead once the objects are destroyed.
        state.PauseTiming();
        std::vector<GameObject*> made;
        for (int i = 0; i < objects; ++i) {
            GameObject* go = GameObject::Create("Waiter");
            go->AddComponent<Waiter>()->StartRoutine(go->GetComponent<Waiter>()->Wait());
            go->AddComponent<Spinner>();
            made.push_back(go);
        }
        StepFrame(world, runner);
        state.ResumeTiming();
        for (GameObject* go : made)
            world.DestroyImmediate(go);
        StepFrame(world, runner);
    }
}
BENCHMARK(BM_TeardownWithRoutines)->ArgName("objects")->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_InstantiateFiftyObjectTemplate(benchmark::State& state) {
    Time::clock().Reset();
    TypeRegistry::Instance()
        .Register<Spinner>("BenchSpinner")
        .Field("angle", &Spinner::angle)
        .Field("partner", &Spinner::partner);
    ObjectWorld world;
    RoutineRunner runner;
    GameObject* root = world.NewObject("Template", world.templateScene(), true);
    GameObject* previous = root;
    for (int i = 1; i < 50; ++i) {
        GameObject* child = world.NewObject("Part " + std::to_string(i), world.templateScene(), true);
        // Every fifth part hangs from the root and the others from the part before: 1 to 4 form a
        // chain, 5 starts the next under the root, 6 goes under 5. With the root, that makes 50
        // objects in chains of at most five.
        child->transform()->SetParent((i % 5 == 0 ? root : previous)->transform(), false);
        // Each partner points to another object of the same template, so the tree holds internal
        // references as well as parent links.
        child->AddComponent<Spinner>()->partner = previous;
        previous = child;
    }
    for (auto _ : state) {
        GameObject* copy = world.Instantiate(*root);
        benchmark::DoNotOptimize(copy);
        // Destroying the copy inside the loop keeps the world from growing between rounds, so the
        // figure covers both making and destroying it.
        world.DestroyImmediate(copy);
    }
}
BENCHMARK(BM_InstantiateFiftyObjectTemplate);

} // namespace
