#pragma once

#include <nlohmann/json_fwd.hpp>

#include <map>
#include <optional>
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
// "<file>.corrupt" just before the first real change overwrites it, so nothing is lost silently. A file
// larger than the JSON reader's size bound is not read at all and counts as corrupt.
class SettingsStore {
public:
    static constexpr const char* kFileName = "settings.json";

    // Moves a file that failed to load out of the way, to "<path>.corrupt", or ".corrupt.2" and on when
    // that name is taken, so an earlier incident is never overwritten. Gives the new name, or nothing
    // (logged) when the file could not be moved. `what` names the file in the log ("the settings file").
    static std::optional<std::string> KeepAside(FileSystem& fileSystem, const std::string& path,
                                                const std::string& what);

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
    // Something in the file could not be loaded (all of it, or some entries): a key missing now may
    // have been in it.
    bool damaged() const { return damaged_; }
    const std::string& filePath() const { return filePath_; }

private:
    using Value = std::variant<int, float, std::string>;

    void Load();
    void LoadSections(const nlohmann::json& root);
    void MarkDamaged();
    void Set(const std::string& key, Value value);
    bool PreserveUnloadedFile(std::string* keptAs);
    std::string Serialise() const;

    FileSystem& fileSystem_;
    std::string filePath_;
    std::map<std::string, Value> values_;
    bool dirty_ = false;
    // The file on disk holds something we could not load; copy it aside before the first overwrite.
    bool fileNeedsKeeping_ = false;
    bool damaged_ = false;
};

} // namespace engine
