// The "~"-separated translation table as the localiser reads it, in the device's language and in
// English, then looked up for every key of the packaged table and a few of the input's own.

#include "engine/platform/Engine.h"
#include "fuzz/FuzzEngine.h"
#include "game/services/localization/LocalizationData.h"
#include "game/services/localization/LocalizationManager.h"

#include <string>
#include <vector>

namespace {

void Look(const wobo::LocalizationManager& localiser, const std::string& key) {
    (void)localiser.GetText(key, "default");
    (void)localiser.GetFont(key, wobo::LocalizedFont{"default"});
    (void)localiser.GetSprite(key, nullptr);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Cells may name pictures and fonts, which come from the packaged content.
    static wobo::fuzz::FuzzEngine folders(wobo::fuzz::SourceDir() + "/content");
    if (!folders.running())
        folders.Restart();
    const std::string table(wobo::fuzz::AsText(data, size));
    static const char* const languages[] = {"English", "French", "German", "Unknown"};
    const char* language = languages[size % 4];

    wobo::LocalizationManager localiser(table, language);
    static const char* const keys[] = {"exit_message", "Language", "1", ""};
    for (const char* key : keys)
        Look(localiser, key);
    // Keys the input itself names: the first cell of its first few lines.
    const std::vector<std::string> lines = wobo::LocalizationData::Split(table, '\n');
    for (size_t i = 0; i < lines.size() && i < 8; ++i) {
        const std::vector<std::string> cells = wobo::LocalizationData::Split(lines[i], '~');
        if (!cells.empty())
            Look(localiser, wobo::LocalizationData::Trim(cells[0], " \""));
    }
    return 0;
}
