#pragma once

#include "engine/base/Clock.h"
#include "engine/platform/EngineTypes.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/GameTypes.h"
#include "game/core/game/GameManager.h"
#include "game/world/room/InteractiveSystem.h"
#include "game/core/screens/ScreenManager.h"
#include "game/services/plugin/PluginManager.h"
#include "sdk/analytics/AnalyticsClient.h"
#include "sdk/dialogs/NativeDialogs.h"
#include "tests/engine/platform/HeadlessEngine.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace wobo::test {

// The packaged first scene and home screen, offline, on 1 June 2026: the game manager, the registry
// with its gate template, and the screen table with the rate screen, the feedback form and the
// settings.
class OverlaysTest : public engine::test::HeadlessEngine {
protected:
    void SetUp() override {
        UseSourceContent();
        HeadlessEngine::SetUp();
        engine::RegisterAllEngineTypes();
        RegisterGameTypes();
        engine::Time::clock().SetNow(engine::DateTime{2026, 6, 1, 10, 0, 0});
        ASSERT_NE(engine().scenes().LoadScene("First"), nullptr);
        Step();
        ASSERT_NE(engine().scenes().LoadScene("HomeScreen"), nullptr);
        Step();
        manager = GameManager::instance.Get();
        ASSERT_NE(manager, nullptr);
        registry = PluginManager::Instance();
        ASSERT_NE(registry, nullptr);
    }
    void TearDown() override {
        sdk::NativeDialogs::CloseAll();
        HeadlessEngine::TearDown();
    }

    void Seconds(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i)
            Step();
    }
    void Back() {
        engine().input().QueueBackKey();
        Step();
    }
    // Presses the button at that path as a finger would, then lets a frame pass.
    void Click(const std::string& path) {
        std::string why;
        EXPECT_TRUE(engine().eventSystem().Click(path, &why)) << path << ": " << why;
        Step();
    }
    engine::GameObject* Find(const std::string& path) { return engine::EventSystem::FindActiveByPath(path); }

    // The "Feedback" values of the gate events so far, in order.
    std::vector<std::string> GateEvents() const {
        std::vector<std::string> out;
        std::ifstream in(sdk::AnalyticsClient::EventsFile());
        for (std::string line; std::getline(in, line);) {
            engine::Json e = engine::Json::parse(line, nullptr, false);
            if (e.is_object() && e.value("event", "") == "Parental_Gate")
                out.push_back(e["params"].value("Feedback", ""));
        }
        return out;
    }
    std::vector<engine::Json> EventsNamed(const std::string& name) const {
        std::vector<engine::Json> out;
        std::ifstream in(sdk::AnalyticsClient::EventsFile());
        for (std::string line; std::getline(in, line);) {
            engine::Json e = engine::Json::parse(line, nullptr, false);
            if (e.is_object() && e.value("event", "") == name)
                out.push_back(e);
        }
        return out;
    }

    GameManager* manager = nullptr;
    PluginManager* registry = nullptr;
};

} // namespace wobo::test
