#pragma once

#include "engine/object/Event.h"
#include "engine/object/Ref.h"
#include "game/core/util/DataAsset.h"
#include "game/services/analytics/AnalyticsManager.h"
#include "game/services/localization/LocalizationManager.h"
#include "game/services/plugin/PluginResources.h"
#include "game/services/plugin/UIManager.h"
#include "game/services/promotion/MoreAppsThumb.h"
#include "game/services/rating/LovingTheGame.h"

#include <memory>

namespace engine {
class Component;
class Canvas;
} // namespace engine

namespace wobo {

class PlayerInfo;

// The service registry: made ready once per run by the game manager, then reached through
// Instance. The analytics module is optional: without one, every other service still starts and
// the remote-configuration flags stay false.
class PluginManager : public DataAsset, public std::enable_shared_from_this<PluginManager> {
public:
    static constexpr const char* kTypeName = "PluginManager";
    const char* TypeName() const override { return kTypeName; }

    static PluginManager* Instance() { return instance_.get(); }
    // The translation of key, or fallback while there is no registry or no translation table.
    static std::string Text(const char* key, const char* fallback);
    static engine::Event<>& OnInitialize();

    engine::Ref<PluginResources> Resources;
    bool IsReady = false;
    DataAssetRef<AnalyticsManager> analyticsManager;
    std::unique_ptr<LocalizationManager> Localization;
    std::unique_ptr<wobo::UIManager> UI;
    std::unique_ptr<wobo::MoreAppsThumb> MoreAppsThumb;
    // The player record; it lives with the engine.
    wobo::PlayerInfo* PlayerInfo = nullptr;
    // The rate-us timer on its own persistent object; empty once it has gone.
    engine::Ref<wobo::LovingTheGame> LovingTheGame;
    bool IsCountryRussia = false;
    bool IsRemoteConfigInitialised = false;

    AnalyticsManager* GetAnalyticsManager() const { return analytics_.get(); }

    // host runs the modules' routines; resources may be null.
    void Init(engine::Component* host, PluginResources* resources);
    static engine::Canvas* FetchCanvas();

    // The registry a game manager uses when its scene names none.
    static std::shared_ptr<PluginManager> CreateDefault();

protected:
    void DescribeFields(DataAssetFields& fields) override;

private:
    static void SetInstance(std::shared_ptr<PluginManager> registry);
    inline static std::shared_ptr<PluginManager> instance_;
    std::shared_ptr<AnalyticsManager> analytics_;
};

} // namespace wobo
