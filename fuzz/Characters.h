#pragma once

// The characters the character targets stand in the test room, and the names of the made files.

#include "engine/data/JsonHelpers.h"

#include <string>
#include <vector>

namespace wobo::fuzz {

// Templates of the packaged characters bundle: Leo, the mum-to-be Eva, the baby Bea and the dog Rex.
inline constexpr const char* kPerson = "4208e7605f4ee2aca173d73795962854";
inline constexpr const char* kMumToBe = "8a4a7b2bc1e700c141da07a681ceb3cd";
inline constexpr const char* kBaby = "35cbc3fa809a3aa5fde7026349574061";
inline constexpr const char* kPet = "0f7714cc69947b75cff04c9cb5f5800d";
inline const std::vector<std::string> kPackagedCharacters = {kPerson, kMumToBe, kBaby, kPet};

// A character made in the creator, and clothes made there.
inline constexpr const char* kSlot = "CustomAdultCharacters/SLOT_0";
inline constexpr const char* kBodyWear = "BodyWear/8ef4e5fb-7d63-4587-9eef-ecb8e6bad5e4";

// "SystemTabs.json" with these characters standing side by side on the test room's floor.
inline std::string TestRoomTabs(const std::vector<std::string>& keys) {
    engine::Json characters = engine::Json::object();
    double x = -4.0;
    for (const std::string& key : keys) {
        characters[key] = {{"pos", {x, -3.0, 5.0}}, {"CharacterState", {{"name", "Stand"}}}};
        x += 2.5;
    }
    return engine::DumpJson({{"premade_rooms/TestRoom", {{"characters", characters}}}});
}

} // namespace wobo::fuzz
