/*
 * Checks how the sound manager follows two ad events: one silences the listener, the other brings
 * back the volume the player's setting asks for. The fixture hands its own events to the manager,
 * and the tests raise them and read the listener's volume and the number of subscribers.
 */
#include "tests/game/core/audio/SoundTest.h"

#include "engine/platform/Engine.h"

#include <gtest/gtest.h>

#include <optional>

namespace wobo::test {
namespace {

// Stand-ins for the ad handler's static ad-shown and ad-closed events.
class SoundAdsTest : public SoundTest {
protected:
    void SetUp() override {
        SoundTest::SetUp();
        SoundManager::SetAdEvents(&adShow, &adClose);
    }

    engine::Event<> adShow;
    engine::Event<> adClose;
};

TEST_F(SoundAdsTest, AnAdMutesTheGameAndItsCloseRestoresThePlayersVolume) {
    struct Case {
        std::optional<int> globalVolume;
        float afterClose;
    };
    // The unset case must come first, because the later ones store the key and nothing here
    // removes it.
    for (const Case& c : {Case{std::nullopt, 1.0f}, Case{1, 1.0f}, Case{0, 0.0f}}) {
        SCOPED_TRACE(c.globalVolume ? std::to_string(*c.globalVolume) : "unset");
        if (c.globalVolume)
            engine().settings().SetInt(SoundManager::kGlobalVolumeKey, *c.globalVolume);
        engine::AudioListener::SetVolume(c.afterClose);
        adShow.Raise();
        EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.0f);
        EXPECT_FLOAT_EQ(backend->listenerVolume(), 0.0f);
        adClose.Raise();
        EXPECT_FLOAT_EQ(engine::AudioListener::volume(), c.afterClose);
    }
}

TEST_F(SoundAdsTest, OnlyAnEnabledManagerFollowsTheAdEvents) {
    sound->SetEnabled(false);
    EXPECT_EQ(adShow.Count(), 0);
    EXPECT_EQ(adClose.Count(), 0);
    // With no subscriber left, raising the event must leave the volume at the 1 set in the
    // fixture.
    adShow.Raise();
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 1.0f);

    sound->SetEnabled(true);
    EXPECT_EQ(adShow.Count(), 1);
    adShow.Raise();
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.0f);
}

TEST_F(SoundAdsTest, EventsHandedInLaterReachAManagerAlreadyEnabled) {
    engine::Event<> laterShow;
    engine::Event<> laterClose;
    SoundManager::SetAdEvents(&laterShow, &laterClose);
    EXPECT_EQ(adShow.Count(), 0);
    laterShow.Raise();
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.0f);
    laterClose.Raise();
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 1.0f);
    // Handing in null unsubscribes the manager from these local events before they go out of
    // scope.
    SoundManager::SetAdEvents(nullptr, nullptr);
    EXPECT_EQ(laterShow.Count(), 0);
}

} // namespace
} // namespace wobo::test
