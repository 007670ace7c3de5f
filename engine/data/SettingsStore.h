#pragma once

#include <nlohmann/json_fwd.hpp>

#include <map>
#include <string>
#include <variant>

namespace engine {

class FileSystem;

// The key-value settings store. Each key holds one value of one type (int, float or string); reading it
// as another type gives the fallback, and setting it with another type replaces it. Changes live in
// memory until Save(), which writes the whole file atomically and only when something changed.
//
// File layout: {"ints": {...}, "floats": {...}, "strings": {...}}, keys sorted within each section.
// Anything in the file that cannot be loaded is logged and left out; the file on disk is then kept as
// "<file>.corrupt" just before the first real change overwrites it, so nothing is lost silently.
class SettingsStore {
public:
    static constexpr const char* kFileName = "settings.json";

    SettingsStore(FileSystem& fileSystem, std::string filePath);

    int GetInt(const std::string& key, int fallback = 0) const;
    float GetFloat(const std::string& key, float fallback = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& fallback = "") const;
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);

    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // True when the file is up to date afterwards (also when there was nothing to write).
    bool Save();

    bool dirty() const { return dirty_; }
    const std::string& filePath() const { return filePath_; }

private:
    using Value = std::variant<int, float, std::string>;

    void Load();
    void LoadSections(const nlohmann::ordered_json& root);
    void Set(const std::string& key, Value value);
    bool PreserveUnloadedFile();
    std::string Serialise() const;

    FileSystem& fileSystem_;
    std::string filePath_;
    std::map<std::string, Value> values_;
    bool dirty_ = false;
    // The file on disk holds something we could not load; copy it aside before the first overwrite.
    bool fileNeedsKeeping_ = false;
};

} // namespace engine
