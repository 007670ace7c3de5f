// The games service's record (games-services.json in the data folder), read as the stand-in reads it
// at start, then signed in, unlocked, listed and written back.

#include "fuzz/FuzzEngine.h"
#include "sdk/ServicesConfig.h"
#include "sdk/games/GamesServices.h"

#include <optional>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static wobo::fuzz::FuzzEngine folders(wobo::fuzz::SourceDir() + "/content");
    wobo::fuzz::EmptyFolder(folders.dataDir());
    wobo::fuzz::WriteFile(folders.dataDir() + "/" + sdk::GamesServices::kStateFile, wobo::fuzz::AsText(data, size));
    folders.Restart(engine::NetworkReachability::ViaLocalArea);
    sdk::ServicesConfig::Get().Set("gamesServices.autoSignIn", true);
    sdk::GamesServices::Activate();
    (void)sdk::GamesServices::UnlockedOnService();
    sdk::GamesServices::Authenticate(nullptr);
    folders.Step();
    sdk::GamesServices::UnlockAchievement("achievement_first_launch");
    sdk::GamesServices::LoadAchievements([](std::optional<std::vector<sdk::Achievement>>) {});
    folders.Step(2);
    folders.Stop();
    return 0;
}
