// Clothes made in the creator (a body-wear file): the test room visited with a person standing in it
// whose record says it wears them, so they are made again from the template their file names and given
// the file's pictures; then the room is left, which writes the person's record back.

#include "fuzz/Characters.h"
#include "fuzz/GameSession.h"
#include "game/characters/palette/CharacterDatabase.h"
#include "game/characters/palette/ISystemTab.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static wobo::fuzz::GameSession game;
    static const std::string tabs = wobo::fuzz::TestRoomTabs({wobo::fuzz::kPerson});
    static const std::string records =
        engine::DumpJson({{wobo::fuzz::kPerson, {{"wearables", {{"bodyWear", {{"guid", wobo::fuzz::kBodyWear}}}}}}}});
    game.Store({{wobo::fuzz::kBodyWear, wobo::fuzz::AsText(data, size)},
                {wobo::CharacterDatabase::CHARACTER_DATA_FILE, records},
                {wobo::ISystemTab::SYSTEM_TABS_FILE, tabs}});
    game.Leave(game.Visit(wobo::fuzz::GameSession::kTestRoom));
    return 0;
}
