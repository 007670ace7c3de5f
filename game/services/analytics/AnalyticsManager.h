#pragma once

#include "engine/routine/Routine.h"
#include "game/services/plugin/Module.h"

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace wobo {

// The analytics module. There is no analytics client on this platform yet: events are written
// to the log as info lines, and the readiness check never succeeds, so remote configuration
// keeps its defaults.
class AnalyticsManager : public Module {
public:
    static constexpr const char* kTypeName = "AnalyticsManager";
    const char* TypeName() const override { return kTypeName; }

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
        // Hands the event over once; a builder that was sent holds no list any more.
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

    engine::Routine Init() override;
    engine::Routine ReInit();

protected:
    void DescribeFields(DataAssetFields& fields) override;

private:
    void CheckReadiness();
};

} // namespace wobo
