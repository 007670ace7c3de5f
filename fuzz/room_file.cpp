// A saved room read back: the test room of the packaged content visited over a room file that is the
// input. The restore makes each saved object again from its template, one a frame; when it has finished
// the room is written back, as on leaving. The palettes are left out of the content: nothing of a room
// file reaches them, and the characters of their first page would cost more than the rest of a visit.

#include "engine/base/Log.h"
#include "fuzz/GameSession.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static wobo::fuzz::GameSession game({"palettes"});
    game.Store({{"premade_rooms/TestRoom.json", wobo::fuzz::AsText(data, size)}});
    wobo::InteractiveSystem* room = game.Visit(wobo::fuzz::GameSession::kTestRoom);
    const bool restored = room && !room->IsRestoring();
    const bool saved = restored && room->SaveRoom();
    engine::Log::Info(std::string("fuzz: the restore ") + (restored ? "ended" : "did not end") + "; the room was " +
                      (saved ? "" : "not ") + "written back");
    game.Leave();
    return 0;
}
