#include "game/services/analytics/AnalyticsManager.h"

#include "engine/base/Log.h"

#include <sstream>

namespace wobo {

namespace {
std::string TextOf(const AnalyticsManager::Value& value) {
    if (const auto* s = std::get_if<std::string>(&value))
        return *s;
    if (const auto* i = std::get_if<std::int64_t>(&value))
        return std::to_string(*i);
    std::ostringstream out;
    out << std::get<double>(value);
    return out.str();
}
} // namespace

std::string AnalyticsManager::RemoveSpaces(const std::string& name) {
    const char* blanks = " \t\n\r\f\v";
    const size_t first = name.find_first_not_of(blanks);
    if (first == std::string::npos)
        return "";
    std::string trimmed = name.substr(first, name.find_last_not_of(blanks) - first + 1);
    for (char& c : trimmed)
        if (c == ' ')
            c = '_';
    return trimmed;
}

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

AnalyticsManager::Builder::Builder(const std::string& eventName)
    : name_(RemoveSpaces(eventName)), parameters_(std::vector<Parameter>{}) {}

AnalyticsManager::Builder& AnalyticsManager::Builder::Append(const std::string& paramName, Value value,
                                                             const std::string& text) {
    const std::string cleaned = RemoveSpaces(paramName);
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
    // No analytics client on this platform: the log is where events go.
    engine::Log::Info(DescribeEvent(name_, *parameters_));
    parameters_.reset();
}

void AnalyticsManager::DescribeFields(DataAssetFields&) {}

void AnalyticsManager::CheckReadiness() {
    engine::Log::Error("Analytics client dependencies unresolved: Unavailable");
}

engine::Routine AnalyticsManager::Init() {
    if (IsReady)
        co_return;
    CheckReadiness();
    co_await engine::NextFrame{};
}

engine::Routine AnalyticsManager::ReInit() {
    CheckReadiness();
    co_await engine::NextFrame{};
}

} // namespace wobo
