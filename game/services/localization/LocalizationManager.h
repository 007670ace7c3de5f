#pragma once

#include "game/services/localization/LocalizationData.h"

#include <memory>
#include <optional>
#include <string>

namespace wobo {

// Texts by key with an English default, from the "~"-separated table that the service registry's
// resources name (PluginResources.Localization). Two languages are
// parsed at start, the device's and English; a lookup falls back to English, then to the caller's
// default. A table that does not parse leaves the manager not ready: every lookup gives the default.
class LocalizationManager {
public:
    // Stands for the device's own language.
    static constexpr const char* kUnknownLanguage = "Unknown";
    static constexpr const char* kMissingText = "####";

    // Reads the registry's table for the device language; without a registry, resources or a table
    // that can be had it stays not ready.
    LocalizationManager();
    // A table given directly; nullopt is a missing table.
    explicit LocalizationManager(const std::optional<std::string>& table,
                                 const std::string& language = kUnknownLanguage);

    // Parses the table for language (kUnknownLanguage: the device's). Failures are logged and leave
    // the manager not ready.
    void LoadData(const std::string& table, const std::string& language);

    std::string GetText(const std::string& key, const std::string& defaultText) const;
    LocalizedFont GetFont(const std::string& key, const LocalizedFont& defaultFont) const;
    std::shared_ptr<engine::Sprite> GetSprite(const std::string& key,
                                              const std::shared_ptr<engine::Sprite>& defaultSprite) const;

    // The value of column for key, of kind T, current language first, then English.
    template <typename T> T Get(const std::string& key, const T& defaultValue, const std::string& column) const {
        if (!isReady_)
            return defaultValue;
        for (const LocalizationData* table : {localizationData_2.get(), defLocalizationData.get()})
            if (const T* value = Find<T>(table, key, column))
                return *value;
        return defaultValue;
    }

    bool isReady() const { return isReady_; }
    // The current language's table and the English one; the same object on an English device.
    const LocalizationData* currentData() const { return localizationData_2.get(); }
    const LocalizationData* englishData() const { return defLocalizationData.get(); }

private:
    void Load(const std::optional<std::string>& table, const std::string& language);

    template <typename T>
    static const T* Find(const LocalizationData* table, const std::string& key, const std::string& column) {
        if (!table)
            return nullptr;
        auto columnIt = table->data.find(column);
        if (columnIt == table->data.end())
            return nullptr;
        auto it = columnIt->second.find(key);
        if (it == columnIt->second.end())
            return nullptr;
        const T* value = std::get_if<T>(&it->second);
        if constexpr (std::is_same_v<T, std::shared_ptr<engine::Sprite>>)
            return value && *value ? value : nullptr;
        else
            return value;
    }

    std::shared_ptr<LocalizationData> localizationData_2;
    std::shared_ptr<LocalizationData> defLocalizationData;
    bool isReady_ = false;
};

} // namespace wobo
