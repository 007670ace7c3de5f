#pragma once

#include "engine/routine/Routine.h"
#include "game/services/plugin/Module.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace sdk {
struct AnalyticsApp;
enum class DependencyStatus;
enum class TaskStatus;
} // namespace sdk

namespace wobo {

// The analytics module: builds events for the analytics client, checks the client is usable at
// start and, once it is, runs the remote-configuration chain (defaults, fetch, activate, copy).
class AnalyticsManager : public Module {
public:
    static constexpr const char* kTypeName = "AnalyticsManager";
    const char* TypeName() const override { return kTypeName; }

    AnalyticsManager();
    ~AnalyticsManager() override;

    using Value = std::variant<std::string, std::int64_t, double>;
    struct Parameter {
        std::string name;
        Value value;
    };

    // One builder per event: names are cleaned, values are not.
    class Builder {
    public:
        explicit Builder(const std::string& eventName);
        Builder& Add(const std::string& paramName, const std::string& value);
        Builder& Add(const std::string& paramName, const char* value) { return Add(paramName, std::string(value)); }
        Builder& Add(const std::string& paramName, std::int64_t value);
        Builder& Add(const std::string& paramName, int value) { return Add(paramName, std::int64_t{value}); }
        Builder& Add(const std::string& paramName, double value);
        // Hands the event to the client once; a builder that was sent holds no list any more.
        void Send();

        const std::string& name() const { return name_; }
        const std::vector<Parameter>* parameters() const { return parameters_ ? &*parameters_ : nullptr; }

    private:
        Builder& Append(const std::string& paramName, Value value, const std::string& text);
        std::string name_;
        std::optional<std::vector<Parameter>> parameters_;
    };

    // Trims white space from both ends, then turns every space into "_".
    static std::string RemoveSpaces(const std::string& name);
    // The line an event is logged as: "Analytics event: NAME (param=value, ...)".
    static std::string DescribeEvent(const std::string& name, const std::vector<Parameter>& parameters);

    // Checks the client unless the module is ready already.
    engine::Routine Init() override;
    // Checks again; a good answer runs remote configuration again too.
    engine::Routine ReInit();

    // The client's application instance, kept once a check succeeded.
    static sdk::AnalyticsApp* App() { return app_; }

    static void SetUserProperty(const std::string& propertyName, const std::string& property);
    // "{0}", "{1}", ... in text are replaced by the arguments.
    static std::string Format(const std::string& text, std::initializer_list<std::string> arguments);
    static void Log(const std::string& text, std::initializer_list<std::string> arguments = {});
    static void LogError(const std::string& text, std::initializer_list<std::string> arguments = {});

    // Remote configuration, run after each successful check.
    void InitRemoteConfig();
    void FetchRemoteDataAsync();
    void FetchComplete(sdk::TaskStatus fetchTask);
    bool GetBoolValue(const std::string& key);
    // Copies the activated values where the game reads them; false (logged) when it could not.
    bool SetRemoteConfigData();

protected:
    void DescribeFields(DataAssetFields& fields) override;

private:
    void CheckReadiness();
    void OnDependencies(sdk::DependencyStatus status);
    void OnDefaultsSet(sdk::TaskStatus status);
    void OnActivated(sdk::TaskStatus status, bool changed);
    // Posts call to run later only while this module still exists.
    template <typename F> auto Guarded(F call);

    inline static sdk::AnalyticsApp* app_ = nullptr;
    // Answers of the clients come in later frames; they check this before touching the module.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace wobo
