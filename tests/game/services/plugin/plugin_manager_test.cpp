/*
 * Starts the game's service registry in several settings and checks what is ready, and when. Each
 * test makes a registry or loads one from an asset, runs Init and then steps frames. Init makes
 * the registry itself ready at once, while the analytics module becomes ready in later frames and
 * remote configuration may not come at all. The captured log and the hit count back up what the
 * flags say.
 */
#include "game/services/plugin/PluginManager.h"

#include "tests/game/services/ServicesTest.h"

#include <gtest/gtest.h>

namespace wobo {
namespace {

using engine::LogLevel;

class PluginManagerTest : public test::ServicesTest {};

TEST_F(PluginManagerTest, WithoutAnAnalyticsModuleEveryOtherServiceStartsAndTheRegistryEndsReady) {
    auto registry = PluginManager::CreateDefault();
    EXPECT_FALSE(registry->IsReady);
    int raised = 0;
    bool sawServices = false;
    // Subscribed before Init, which raises the event before it returns: the count is checked below
    // with no step in between. The flags are read inside the handler, so they show the state at
    // that very moment.
    PluginManager::OnInitialize().Add([&] {
        ++raised;
        sawServices =
            PluginManager::Instance() == registry.get() && registry->IsReady && registry->Localization && registry->UI;
    });
    registry->Init(manager, nullptr);

    EXPECT_EQ(PluginManager::Instance(), registry.get());
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(sawServices) << "the ready event comes after every service exists";
    EXPECT_EQ(registry->GetAnalyticsManager(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "*******************"));
    // These frames give a late answer time to arrive; the flags below must still be false after
    // them.
    Step(120);
    EXPECT_FALSE(registry->IsRemoteConfigInitialised);
    EXPECT_FALSE(registry->IsCountryRussia);
    EXPECT_EQ(hits, 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(PluginManagerTest, TheReadyEventWithoutSubscribersIsNoError) {
    auto registry = StartRegistry(false);
    EXPECT_TRUE(registry->IsReady);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(PluginManagerTest, OfflineTheAnalyticsModuleIsReadyButRemoteConfigurationNeverInitialises) {
    // Set before the registry starts, so that its first fetch already finds no network.
    engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
    auto registry = StartRegistry(true);
    EXPECT_TRUE(registry->IsReady) << "the registry does not wait for its modules";
    Step(120);
    EXPECT_TRUE(registry->GetAnalyticsManager()->IsReady);
    EXPECT_FALSE(registry->IsRemoteConfigInitialised);
    EXPECT_FALSE(registry->IsCountryRussia);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Fetch encountered an error."));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Fetch failed for unknown reason"));
    EXPECT_EQ(hits, 0);
}

TEST_F(PluginManagerTest, TheRegistryAssetNamesItsModuleAndEveryRunLoadsBothNotReady) {
    // The bundle names its files 000...01 and 000...02, in order.
    const auto guids = WriteBundle(
        "services",
        {{"PluginManager.asset.json",
          R"({"type": "PluginManager", "fields": {"analyticsManager": "00000000000000000000000000000002"}})"},
         {"AnalyticsManager.asset.json", R"({"type": "AnalyticsManager"})"}},
        false);
    // Two runs over the same files: readiness reached in the first must not come back with the
    // asset loaded in the second.
    for (int run = 0; run < 2; ++run) {
        Restart();
        auto registry = DataAsset::Load<PluginManager>(guids[0]);
        ASSERT_NE(registry, nullptr);
        EXPECT_FALSE(registry->IsReady) << "run " << run;
        registry->Init(manager, nullptr);
        ASSERT_NE(registry->GetAnalyticsManager(), nullptr);
        EXPECT_FALSE(registry->GetAnalyticsManager()->IsReady) << "run " << run;
        Step(5);
        EXPECT_TRUE(registry->IsReady);
        EXPECT_TRUE(registry->GetAnalyticsManager()->IsReady);
    }
}

} // namespace
} // namespace wobo
