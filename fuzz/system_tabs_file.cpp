// Which characters stand in which room ("SystemTabs.json"): the test room visited over the input, its
// characters placed from their entries, and the room left, which writes every room's entries back.

#include "fuzz/GameSession.h"
#include "game/characters/palette/ISystemTab.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static wobo::fuzz::GameSession game;
    game.Store({{wobo::ISystemTab::SYSTEM_TABS_FILE, wobo::fuzz::AsText(data, size)}});
    game.Leave(game.Visit(wobo::fuzz::GameSession::kTestRoom));
    return 0;
}
