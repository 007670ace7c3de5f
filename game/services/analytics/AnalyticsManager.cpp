/*
 * Sends analytics events and user properties and, once the analytics client is available, fetches
 * remote settings and copies them into the game. Start-up is a chain of callbacks: dependencies,
 * defaults, fetch, activation, copy. Each step starts the next, and missing dependencies or a
 * failed fetch end it early. The values go to PluginManager, GameManager and the settings store,
 * and IsRemoteConfigInitialised is set after the copy has succeeded. Builder stands apart from the
 * chain: it collects parameters for one event and sends it once.
 */
#include "game/services/analytics/AnalyticsManager.h"

#include "engine/base/Log.h"
#include "engine/base/Statics.h"
#include "engine/platform/Engine.h"
#include "game/core/game/GameManager.h"
#include "game/services/analytics/EventName.h"
#include "game/services/analytics/ParameterName.h"
#include "game/services/plugin/PluginManager.h"
#include "game/services/remoteconfig/RemoteConfigKeys.h"
#include "sdk/analytics/AnalyticsClient.h"
#include "sdk/remoteconfig/RemoteConfig.h"

#include <exception>
#include <sstream>

namespace wobo {

namespace {
std::string TextOf(const AnalyticsManager::Value& value) {
    if (const auto* s = std::get_if<std::string>(&value))
        return *s;
    if (const auto* i = std::get_if<std::int64_t>(&value))
        return std::to_string(*i);
    // A stream writes six significant digits by default, so 1234567.0 becomes "1.23457e+06". This
    // text is for the log; the event is sent with the full double.
    std::ostringstream out;
    out << std::get<double>(value);
    return out.str();
}

// Gives null when no engine is running, so callers have to check.
engine::SettingsStore* Settings() {
    engine::Engine* running = engine::Engine::Current();
    return running ? &running->settings() : nullptr;
}
} // namespace

AnalyticsManager::AnalyticsManager() = default;

AnalyticsManager::~AnalyticsManager() {
    *alive_ = false;
}

// Wraps a member function as an SDK callback that does nothing once the manager is gone. The weak
// pointer does not keep alive_ in existence, and this is used only after the check.
template <typename F> auto AnalyticsManager::Guarded(F call) {
    return [alive = std::weak_ptr<bool>(alive_), this, call = std::move(call)](auto&&... args) {
        auto token = alive.lock();
        // The flag is tested as well as the pointer, because another holder of the token could
        // keep it alive past the destructor, which sets it to false.
        if (!token || !*token)
            return;
        (this->*call)(std::forward<decltype(args)>(args)...);
    };
}

// Trims blanks at both ends and turns inner spaces into underscores: " Level Start " becomes
// "Level_Start". A name of blanks alone becomes empty.
std::string AnalyticsManager::RemoveSpaces(const std::string& name) {
    const char* blanks = " \t\n\r\f\v";
    const size_t first = name.find_first_not_of(blanks);
    if (first == std::string::npos)
        return "";
    // For " Level Start " the first character kept is at 1 and the last at 11, so the length is 11
    // - 1 + 1 = 11.
    std::string trimmed = name.substr(first, name.find_last_not_of(blanks) - first + 1);
    for (char& c : trimmed)
        if (c == ' ')
            c = '_';
    return trimmed;
}

// An event Level with id 3 and mode Tiles reads "Analytics event: Level (id=3, mode=Tiles)";
// without parameters the brackets are left out.
std::string AnalyticsManager::DescribeEvent(const std::string& name, const std::vector<Parameter>& parameters) {
    std::string line = "Analytics event: " + name;
    if (parameters.empty())
        return line;
    line += " (";
    for (size_t i = 0; i < parameters.size(); ++i) {
        if (i > 0)
            line += ", ";
        line += parameters[i].name + "=" + TextOf(parameters[i].value);
    }
    return line + ")";
}

// An empty list means the event is still open. Send removes the list itself, and that is how
// Append and a second Send see that the event is gone.
AnalyticsManager::Builder::Builder(const std::string& eventName)
    : name_(RemoveSpaces(eventName)), parameters_(std::vector<Parameter>{}) {}

AnalyticsManager::Builder& AnalyticsManager::Builder::Append(const std::string& paramName, Value value,
                                                             const std::string& text) {
    const std::string cleaned = RemoveSpaces(paramName);
    // Logged before the check, so a parameter that is dropped shows up in the log too.
    engine::Log::Info(cleaned + "," + text);
    if (!parameters_) {
        engine::Log::Warning("Analytics: parameter " + cleaned + " added to event " + name_ +
                             " after it was sent; dropped");
        return *this;
    }
    parameters_->push_back({cleaned, std::move(value)});
    return *this;
}

AnalyticsManager::Builder& AnalyticsManager::Builder::Add(const std::string& paramName, const std::string& value) {
    return Append(paramName, value, value);
}

AnalyticsManager::Builder& AnalyticsManager::Builder::Add(const std::string& paramName, std::int64_t value) {
    return Append(paramName, value, std::to_string(value));
}

AnalyticsManager::Builder& AnalyticsManager::Builder::Add(const std::string& paramName, double value) {
    return Append(paramName, value, TextOf(Value{value}));
}

void AnalyticsManager::Builder::Send() {
    if (!parameters_) {
        engine::Log::Warning("Analytics: event " + name_ + " sent twice; the second send is dropped");
        return;
    }
    // The line has to be built before the loop below moves the names and values out.
    engine::Log::Info(DescribeEvent(name_, *parameters_));
    std::vector<sdk::AnalyticsParameter> parameters;
    parameters.reserve(parameters_->size());
    for (Parameter& p : *parameters_)
        parameters.push_back({std::move(p.name), std::move(p.value)});
    parameters_.reset();
    // Not checked against readiness: events from before the client is ready go to it all the same.
    sdk::AnalyticsClient::LogEvent(name_, parameters);
}

void AnalyticsManager::DescribeFields(DataAssetFields&) {}

// Replaces each place where a marker stands: "{0} : {1}" with "a" and "1" gives "a : 1". A marker
// without an argument stays in the text.
std::string AnalyticsManager::Format(const std::string& text, std::initializer_list<std::string> arguments) {
    std::string out = text;
    size_t index = 0;
    for (const std::string& argument : arguments) {
        const std::string marker = "{" + std::to_string(index++) + "}";
        // The search goes on behind the inserted text, so an argument that contains its own marker
        // does not loop forever.
        for (size_t at = out.find(marker); at != std::string::npos; at = out.find(marker, at + argument.size()))
            out.replace(at, marker.size(), argument);
    }
    return out;
}

void AnalyticsManager::Log(const std::string& text, std::initializer_list<std::string> arguments) {
    engine::Log::Info(Format(text, arguments));
}

void AnalyticsManager::LogError(const std::string& text, std::initializer_list<std::string> arguments) {
    engine::Log::Error(Format(text, arguments));
}

void AnalyticsManager::SetUserProperty(const std::string& propertyName, const std::string& property) {
    engine::Log::Info("User Property : " + propertyName + " Property :" + property);
    // A property that cannot be set is logged and does not disturb the caller.
    try {
        sdk::AnalyticsClient::SetUserProperty(propertyName, property);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("User property not set: ") + e.what());
    }
}

