/*
 * Checks how objects move and scale by themselves: drops, eased moves, scale animations, resets
 * and the way out of the palette. Calls such as MoveTo and DropTo start work that Step carries
 * forward frame by frame, and RunMove steps until the object reports that it has stopped. Faller
 * notes ground-hit sounds in place of playing them, while a second fixture builds a sound table on
 * a null backend to check the playing itself. The last test checks the bounce curve on bare
 * numbers, with no room.
 */
#include "tests/game/world/WorldTest.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/base/Clock.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/audio/SoundManager.h"
#include "game/core/scenes/SceneBuilder.h"
#include "game/world/surfaces/IECounterStandingSurface.h"
#include "tests/engine/audio/WavBytes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <initializer_list>
#include <vector>

namespace wobo::test {
namespace {

// Records where it was each time the ground-hit sound would play.
struct Faller : CountingObject {
    std::vector<engine::Vector3> soundsAt;
    // Does not call the base, so tests with a Faller need no sound manager and can count the hits.
    void PlayGroundHitSound() override { soundsAt.push_back(Position()); }
};

class ObjectMoveTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        MakeRoom();
        LoadRoom();
        Step();
    }

    Faller* MakeFaller(engine::Vector3 position) {
        engine::GameObject* go = engine::GameObject::CreateChild("Cup", root->transform());
        go->transform()->SetPosition(position);
        go->AddComponent<engine::BoxCollider2D>()->size = {1, 1};
        Faller* object = go->AddComponent<Faller>();
        object->SetISystem(room);
        return object;
    }

    IECounterStandingSurface* MakePlace(const std::string& name, engine::Vector3 position, float scale) {
        engine::GameObject* go = engine::GameObject::CreateChild(name, root->transform());
        go->transform()->SetPosition(position);
        go->AddComponent<engine::BoxCollider2D>()->size = {2, 1};
        IECounterStandingSurface* place = go->AddComponent<IECounterStandingSurface>();
        place->scaleFactor = scale;
        place->SetISystem(room);
        return place;
    }

    // Frames until the object's move ends, with the y of every frame.
    std::vector<float> RunMove(IObject* object, int limit = 400) {
        std::vector<float> ys;
        // The limit keeps a move that never ends from hanging the test, so a caller that must know
        // it ended checks IsMoving() afterwards.
        for (int i = 0; i < limit && object->IsMoving(); ++i) {
            Step();
            ys.push_back(object->Position().y);
        }
        return ys;
    }
};

TEST_F(ObjectMoveTest, AHighDropFallsWithOneBounceOfOneUnitAndOneSoundWhileALowDropSlidesLinearly) {
    struct Case {
        float drop;
        bool falls;
    };
    // The two drops lie on either side of the height at which a slide turns into a fall.
    for (Case c : {Case{2.5f, true}, Case{1.5f, false}}) {
        SCOPED_TRACE(c.drop);
        Faller* cup = MakeFaller({0, -0.5f, 0});
        const float startBottom = cup->Bottom();
        // DropTo takes the height the bottom edge should reach and the depth to stand at. A drop
        // of 2.5 from y -0.5 therefore ends at y -3.
        cup->DropTo(startBottom - c.drop, 3.0f);
        EXPECT_FLOAT_EQ(cup->Position().z, 3.0f) << "either move takes its depth at once";
        std::vector<float> ys = RunMove(cup);
        ASSERT_FALSE(cup->IsMoving());
        const float target = -0.5f - c.drop;
        EXPECT_NEAR(cup->Position().y, target, 1e-4f);
        EXPECT_FLOAT_EQ(cup->Position().z, 3.0f);
        EXPECT_EQ(cup->ModifiedPlacedPosition, cup->Position());
        // The fall reaches the line halfway through; what comes after is the bounce.
        float highestAfterTouch = -100.0f;
        // The first half is skipped because early in the fall the cup is still above the bounce
        // height, which would hide the real peak.
        for (size_t i = ys.size() / 2 + 1; i < ys.size(); ++i)
            highestAfterTouch = std::max(highestAfterTouch, ys[i]);
        if (c.falls) {
            ASSERT_EQ(cup->soundsAt.size(), 1u);
            EXPECT_NEAR(cup->soundsAt[0].y, target, 0.2f) << "the sound plays as it touches down";
            EXPECT_NEAR(highestAfterTouch, target + 1.0f, 0.02f) << "one bounce of one unit";
            EXPECT_NEAR(static_cast<float>(ys.size()) / 60.0f, 0.78f, 0.05f);
        } else {
            EXPECT_TRUE(cup->soundsAt.empty());
            // Five times the frame time a step: 12 equal steps.
            ASSERT_GE(ys.size(), 12u);
            // One step covers 5/60 = 1/12 of the way, here 1.5 / 12 = 0.125.
            const float first = -0.5f - ys[0];
            EXPECT_NEAR(first, c.drop * 5.0f / 60.0f, 1e-3f);
            for (size_t i = 1; i < 12; ++i)
                EXPECT_NEAR(ys[i - 1] - ys[i], first, 1e-3f) << "step " << i;
        }
        engine::Destroy(cup->gameObject());
        Step();
    }
}

