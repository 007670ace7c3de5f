/*
 * Gets the translation table and answers lookups by key from two parsed copies of it, one for the
 * current language and one for English. The default constructor reaches the table through the
 * registry's resources, the other is given it, and both go on through Load to LoadData. LoadData
 * sets isReady_ only once both copies have parsed, and until then lookups return the caller's
 * default. The typed getters differ only in the column name and value type they hand to Get.
 */
#include "game/services/localization/LocalizationManager.h"

#include "engine/base/Log.h"
#include "game/core/assets/AssetLoader.h"
#include "game/services/localization/SystemLanguage.h"
#include "game/services/plugin/PluginManager.h"

#include <algorithm>
#include <cctype>
#include <exception>

namespace wobo {

namespace {

// The table the resources name; nothing when they name none or it cannot be had (logged).
std::optional<std::string> TableOf(const PluginResources& resources) {
    if (resources.Localization.empty())
        return std::nullopt;
    std::shared_ptr<TextAsset> table = AssetLoader::LoadReferencedAsset<TextAsset>(resources.Localization);
    if (!table)
        return std::nullopt;
    return std::move(table->text);
}

bool IsEnglish(const std::string& name) {
    static const std::string english = "english";
    // Only the left side is lowered, as the constant is lower case already. The four-iterator form
    // also compares lengths, so "Eng" does not match.
    return std::equal(name.begin(), name.end(), english.begin(), english.end(),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

} // namespace

LocalizationManager::LocalizationManager() {
    // The registry builds this object during its own Init, so an exception from fetching the table
    // must end here or it would abort the start of the services that follow.
    try {
        // The registry must already be published as the instance and have its Resources set, or
        // this finds nothing to read.
        PluginManager* registry = PluginManager::Instance();
        PluginResources* resources = registry ? registry->Resources.Get() : nullptr;
        if (!resources) {
            // A game manager made on demand, for a room opened on its own, comes without resources.
            engine::Log::Info("LocalizationManager: the service registry has no resources, so no translation "
                              "table; every text shows its default");
            return;
        }
        Load(TableOf(*resources), kUnknownLanguage);
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("LocalizationManager: exception while reading the translation table: ") +
                           error.what());
    }
}

LocalizationManager::LocalizationManager(const std::optional<std::string>& table, const std::string& language) {
    Load(table, language);
}

void LocalizationManager::Load(const std::optional<std::string>& table, const std::string& language) {
    if (!table) {
        engine::Log::Warning("LocalizationManager: no translation table; every text shows its default");
        return;
    }
    LoadData(*table, language);
}

void LocalizationManager::LoadData(const std::string& table, const std::string& language) {
    // The old tables go first, so a failed reload leaves the manager not ready instead of
    // answering in the previous language.
    isReady_ = false;
    localizationData_2.reset();
    defLocalizationData.reset();
    // SystemLanguage::Get may itself return "Unknown". No special case is needed: a table without
    // that name gives index -1, and its first language is read with a warning.
    std::string name = language == kUnknownLanguage ? SystemLanguage::Get() : language;
    try {
        std::vector<std::string> lines = LocalizationData::Split(table, '\n');
        localizationData_2 = std::make_shared<LocalizationData>(lines, name);
        if (localizationData_2->languageIndex() < 0)
            engine::Log::Warning("LocalizationManager: the table has no language \"" + name +
                                 "\"; reading its first language");
        // Both pointers share one object here, which saves a second parse; a failed lookup then
        // merely searches the same table twice.
        if (IsEnglish(name)) {
            defLocalizationData = localizationData_2;
        } else {
            // The same lines are parsed again for another block of cells. This can throw although
            // the first parse succeeded, since the row width required depends on the language.
            defLocalizationData = std::make_shared<LocalizationData>(lines, "English");
            if (defLocalizationData->languageIndex() < 0)
                engine::Log::Warning("LocalizationManager: the table has no language \"English\"; reading its first "
                                     "language");
        }
        isReady_ = true;
    } catch (const std::exception& error) {
        // Drops a first table that parsed before the second one failed, so the two are either both
        // set or both empty.
        localizationData_2.reset();
        defLocalizationData.reset();
        engine::Log::Error(std::string("LocalizationManager: exception while parsing the translation table: ") +
                           error.what());
    }
}

std::string LocalizationManager::GetText(const std::string& key, const std::string& defaultText) const {
    // A "####" cell counts as a found text and ends the search in Get. In the current language it
    // therefore gives defaultText, even where English has a real text for the key.
    std::string text = Get<std::string>(key, defaultText, "Text");
    return text == kMissingText ? defaultText : text;
}

LocalizedFont LocalizationManager::GetFont(const std::string& key, const LocalizedFont& defaultFont) const {
    return Get<LocalizedFont>(key, defaultFont, "Font");
}

std::shared_ptr<engine::Sprite>
LocalizationManager::GetSprite(const std::string& key, const std::shared_ptr<engine::Sprite>& defaultSprite) const {
    return Get<std::shared_ptr<engine::Sprite>>(key, defaultSprite, "Sprite");
}

} // namespace wobo
