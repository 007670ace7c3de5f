/*
 * Publishes the service registry and starts its services in a fixed order. Init makes the registry
 * reachable through Instance, stores the resources, builds each service, then sets IsReady and
 * raises the initialize event. The instance and the event are static, and each is registered with
 * engine::Statics along with a function that empties it.
 */
#include "game/services/plugin/PluginManager.h"

#include "engine/base/Log.h"
#include "engine/base/Statics.h"
#include "engine/object/Component.h"
#include "engine/object/ObjectWorld.h"
#include "engine/ui/Canvas.h"
#include "game/services/feedback/PlayerInfo.h"

namespace wobo {

std::string PluginManager::Text(const char* key, const char* fallback) {
    PluginManager* registry = Instance();
    // Localization is null until Init has built it, so an instance alone is not enough to ask for
    // a text.
    return registry && registry->Localization ? registry->Localization->GetText(key, fallback) : fallback;
}

namespace {
engine::Event<>& InitializeEvent() {
    // A function-local static is built on first use, so code may subscribe before any registry
    // exists.
    static engine::Event<> event;
    return event;
}
} // namespace

engine::Event<>& PluginManager::OnInitialize() {
    engine::Statics::Register(&InitializeEvent(), [] { InitializeEvent().Clear(); });
    return InitializeEvent();
}

void PluginManager::SetInstance(std::shared_ptr<PluginManager> registry) {
    instance_ = std::move(registry);
    engine::Statics::Register(&instance_, [] { instance_.reset(); });
}

std::shared_ptr<PluginManager> PluginManager::CreateDefault() {
    return std::make_shared<PluginManager>();
}

void PluginManager::DescribeFields(DataAssetFields& fields) {
    fields.Field("analyticsManager", analyticsManager);
    fields.Field("IsCountryRussia", IsCountryRussia);
}

void PluginManager::Init(engine::Component* host, PluginResources* resources) {
    // Held, so the instance outlives whichever holder let it go first.
    std::shared_ptr<PluginManager> self = weak_from_this().lock();
    // If no shared_ptr owns this object, the aliasing constructor makes a pointer without
    // ownership: Instance works, but whoever owns the registry must keep it alive.
    SetInstance(self ? self : std::shared_ptr<PluginManager>(std::shared_ptr<PluginManager>{}, this));
    engine::Log::Info("*******************");
    // Must come before the LocalizationManager is built, because its constructor reads Resources
    // through Instance.
    Resources = resources;
    analytics_ = analyticsManager.Get();
    // Without a host there is nothing to run the routine, so the analytics module is kept but its
    // Init is not started.
    if (analytics_ && host)
        host->StartRoutine(analytics_->Init());
    Localization = std::make_unique<LocalizationManager>();
    UI = std::make_unique<wobo::UIManager>();
    MoreAppsThumb = std::make_unique<wobo::MoreAppsThumb>();
    PlayerInfo = &wobo::PlayerInfo::GetPlayerInfo();
    engine::GameObject* timer = engine::GameObject::Create("LovingTheGame");
    LovingTheGame = timer->AddComponent<wobo::LovingTheGame>();
    engine::DontDestroyOnLoad(timer);
    IsReady = true;
    // Raised last, so handlers find the services built and IsReady set.
    if (InitializeEvent().Count() > 0)
        InitializeEvent().Raise();
}

engine::Canvas* PluginManager::FetchCanvas() {
    engine::ObjectWorld* world = engine::ObjectWorld::Current();
    if (!world)
        return nullptr;
    // The first scene in the world's order that has a matching canvas wins.
    for (engine::Scene* scene : world->scenes())
        if (engine::Canvas* canvas = scene->FindComponent<engine::Canvas>(false))
            return canvas;
    return nullptr;
}

} // namespace wobo
