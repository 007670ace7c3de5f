// Every character's record ("CharacterPalette.json"): the test room visited over the input, with a
// person, a mum-to-be, a baby and a pet standing in it (their records are the input's), the character
// palette's first page brought out, and the room left, which writes the records back.

#include "fuzz/Characters.h"
#include "fuzz/GameSession.h"
#include "game/characters/palette/CharacterDatabase.h"
#include "game/characters/palette/ISystemTab.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static wobo::fuzz::GameSession game;
    static const std::string tabs = wobo::fuzz::TestRoomTabs(wobo::fuzz::kPackagedCharacters);
    game.Store({{wobo::CharacterDatabase::CHARACTER_DATA_FILE, wobo::fuzz::AsText(data, size)},
                {wobo::ISystemTab::SYSTEM_TABS_FILE, tabs}});
    game.Leave(game.Visit(wobo::fuzz::GameSession::kTestRoom));
    return 0;
}