// Finishing this routine does not mean the client is ready: it waits a single frame, while IsReady
// is set when OnDependencies is called with an available status.
engine::Routine AnalyticsManager::Init() {
    if (IsReady)
        co_return;
    CheckReadiness();
    co_await engine::NextFrame{};
}

// Unlike Init it does not look at IsReady, so it can run the whole chain again, remote fetch
// included.
engine::Routine AnalyticsManager::ReInit() {
    CheckReadiness();
    co_await engine::NextFrame{};
}

void AnalyticsManager::CheckReadiness() {
    sdk::AnalyticsClient::CheckAndFixDependenciesAsync(Guarded(&AnalyticsManager::OnDependencies));
}

void AnalyticsManager::OnDependencies(sdk::DependencyStatus status) {
    if (status != sdk::DependencyStatus::Available) {
        LogError("Analytics client dependencies unresolved: {0}", {sdk::DependencyStatusName(status)});
        return;
    }
    app_ = sdk::AnalyticsClient::DefaultInstance();
    // app_ is static and outlives any one manager, so the engine is given a function that sets it
    // back to null.
    engine::Statics::Register(&app_, [] { app_ = nullptr; });
    IsReady = true;
    InitRemoteConfig();
}

void AnalyticsManager::InitRemoteConfig() {
    // These keys have to match the ones SetRemoteConfigData reads.
    engine::Json defaults = engine::Json::object();
    defaults[RemoteConfigKeys::tutorialBuilding] = "DefaultBuilding";
    defaults[RemoteConfigKeys::selectionBuildings] = "DefaultBuilding";
    defaults[RemoteConfigKeys::appFlow] = "Tiles";
    defaults[RemoteConfigKeys::CountryRussia] = false;
    defaults[RemoteConfigKeys::TutorialSkipButton] = false;
    defaults[RemoteConfigKeys::ShowChooseNewGameTypeScreen] = false;
    sdk::RemoteConfig::DefaultInstance().SetDefaultsAsync(defaults, Guarded(&AnalyticsManager::OnDefaultsSet));
}

// The status is not looked at: the fetch starts even if setting the defaults failed.
void AnalyticsManager::OnDefaultsSet(sdk::TaskStatus) {
    Log("RemoteConfig configured and ready!");
    FetchRemoteDataAsync();
}

void AnalyticsManager::FetchRemoteDataAsync() {
    Log("Fetching data...");
    // A cache age of zero: every run asks the server.
    sdk::RemoteConfig::DefaultInstance().FetchAsync(0.0, Guarded(&AnalyticsManager::FetchComplete));
}

