/*
 * Steps particle systems by hand and checks emission, lifetime, motion, colour and drawing against
 * figures worked out from their settings. MakeParticles gives a system that stays idle until Play
 * or Emit, and Simulate advances it in steps of a sixtieth of a second, so 60 frames are one
 * second. The last test leaves the default start behaviour on and goes through the world's update
 * and a drawn frame instead.
 */
#include "engine/base/Random.h"
#include "engine/render/ParticleSystem.h"
#include "tests/engine/render/RenderTest.h"

namespace engine::test {
namespace {

using ParticleSystemTest = RenderTest;

ParticleSystem* MakeParticles(Vector3 position = {}) {
    GameObject* go = GameObject::Create("particles");
    go->transform()->SetPosition(position);
    ParticleSystem* ps = go->AddComponent<ParticleSystem>();
    // Without this a system could start by itself and spoil the exact counts.
    ps->playOnAwake = false;
    return ps;
}

void Simulate(ParticleSystem* ps, int frames) {
    for (int i = 0; i < frames; ++i)
        ps->Simulate(1.0f / 60.0f);
}

TEST_F(ParticleSystemTest, EmitsAtItsRateLivesItsLifetimeAndStops) {
    ParticleSystem* ps = MakeParticles();
    ps->emissionRate = 30;
    ps->startLifetime = 1;
    ps->looping = false;
    ps->duration = 2;
    EXPECT_FALSE(ps->isPlaying());
    Simulate(ps, 60);
    EXPECT_EQ(ps->particleCount(), 0); // not playing: nothing comes out
    ps->Play();
    // Half a second at 30 a second gives 15; the tolerance of one allows for a particle falling on
    // either side of a step.
    Simulate(ps, 30);
    EXPECT_NEAR(ps->particleCount(), 15, 1);
    Simulate(ps, 60); // the first ones have died, new ones keep coming
    // After 1.5 seconds 45 have come out, but those older than one second are gone, which leaves
    // 30.
    EXPECT_NEAR(ps->particleCount(), 30, 1);
    // That makes 121 steps, one more than the two seconds need, so rounding in the summed time
    // cannot leave the system still emitting.
    Simulate(ps, 31); // the duration is over
    EXPECT_FALSE(ps->isEmitting());
    // A system counts as playing while particles are alive, even after emission ends. It takes
    // another lifetime, 61 steps, to fall silent.
    EXPECT_TRUE(ps->isPlaying());
    Simulate(ps, 61);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
}

TEST_F(ParticleSystemTest, StopKeepsTheLivingOnesUnlessToldToClearAndEmitIsCapped) {
    ParticleSystem* ps = MakeParticles();
    ps->maxParticles = 5;
    // Emit works without Play, and of the eight asked for only the five that fit under the cap
    // appear.
    ps->Emit(8);
    EXPECT_EQ(ps->particleCount(), 5);
    ps->Play();
    ps->Stop();
    Simulate(ps, 10);
    EXPECT_EQ(ps->particleCount(), 5);
    ps->Stop(true);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
}

TEST_F(ParticleSystemTest, MotionFollowsSpeedGravityAndSimulationSpeedAndColourFades) {
    ParticleSystem* ps = MakeParticles({1, 2, 0});
    ps->startSpeed = 2;
    ps->shapeAngle = 0; // straight up
    ps->gravityModifier = 1;
    ps->simulationSpeed = 2;
    ps->startLifetime = 4;
    ps->startColor = Color(1, 0, 0, 1);
    ps->colorOverLifetime = {true, Color(1, 1, 1, 1), Color(0, 1, 1, 0)};
    ps->Emit(1);
    // At speed 2 these 60 steps are two simulated seconds, half of the lifetime of 4.
    Simulate(ps, 60); // one second, two of simulated time
    ASSERT_EQ(ps->particleCount(), 1);
    const ParticleSystem::Particle& p = ps->particles()[0];
    EXPECT_NEAR(p.position.x, 1.0f, 1e-4f);
    EXPECT_NEAR(p.velocity.y, 2.0f - ParticleSystem::kGravity * 2.0f, 1e-3f);
    // The closed form is start + speed * t - g * t * t / 2 with t = 2. Stepwise integration drifts
    // a little from it, hence the margin of half a unit.
    EXPECT_LT(p.position.y, 2.0f + 2.0f * 2.0f - 0.5f * ParticleSystem::kGravity * 4.0f + 0.5f);
    EXPECT_GT(p.position.y, 2.0f + 2.0f * 2.0f - 0.5f * ParticleSystem::kGravity * 4.0f - 0.5f);
    std::vector<SpriteQuad> quads;
    ps->CollectQuads(quads);
    ASSERT_EQ(quads.size(), 1u);
    // Halfway from white to (0, 1, 1, 0) is (0.5, 1, 1, 0.5); times the red start colour this
    // gives red 0.5 and alpha 0.5.
    EXPECT_NEAR(quads[0].color.r, 0.5f, 1e-3f);
    EXPECT_NEAR(quads[0].color.a, 0.5f, 1e-3f);
}

TEST_F(ParticleSystemTest, TheSameSeedGivesTheSameParticles) {
    auto runOnce = [this] {
        // The generator is shared, so it must be seeded again for each run, before the system
        // draws from it.
        Random::Shared().Seed(7);
        ParticleSystem* ps = MakeParticles();
        ps->shapeRadius = 1;
        ps->shapeAngle = 60;
        ps->Play();
        Simulate(ps, 45);
        std::vector<Vector3> positions;
        for (const auto& p : ps->particles())
            positions.push_back(p.position);
        world.DestroyImmediate(ps->gameObject());
        return positions;
    };
    std::vector<Vector3> first = runOnce();
    // Two empty lists would compare equal and prove nothing.
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(runOnce(), first);
}

TEST_F(ParticleSystemTest, PlaysOnAwakeWithTheFrameAndDrawsSquaresWithoutASprite) {
    MakeCamera();
    GameObject* go = GameObject::Create("sparks");
    ParticleSystem* ps = go->AddComponent<ParticleSystem>();
    ps->startSpeed = 0;
    ps->startSize = 1;
    ps->emissionRate = 60;
    ps->startColor = Color(0, 1, 0, 1);
    world.UpdatePhase(); // Start, then Update over the frame's time
    EXPECT_TRUE(ps->isPlaying());
    // A tenth of a second at 60 a second gives about six particles, so the test does not hang on
    // how long the update's own frame was.
    ps->Simulate(0.1f);
    ASSERT_GT(ps->particleCount(), 0);
    Frame();
    // A corner point tells a square from a disc: (0.4, 0.4) is about 0.57 from the centre, outside
    // a disc of size 1 but inside the square.
    EXPECT_TRUE(Near(PixelAt({0.4f, 0.4f}), Color(0, 1, 0, 1)));
    EXPECT_TRUE(Near(PixelAt({0.6f, 0}), kBackground));
}

} // namespace
} // namespace engine::test
