// A character made in the creator (a "SLOT_" file of its folder): the test room visited with that
// character standing in it, so it is made again from the template its file names and given the file's
// looks, and listed among the child's own characters; then the room is left, which writes it back.

#include "fuzz/Characters.h"
#include "fuzz/GameSession.h"
#include "game/characters/palette/ISystemTab.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static wobo::fuzz::GameSession game;
    static const std::string tabs = wobo::fuzz::TestRoomTabs({wobo::fuzz::kSlot});
    game.Store({{wobo::fuzz::kSlot, wobo::fuzz::AsText(data, size)}, {wobo::ISystemTab::SYSTEM_TABS_FILE, tabs}});
    game.Leave(game.Visit(wobo::fuzz::GameSession::kTestRoom));
    return 0;
}