void AnalyticsManager::FetchComplete(sdk::TaskStatus fetchTask) {
    // The task status is only logged. Whether the chain goes on depends on the client's own
    // lastFetchStatus below.
    if (fetchTask == sdk::TaskStatus::Canceled)
        Log("Fetch canceled.");
    else if (fetchTask == sdk::TaskStatus::Faulted)
        Log("Fetch encountered an error.");
    else
        Log("Fetch completed successfully!");

    sdk::RemoteConfig& client = sdk::RemoteConfig::DefaultInstance();
    const sdk::ConfigInfo info = client.Info();
    switch (info.lastFetchStatus) {
    case sdk::LastFetchStatus::Success:
        // Fetched values take effect only when activated, so the copy waits for this callback.
        client.ActivateAsync(Guarded(&AnalyticsManager::OnActivated));
        return;
    case sdk::LastFetchStatus::Failure:
        if (info.lastFetchFailureReason == sdk::FetchFailureReason::Throttled)
            Log("Fetch throttled until " + info.throttledEndTime.ToIsoString());
        else if (info.lastFetchFailureReason == sdk::FetchFailureReason::Error)
            Log("Fetch failed for unknown reason");
        return;
    case sdk::LastFetchStatus::Pending:
        Log("Latest Fetch call still pending.");
        return;
    }
}

// Neither argument is looked at, so the copy runs whatever the activation reports.
void AnalyticsManager::OnActivated(sdk::TaskStatus, bool) {
    Log("Remote data loaded and ready (last fetch time {0}).",
        {sdk::RemoteConfig::DefaultInstance().Info().fetchTime.ToIsoString()});
    if (!SetRemoteConfigData())
        return;
    // Set last, so code that waits for this flag finds the values already copied.
    if (PluginManager* registry = PluginManager::Instance())
        registry->IsRemoteConfigInitialised = true;
}

bool AnalyticsManager::GetBoolValue(const std::string& key) {
    const sdk::ConfigValue value = sdk::RemoteConfig::DefaultInstance().GetValue(key);
    Log(std::string("The Source of value is ") + sdk::ValueSourceName(value.Source()));
    return value.BooleanValue();
}

// A missing PluginManager or GameManager costs only a warning, but a missing settings store or an
// exception gives false, and the caller then leaves its flag unset. Values handed over before that
// point stay in place.
bool AnalyticsManager::SetRemoteConfigData() {
    try {
        sdk::RemoteConfig& client = sdk::RemoteConfig::DefaultInstance();
        const bool countryRussia = GetBoolValue(RemoteConfigKeys::CountryRussia);
        if (PluginManager* registry = PluginManager::Instance())
            registry->IsCountryRussia = countryRussia;
        else
            engine::Log::Warning("Remote config: no service registry to take the country switch");

        const bool skipButton = GetBoolValue(RemoteConfigKeys::TutorialSkipButton);
        const bool newGameType = GetBoolValue(RemoteConfigKeys::ShowChooseNewGameTypeScreen);
        if (GameManager* manager = GameManager::instance.Get()) {
            manager->ShowTutorialSkipButton = skipButton;
            manager->ShowChooseNewGameTypeScreen = newGameType;
        } else {
            engine::Log::Warning("Remote config: no game manager to take the tutorial and new-game-type flags");
        }

        // Sent before the settings store is checked, so the country is reported even when the rest
        // cannot be stored.
        Builder(EventName::Country).Add(ParameterName::Category_01, countryRussia ? "Russia" : "Other").Send();

        engine::SettingsStore* settings = Settings();
        if (!settings) {
            engine::Log::Warning("Remote config: no settings store; values not copied");
            return false;
        }
        // Switches are kept in the settings store as the integers 1 and 0.
        const int ccButton = GetBoolValue(RemoteConfigKeys::ccBtnInHomeScene) ? 1 : 0;
        settings->SetInt(RemoteConfigKeys::ccBtnInHomeScene, ccButton);
        Log("{0} : {1}", {RemoteConfigKeys::ccBtnInHomeScene, std::to_string(ccButton)});

        for (const char* key : {RemoteConfigKeys::selectionBuildings, RemoteConfigKeys::tutorialBuilding}) {
            const std::string text = client.GetValue(key).StringValue();
            // An empty text leaves the value from an earlier run untouched.
            if (!text.empty())
                settings->SetString(key, text);
        }
        // The first app flow ever fetched stays.
        const std::string appFlow = client.GetValue(RemoteConfigKeys::appFlow).StringValue();
        // An empty flow is not stored, as the key would then exist and block a real one later.
        if (!appFlow.empty() && !settings->HasKey(RemoteConfigKeys::appFlow))
            settings->SetString(RemoteConfigKeys::appFlow, appFlow);

        settings->SetInt(RemoteConfigKeys::themeCategory, GetBoolValue(RemoteConfigKeys::themeCategory) ? 1 : 0);
        return true;
    } catch (const std::exception& e) {
        LogError("Remote config values could not be copied: {0}", {e.what()});
        return false;
    }
}

} // namespace wobo
