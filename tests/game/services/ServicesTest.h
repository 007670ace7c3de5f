#pragma once

#include "engine/data/JsonHelpers.h"
#include "game/core/game/GameManager.h"
#include "game/services/ServiceHooks.h"
#include "game/services/analytics/AnalyticsManager.h"
#include "game/services/plugin/PluginManager.h"
#include "sdk/ServicesConfig.h"
#include "sdk/analytics/AnalyticsClient.h"
#include "tests/engine/platform/HeadlessEngine.h"
#include "tests/support/TestHttpServer.h"

#include <atomic>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace wobo::test {

// A fresh engine on a network whose only host is a local server answering the remote-configuration
// document the test sets, and a game manager to host the services' routines.
class ServicesTest : public engine::test::HeadlessEngine {
protected:
    void SetUp() override {
        config.network = engine::NetworkReachability::ViaLocalArea;
        HeadlessEngine::SetUp();
        http.server().Get("/remote-config.json", [this](const httplib::Request&, httplib::Response& res) {
            std::lock_guard lock(mutex);
            ++hits;
            res.status = status;
            res.set_content(body, "application/json");
        });
        http.Start();
        Restart();
    }

    // A new run on the same data folder: a new engine, game manager and registry.
    void Restart() {
        RestartEngine();
        sdk::ServicesConfig::Get().Set("host", http.Url());
        // As the game's start-up does: the game manager starts the services through their hooks.
        InstallServiceHooks();
        manager = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    }

    void Answer(int httpStatus, std::string document) {
        std::lock_guard lock(mutex);
        status = httpStatus;
        body = std::move(document);
    }

    // A registry as the game manager starts it, with or without an analytics module.
    std::shared_ptr<PluginManager> StartRegistry(bool withAnalytics) {
        auto registry = PluginManager::CreateDefault();
        if (withAnalytics)
            registry->analyticsManager = DataAssetRef<AnalyticsManager>(std::make_shared<AnalyticsManager>());
        registry->Init(manager, nullptr);
        return registry;
    }

    // Every event line of the analytics file, in order.
    std::vector<engine::Json> Events() const {
        std::vector<engine::Json> events;
        std::ifstream in(sdk::AnalyticsClient::EventsFile());
        for (std::string line; std::getline(in, line);) {
            engine::Json parsed = engine::Json::parse(line, nullptr, false);
            if (parsed.contains("event"))
                events.push_back(parsed);
        }
        return events;
    }
    std::vector<engine::Json> EventsNamed(const std::string& name) const {
        std::vector<engine::Json> named;
        for (const engine::Json& e : Events())
            if (e["event"] == name)
                named.push_back(e);
        return named;
    }

    testing_support::TestHttpServer http;
    std::mutex mutex;
    int hits = 0;
    int status = 200;
    std::string body = "{}";
    GameManager* manager = nullptr;
};

} // namespace wobo::test
