#include "engine/data/SettingsStore.h"

#include "engine/base/Log.h"
#include "engine/data/FileSystem.h"
#include "engine/data/JsonHelpers.h"

namespace engine {

namespace {

enum class Kind { Int, Float, String };

struct Section {
    const char* name;
    Kind kind;
};

constexpr Section kSections[] = {{"ints", Kind::Int}, {"floats", Kind::Float}, {"strings", Kind::String}};

using Value = std::variant<int, float, std::string>;

std::optional<Value> ReadEntry(const Json& node, Kind kind) {
    switch (kind) {
    case Kind::Int:
        if (auto v = IntFromJson(node))
            return Value(*v);
        return std::nullopt;
    case Kind::Float:
        if (auto v = FloatFromJson(node))
            return Value(*v);
        return std::nullopt;
    case Kind::String:
        if (node.is_string())
            return Value(node.get<std::string>());
        return std::nullopt;
    }
    return std::nullopt;
}

bool IsSectionName(const std::string& name) {
    for (const Section& s : kSections)
        if (name == s.name)
            return true;
    return false;
}

} // namespace

SettingsStore::SettingsStore(FileSystem& fileSystem, std::string filePath)
    : fileSystem_(fileSystem), filePath_(std::move(filePath)) {
    Load();
}

int SettingsStore::GetInt(const std::string& key, int fallback) const {
    auto it = values_.find(key);
    if (it == values_.end() || !std::holds_alternative<int>(it->second))
        return fallback;
    return std::get<int>(it->second);
}

float SettingsStore::GetFloat(const std::string& key, float fallback) const {
    auto it = values_.find(key);
    if (it == values_.end() || !std::holds_alternative<float>(it->second))
        return fallback;
    return std::get<float>(it->second);
}

std::string SettingsStore::GetString(const std::string& key, const std::string& fallback) const {
    auto it = values_.find(key);
    if (it == values_.end() || !std::holds_alternative<std::string>(it->second))
        return fallback;
    return std::get<std::string>(it->second);
}

void SettingsStore::SetInt(const std::string& key, int value) {
    Set(key, value);
}

void SettingsStore::SetFloat(const std::string& key, float value) {
    Set(key, value);
}

void SettingsStore::SetString(const std::string& key, const std::string& value) {
    Set(key, value);
}

bool SettingsStore::HasKey(const std::string& key) const {
    return values_.count(key) != 0;
}

void SettingsStore::DeleteKey(const std::string& key) {
    if (values_.erase(key) != 0)
        dirty_ = true;
}

void SettingsStore::DeleteAll() {
    if (values_.empty())
        return;
    values_.clear();
    dirty_ = true;
}

bool SettingsStore::Save() {
    if (!dirty_)
        return true;
    if (fileNeedsKeeping_ && !PreserveUnloadedFile())
        return false;
    if (!fileSystem_.WriteText(filePath_, Serialise()))
        return false;
    dirty_ = false;
    return true;
}

// Setting a value equal to the stored one is not a change, so it does not cause a write.
void SettingsStore::Set(const std::string& key, Value value) {
    auto it = values_.find(key);
    if (it != values_.end() && it->second == value)
        return;
    values_[key] = std::move(value);
    dirty_ = true;
}

void SettingsStore::Load() {
    if (!fileSystem_.Exists(filePath_) && !fileSystem_.DirectoryExists(filePath_))
        return; // first run
    std::string error;
    std::optional<std::string> text = fileSystem_.ReadText(filePath_, &error);
    if (!text) {
        Log::Warning("Could not read the settings file " + filePath_ + " (" + error + "); starting from defaults");
        fileNeedsKeeping_ = true;
        return;
    }
    std::optional<Json> root = ParseJson(*text, &error);
    if (!root) {
        Log::Warning("The settings file " + filePath_ + " is corrupt (" + error + "); starting from defaults");
        fileNeedsKeeping_ = true;
        return;
    }
    if (!root->is_object()) {
        Log::Warning("The settings file " + filePath_ + " does not hold a JSON object; starting from defaults");
        fileNeedsKeeping_ = true;
        return;
    }
    LoadSections(*root);
}

void SettingsStore::LoadSections(const Json& root) {
    for (const auto& item : root.items()) {
        if (IsSectionName(item.key()))
            continue;
        Log::Warning("The settings file " + filePath_ + " has an unknown section \"" + item.key() + "\"; ignored");
        fileNeedsKeeping_ = true;
    }
    for (const Section& section : kSections) {
        const Json* node = FindMember(root, section.name);
        if (!node)
            continue;
        if (!node->is_object()) {
            Log::Warning("The settings file " + filePath_ + " has a section \"" + section.name +
                         "\" that is not an object; ignored");
            fileNeedsKeeping_ = true;
            continue;
        }
        for (const auto& item : node->items()) {
            std::optional<Value> value = ReadEntry(item.value(), section.kind);
            const char* problem = !value ? "has the wrong type" : HasKey(item.key()) ? "is already set" : nullptr;
            if (problem) {
                Log::Warning("The settings file " + filePath_ + ": skipping \"" + item.key() + "\" in \"" +
                             section.name + "\", it " + problem);
                fileNeedsKeeping_ = true;
                continue;
            }
            values_.emplace(item.key(), std::move(*value));
        }
    }
}

// Before overwriting a file we could not fully load, copy it aside under a name not yet taken.
bool SettingsStore::PreserveUnloadedFile() {
    if (fileSystem_.DirectoryExists(filePath_)) {
        Log::Error("Not saving settings: " + filePath_ + " is a folder");
        return false;
    }
    if (!fileSystem_.Exists(filePath_)) {
        fileNeedsKeeping_ = false; // gone since we loaded; nothing left to keep
        return true;
    }
    std::optional<std::string> backup = fileSystem_.KeepCopyAside(filePath_);
    if (!backup) {
        Log::Error("Not saving settings: could not keep a copy of " + filePath_ + " that failed to load");
        return false;
    }
    Log::Warning("Kept the settings file that failed to load as " + *backup);
    fileNeedsKeeping_ = false;
    return true;
}

std::string SettingsStore::Serialise() const {
    Json root = Json::object();
    for (const Section& section : kSections)
        root[section.name] = Json::object();
    for (const auto& [key, value] : values_) {
        if (const int* i = std::get_if<int>(&value))
            root["ints"][key] = *i;
        else if (const float* f = std::get_if<float>(&value))
            root["floats"][key] = FloatToJson(*f);
        else
            root["strings"][key] = std::get<std::string>(value);
    }
    return DumpJson(root, 2) + "\n";
}

} // namespace engine
