#include "game/catalogue/daynight/IODayNight.h"

#include "game/world/room/InteractiveSystem.h"
#include "game/world/room/RoomFile.h"

#include "engine/base/Log.h"
#include "engine/data/JsonHelpers.h"

namespace wobo {

void IODayNight::AddRoomFileSection() {
    RoomFile::AddSection({
        "DayNightData",
        [](InteractiveSystem& room) -> std::optional<engine::Json> {
            IODayNight* dayNight = room.Part<IODayNight>();
            return dayNight ? std::optional<engine::Json>(dayNight->ToJSON(nullptr)) : std::nullopt;
        },
        [](InteractiveSystem& room, const engine::Json* value) {
            if (IODayNight* dayNight = room.Part<IODayNight>())
                dayNight->FromJSON(value);
        },
    });
}

void IODayNight::Awake() {
    IObject::Awake();
    InteractiveSystem::JoinRoom(*this);
}

engine::Json IODayNight::ToJSON(engine::Json node) {
    if (!node.is_object())
        node = engine::Json::object();
    node["illumination"] = illumination;
    const engine::Json colour = {
        {"r", globalLightColor.r}, {"g", globalLightColor.g}, {"b", globalLightColor.b}, {"a", globalLightColor.a}};
    node["GlobalLightColor"] = colour.dump();
    node["state"] = state;
    return node;
}

void IODayNight::FromJSON(const engine::Json* node) {
    if (!node || !node->is_object())
        return;
    if (auto it = node->find("state"); it != node->end() && it->is_number_integer())
        state = it->get<int>();
    if (auto it = node->find("GlobalLightColor");
        it != node->end() && it->is_string() && !it->get<std::string>().empty()) {
        const engine::Json colour = engine::ParseJson(it->get<std::string>()).value_or(engine::Json());
        auto channel = [&colour](const char* key, float fallback) {
            const auto c = colour.is_object() ? colour.find(key) : colour.end();
            return colour.is_object() && c != colour.end() && c->is_number() ? c->get<float>() : fallback;
        };
        if (colour.is_object())
            globalLightColor = {channel("r", globalLightColor.r), channel("g", globalLightColor.g),
                                channel("b", globalLightColor.b), channel("a", globalLightColor.a)};
        else
            engine::Log::Warning("IODayNight: \"GlobalLightColor\" is not a colour; the light keeps its colour");
    }
    if (auto it = node->find("illumination"); it != node->end() && it->is_number())
        illumination = it->get<float>();
}

} // namespace wobo