TEST_F(ObjectMoveTest, TheGroundHitMovePlaysItsSoundOnceWhenProgressPassesFourElevenths) {
    Faller* cup = MakeFaller({0, 0, 0});
    int finished = 0;
    LerpFunction drop = LerpFunction::GetGroundHitFunction();
    drop.OnFinish = [&finished, cup](IObject* moved) {
        EXPECT_EQ(moved, cup);
        ++finished;
    };
    cup->MoveTo({0, -4, 2}, drop, false);
    // Progress grows by 0.03 a frame: after 33 frames it is 0.99, and the 34th takes it to 1.02
    // and ends the move on the exact target.
    std::vector<float> ys = RunMove(cup);
    ASSERT_EQ(cup->soundsAt.size(), 1u);
    // 4/11 is 1 / 2.75, about 0.364, where the bounce ease first reaches its end. Twelve steps
    // give 0.36 and thirteen 0.39, so the sound comes at the thirteenth.
    EXPECT_NEAR(cup->soundsAt[0].y, -4.0f, 0.3f) << "the bounce ease has just touched the end";
    // 0.03 a step: 34 steps to the end.
    EXPECT_EQ(ys.size(), 34u);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(cup->Position(), (engine::Vector3{0, -4, 2}));
}

TEST_F(ObjectMoveTest, AMoveThatCannotRunNowLandsAtOnceStopsTheRunningOneAndStillFinishes) {
    Faller* cup = MakeFaller({0, -3, 0});
    cup->MoveTo({4, -3, 0}, std::nullopt, false);
    Step(2);
    ASSERT_TRUE(cup->IsMoving());

    engine::GameObject* loaderObject = engine::GameObject::Create("SceneBuilder");
    SceneBuilder* loader = loaderObject->AddComponent<SceneBuilder>();
    // A scene builder that reports loading is what keeps the next move from running.
    loader->isLoading = true;
    int finished = 0;
    LerpFunction f = LerpFunction::GetDefaultLerpFunction();
    f.OnFinish = [&finished](IObject*) { ++finished; };
    // Position and callback must both be settled before MoveTo returns, as no Step stands between
    // this call and the checks.
    cup->MoveTo({-2, -1, 5}, f, false);
    EXPECT_EQ(cup->Position(), (engine::Vector3{-2, -1, 5}));
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(cup->IsMoving());
    Step(30);
    EXPECT_EQ(cup->Position(), (engine::Vector3{-2, -1, 5})) << "the earlier move must not pull it away again";
}

TEST_F(ObjectMoveTest, AMoveWithoutAForwardStepStillEnds) {
    // None of these steps carries progress from 0 up to 1. NaN needs its own round because ordered
    // comparisons with it are false, so a check for step <= 0 alone would let it through.
    for (float step : {0.0f, -0.5f, std::nanf("")}) {
        SCOPED_TRACE(step);
        Faller* cup = MakeFaller({0, 0, 0});
        cup->MoveTo({1, -1, 1}, LerpFunction::GetLerpFunction(engine::EasingFunction::linear, step), false);
        Step(5);
        EXPECT_FALSE(cup->IsMoving());
        EXPECT_EQ(cup->Position(), (engine::Vector3{1, -1, 1}));
        engine::Destroy(cup->gameObject());
    }
}

TEST_F(ObjectMoveTest, ANewDropReplacesARunningFall) {
    Faller* cup = MakeFaller({0, 0, 0});
    cup->DropTo(cup->Bottom() - 4.0f, 1.0f);
    Step(10);
    cup->DropTo(cup->Bottom() - 0.5f, 2.0f);
    // This can be read after DropTo because that call sets the depth at once but leaves the height
    // to the coming frames.
    const float target = cup->Position().y - 0.5f;
    RunMove(cup);
    // Gives a first fall that was still running the time to show itself.
    Step(60);
    EXPECT_NEAR(cup->Position().y, target, 1e-4f) << "the first fall no longer writes";
    EXPECT_FLOAT_EQ(cup->Position().z, 2.0f);
}

