// A picture the game reads from the data folder: the input as a photo standing in the test room and as
// the made wallpapers on its wall and floor, as the room file names them; the room is visited and left,
// which writes it back. The palettes are left out of the content, as for the room file.

#include "fuzz/GameSession.h"

#include <string>

namespace {

// The packaged photo, and the room's two papered surfaces.
const std::string kRoom = R"({"items": [{"guid": "0a6d5ce6fb11a69cfa8e2e67953e3482", "pos": [0.0, -2.0, 5.0],
                                          "spritePath": "Photo_1.png"}],
                              "SkinnedBG": {"WallPaper": {"spriteGuid": "Wallpaper_1.png"},
                                            "FloorPaper": {"spriteGuid": "Wallpaper_2.png"}}})";

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static wobo::fuzz::GameSession game({"palettes"});
    const std::string_view picture = wobo::fuzz::AsText(data, size);
    game.Store({{"premade_rooms/TestRoom.json", kRoom},
                {"Photo_1.png", picture},
                {"Wallpaper_1.png", picture},
                {"Wallpaper_2.png", picture}});
    game.Leave(game.Visit(wobo::fuzz::GameSession::kTestRoom));
    return 0;
}
