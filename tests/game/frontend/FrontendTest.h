/*
 * Boots the game without a window and gives a test the running GameManager plus helpers to move on
 * from there. SetUp loads the scene "First" and picks up the manager; OpenHome then sets the
 * history, loads the home screen and lets a second of frames pass. The waiting helpers do their
 * work by calling Step, so a test has to ask for the frames a change needs before checking it.
 * History and OpenHome use the manager pointer and need a SetUp that succeeded.
 */
#pragma once

#include "engine/base/Clock.h"
#include "engine/platform/EngineTypes.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/EventSystem.h"
#include "game/GameTypes.h"
#include "game/core/game/GameManager.h"
#include "game/world/room/InteractiveSystem.h"
#include "game/core/scenes/SceneBuilder.h"
#include "game/core/screens/ScreenManager.h"
#include "game/frontend/home/HomeScreenPlayBtn.h"
#include "game/services/plugin/PluginManager.h"
#include "sdk/dialogs/NativeDialogs.h"
#include "tests/engine/platform/HeadlessEngine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace wobo::test {

// The scene names of a history, bottom first.
inline std::vector<std::string> HistoryNames(SceneStack stack) {
    std::vector<std::string> names;
    // Pop hands out the top first, so putting the popped names in front restores the order:
    // "Kitchen", then "HomeScreen" becomes {"HomeScreen", "Kitchen"}.
    while (stack.Count() > 0)
        names.insert(names.begin(), stack.Pop().sceneName);
    return names;
}

// The packaged game, offline, on 1 June 2026, from its first scene to the home screen.
class FrontendTest : public engine::test::HeadlessEngine {
protected:
    void SetUp() override {
        UseSourceContent();
        HeadlessEngine::SetUp();
        engine::RegisterAllEngineTypes();
        RegisterGameTypes();
        engine::Time::clock().SetNow(engine::DateTime{2026, 6, 1, 10, 0, 0});
        ASSERT_NE(engine().scenes().LoadScene("First"), nullptr);
        Step();
        // Read after one frame of the loaded scene; if it is null, the fatal assertion keeps the
        // test body from running.
        manager = GameManager::instance.Get();
        ASSERT_NE(manager, nullptr);
    }
    void TearDown() override {
        sdk::NativeDialogs::CloseAll();
        HeadlessEngine::TearDown();
    }

    // The home screen as the intro's road leaves it, its start-up sequence run.
    HomeScreenPlayBtn* OpenHome() {
        manager->ChangeStack(std::vector<std::string>{"HomeScreen"});
        if (!engine().scenes().LoadScene("HomeScreen"))
            return nullptr;
        Seconds(1.0);
        engine::GameObject* play = Find("Canvas/PlayButton");
        return play ? play->GetComponent<HomeScreenPlayBtn>() : nullptr;
    }
    void Seconds(double seconds) {
        // Sixty frames make a second. Adding 0.5 rounds to the nearest frame, so a product just
        // under a whole number loses none: 2.5 gives 150.
        for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i)
            Step();
    }
    // Gives true at once when nothing is loading, so a load that starts some frames later needs a
    // Step first. A missing builder, or one still loading after maxFrames, gives false.
    bool WaitIdle(int maxFrames = 600) {
        SceneBuilder* builder = SceneBuilder::Instance();
        for (int i = 0; i < maxFrames && builder && builder->isLoading; ++i)
            Step();
        return builder && !builder->isLoading;
    }
    engine::GameObject* Find(const std::string& path) { return engine::EventSystem::FindActiveByPath(path); }
    std::string ActiveScene() {
        engine::Scene* scene = engine().scenes().GetActiveScene();
        return scene ? scene->name() : "";
    }
    std::vector<std::string> History() const { return HistoryNames(manager->historyS); }
    engine::SettingsStore& Settings() { return engine().settings(); }
    // Counts the entries that hold the text, not how often it occurs within one.
    int LinesContaining(const std::string& fragment) const {
        int n = 0;
        for (const auto& e : log.entries())
            n += e.message.find(fragment) != std::string::npos ? 1 : 0;
        return n;
    }

    GameManager* manager = nullptr;
};

} // namespace wobo::test