TEST_F(ObjectMoveTest, ScaleAnimatesOverAFifthOfASecondExceptOnMirroredObjects) {
    Faller* cup = MakeFaller({0, 0, 0});
    cup->SetLocalScaleLerped({2, 2, 1});
    // Six frames are half of the 12 that a fifth of a second takes, and the ten further down go
    // past the end.
    Step(6);
    EXPECT_GT(cup->LocalScale().x, 1.0f);
    EXPECT_LT(cup->LocalScale().x, 2.0f);
    Step(10);
    EXPECT_EQ(cup->LocalScale(), (engine::Vector3{2, 2, 1}));

    Faller* mirrored = MakeFaller({3, 0, 0});
    mirrored->SetLocalScale({-1, 1, 1});
    mirrored->SetLocalScaleLerped({-0.5f, 0.5f, 1});
    // No frame has run: a mirrored object, with its negative x scale, takes the new scale at once.
    EXPECT_EQ(mirrored->LocalScale(), (engine::Vector3{-0.5f, 0.5f, 1}));
}

TEST_F(ObjectMoveTest, WritingTheScaleStopsARunningScaleAnimation) {
    // Each case starts an animation back to 1 and then writes the scale while it runs.
    struct Case {
        const char* what;
        std::function<void(Faller*)> write;
        engine::Vector3 expected;
    };
    // Declared ahead of the cases because the second one captures right by reference. It is still
    // null at that point and gets its value in each round before write runs.
    IECounterStandingSurface* left = nullptr;
    IECounterStandingSurface* right = nullptr;
    const Case cases[] = {
        {"a direct write",
         [](Faller* cup) {
             cup->SetLocalScale({0.5f, 0.5f, 1});
         },
         {0.5f, 0.5f, 1}},
        // Leaving one place eases the scale back to 1; the next place sets its own at once.
        {"from one counter place to the next",
         [&right](Faller* cup) { right->OnHandleInteractee(cup); },
         {0.6f, 0.6f, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        left = MakePlace("Left", {-3, -3, 2}, 0.8f);
        right = MakePlace("Right", {3, -3, 2}, 0.6f);
        Faller* cup = MakeFaller({-3, -1, 0});
        ASSERT_TRUE(left->OnHandleInteractee(cup));
        Step(30);
        cup->SetLocalScaleLerped({1, 1, 1});
        Step(2);
        // If the animation had not begun, the write would have nothing to stop and the case would
        // prove nothing.
        ASSERT_GT(cup->LocalScale().x, 0.8f) << "the animation runs";
        c.write(cup);
        // Thirty frames outlast the 12-frame animation, so one still running would have brought
        // the scale back to 1.
        Step(30);
        EXPECT_EQ(cup->LocalScale(), c.expected);
        // The three pointer types differ, so the list type is spelled out to convert them to
        // Component pointers.
        for (engine::Component* gone : std::initializer_list<engine::Component*>{cup, left, right})
            engine::Destroy(gone->gameObject());
        Step();
    }
}

TEST_F(ObjectMoveTest, AResetCutShortByDeactivationLeavesTheObjectTouchable) {
    Faller* cup = MakeFaller({2, 0, 0});
    cup->StartPosition = {-1, 0, 0};
    engine::GameObject* art = engine::GameObject::CreateChild("Art", cup->transform());
    engine::SpriteRenderer* sprite = art->AddComponent<engine::SpriteRenderer>();
    cup->StartRoutine(cup->ResetPosition(1.0f));
    // StartRoutine runs the reset up to its first wait, so colliders and sprite are already off
    // with no frame stepped.
    EXPECT_FALSE(cup->MainCollider()->enabled());
    EXPECT_FALSE(cup->TouchCollider()->enabled());
    EXPECT_FALSE(sprite->enabled());
    EXPECT_EQ(cup->Position().x, -1.0f);

    // Switching the object off ends the routine before it can turn things back on itself. They
    // have to be restored by another path, or the object would stay untouchable and unseen.
    cup->gameObject()->SetActive(false);
    cup->gameObject()->SetActive(true);
    EXPECT_TRUE(cup->MainCollider()->enabled());
    EXPECT_TRUE(cup->TouchCollider()->enabled());
    EXPECT_TRUE(sprite->enabled());

    // Run to its end, the reset releases the object again.
    const int releases = cup->releases;
    // 0.1 s is 6 frames, so the 10 below run the reset to its end.
    cup->StartRoutine(cup->ResetPosition(0.1f));
    Step(10);
    EXPECT_TRUE(cup->MainCollider()->enabled());
    EXPECT_EQ(cup->releases, releases + 1);
}

TEST_F(ObjectMoveTest, AnObjectPulledFromThePaletteEndsOnTheLightingLayerWhereverItIsReleased) {
    Faller* cup = MakeFaller({5, 0, 0});
    engine::SpriteRenderer* sprite = cup->gameObject()->AddComponent<engine::SpriteRenderer>();
    sprite->sortingLayerName = "Layer_NoLighting";
    // The cup at x 5 is to the right of this edge at 3, which counts as over the palette.
    cup->CreatorPaletteLeft = 3.0f;
    cup->IObjectGeneratedFromPalette();
    EXPECT_FALSE(cup->IsRemovedFromPalette);
    Step(3);
    EXPECT_FALSE(cup->IsRemovedFromPalette) << "still over the palette and held";
    // The cup has not left the palette's area, so the release alone has to end the wait.
    cup->OnReleased();
    Step(2);
    EXPECT_TRUE(cup->IsRemovedFromPalette);
    EXPECT_EQ(sprite->sortingLayerName, "Default");
}

// A room with a sound manager whose table knows the drop sound, on the null audio backend.
class GroundHitSoundTest : public WorldTest {
protected:
    // The bundle is written before the engine restarts, and the types are registered again after
    // it, before the scene loads. The room gets its sound manager last, once it has loaded and
    // stepped a frame.
    void SetUp() override {
        WorldTest::SetUp();
        engine::test::WavFormat format;
        std::vector<uint8_t> bytes = engine::test::MakeWav(format, 4410);
        engine::Json rows = engine::Json::array({{{"clipName", "object spawn"}, {"clipPath", "Sfx/spawn.wav"}}});
        engine::Json table = {{"type", "SoundDataScriptable"}, {"fields", {{"soundData", rows}}}};
        std::vector<std::string> guids = WriteBundle("sounds",
                                                     {{"SoundTable.asset.json", engine::DumpJson(table)},
                                                      {"Sfx/spawn.wav", std::string(bytes.begin(), bytes.end())}},
                                                     false);
        RestartEngine();
        engine::RegisterAllEngineTypes();
        RegisterGameTypes();
        ASSERT_NE(engine().scenes().LoadScene("World"), nullptr);
        backend = &engine::Audio::UseNullBackend();
        engine::AudioListener::SetVolume(1.0f);
        engine::GameObject* go = engine::GameObject::Create("SoundManager");
        go->AddComponent<engine::AudioSource>()->playOnAwake = false;
        sound = go->AddComponent<SoundManager>();
        // WriteBundle's guids follow the order of the files given, so the first one is the table.
        sound->soundDataScriptable = DataAssetRef<SoundDataScriptable>(guids[0]);
        MakeRoom();
        LoadRoom();
        Step();
        room->SetAudio(sound);
    }

    engine::NullAudioBackend* backend = nullptr;
    SoundManager* sound = nullptr;
};

TEST_F(GroundHitSoundTest, TheGroundHitMovePlaysTheDropSoundOnceAndATapObjectsEmptySoundNothing) {
    CountingObject* cup = MakeObject("Cup", {0, 0, 0});
    cup->MoveTo({0, -4, 0}, LerpFunction::GetGroundHitFunction(), false);
    // Twelve steps of 0.03 give 0.36, just short of the mark.
    Step(12);
    EXPECT_TRUE(backend->Plays().empty()) << "not before progress passes 4/11";
    Step(30);
    ASSERT_EQ(backend->Plays().size(), 1u);
    EXPECT_NE(backend->Plays()[0].clip.find("spawn"), std::string::npos);

    // With an empty dropSound the second move runs to its end without adding to the one play
    // counted so far.
    cup->dropSound.clear();
    cup->MoveTo({0, -2, 0}, LerpFunction::GetGroundHitFunction(), false);
    Step(40);
    EXPECT_EQ(backend->Plays().size(), 1u);
}

TEST(EaseOutSingleBounceTest, FallsThenBouncesOneUnitTowardTheStart) {
    struct Case {
        float start, end, value, expected;
    };
    // The first half falls with the square of progress: at 0.25 the value is 10 - 10 * (2 * 0.25)
    // * (2 * 0.25) = 7.5, and at 0.5 it is the end. At 0.75 the bounce stands one unit back toward
    // the start, which is 1 on the way from 10 to 0 and 9 on the way from 0 to 10.
    for (Case c : {Case{10, 0, 0.0f, 10}, Case{10, 0, 0.25f, 7.5f}, Case{10, 0, 0.5f, 0}, Case{10, 0, 0.75f, 1},
                   Case{10, 0, 1.0f, 0}, Case{0, 10, 0.75f, 9}, Case{0, 10, 0.5f, 10}}) {
        SCOPED_TRACE(testing::Message() << c.start << "->" << c.end << " at " << c.value);
        EXPECT_NEAR(IObject::EaseOutSingleBounce(c.start, c.end, c.value), c.expected, 1e-4f);
    }
}

} // namespace
} // namespace wobo::test
