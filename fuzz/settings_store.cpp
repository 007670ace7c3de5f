// The settings store reading a settings.json from the data folder, then writing it back and reading
// that again: whatever the file held, the store starts, and a value set afterwards survives the round.

#include "engine/data/FileSystem.h"
#include "engine/data/SettingsStore.h"
#include "fuzz/FuzzEngine.h"

#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static wobo::fuzz::FuzzEngine folders;
    const std::string dir = folders.dataDir();
    const std::string path = dir + "/" + engine::SettingsStore::kFileName;
    wobo::fuzz::EmptyFolder(dir);
    wobo::fuzz::WriteFile(path, wobo::fuzz::AsText(data, size));

    engine::FileSystem files(dir, folders.contentDir());
    {
        engine::SettingsStore store(files, path);
        // A key the file may hold under another type too: setting it replaces whatever was there.
        (void)store.GetInt("PlayTime");
        (void)store.GetFloat("PlayTime");
        (void)store.GetString("PlayTime");
        store.SetInt("fuzz.mark", 7);
        if (!store.Save())
            return 0;
    }
    engine::SettingsStore again(files, path);
    if (again.GetInt("fuzz.mark", -1) != 7)
        std::abort(); // what was saved did not come back
    return 0;
}
