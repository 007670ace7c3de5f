#include "engine/data/SettingsStore.h"

#include "engine/base/Log.h"
#include "engine/data/FileSystem.h"
#include "engine/data/JsonHelpers.h"

#include <filesystem>
#include <iterator>

namespace engine {

namespace {

enum class Kind { Int, Float, String };

struct Section {
    const char* name;
    Kind kind;
};

constexpr Section kSections[] = {{"ints", Kind::Int}, {"floats", Kind::Float}, {"strings", Kind::String}};

using Value = std::variant<int, float, std::string>;

// A file of many bad entries would otherwise flood the log with one line each.
constexpr int kEntryWarnings = 20;
// Incidents kept side by side before we stop keeping more (and so stop overwriting the file).

std::optional<Value> ReadEntry(const nlohmann::json& entry, Kind kind) {
    // Entries are scalars; anything else has the wrong type, whatever it holds.
    if (!entry.is_primitive())
        return std::nullopt;
    const Json node(entry);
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
    std::string keptAs;
    if (fileNeedsKeeping_ && !PreserveUnloadedFile(&keptAs))
        return false;
    if (!fileSystem_.WriteText(filePath_, Serialise())) {
        // Put back what was moved aside: with no settings file at all, a later start would take this for
        // a first run. The next save keeps it aside again.
        if (!keptAs.empty() && !fileSystem_.Exists(filePath_)) {
            std::error_code ec;
            std::filesystem::rename(keptAs, filePath_, ec);
            if (!ec)
                fileNeedsKeeping_ = true;
        }
        return false;
    }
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

void SettingsStore::MarkDamaged() {
    damaged_ = true;
    fileNeedsKeeping_ = true;
}

void SettingsStore::Load() {
    if (!fileSystem_.Exists(filePath_) && !fileSystem_.DirectoryExists(filePath_))
        return; // first run
    // Refused before it is read, so a huge file costs no memory.
    const size_t bound = JsonLimits{}.maxBytes;
    std::error_code ec;
    if (const auto size = std::filesystem::file_size(filePath_, ec); !ec && size > bound) {
        Log::Warning("The settings file " + filePath_ + " is corrupt (larger than " + std::to_string(bound) +
                     " bytes); starting from defaults");
        MarkDamaged();
        return;
    }
    std::string error;
    std::optional<std::string> text = fileSystem_.ReadText(filePath_, &error);
    if (!text) {
        Log::Warning("Could not read the settings file " + filePath_ + " (" + error + "); starting from defaults");
        MarkDamaged();
        return;
    }
    // Key order means nothing here (the file is written sorted), and a sorted reader keeps a file of
    // many keys from costing a walk over all earlier keys for each one.
    std::optional<nlohmann::json> root = ParseJsonSorted(*text, &error);
    if (!root) {
        Log::Warning("The settings file " + filePath_ + " is corrupt (" + error + "); starting from defaults");
        MarkDamaged();
        return;
    }
    if (!root->is_object()) {
        Log::Warning("The settings file " + filePath_ + " does not hold a JSON object; starting from defaults");
        MarkDamaged();
        return;
    }
    LoadSections(*root);
}

void SettingsStore::LoadSections(const nlohmann::json& root) {
    for (const auto& item : root.items()) {
        if (IsSectionName(item.key()))
            continue;
        Log::Warning("The settings file " + filePath_ + " has an unknown section \"" + item.key() + "\"; ignored");
        MarkDamaged();
    }
    int skipped = 0;
    for (const Section& section : kSections) {
        auto found = root.find(section.name);
        if (found == root.end())
            continue;
        const nlohmann::json& node = *found;
        if (!node.is_object()) {
            Log::Warning("The settings file " + filePath_ + " has a section \"" + section.name +
                         "\" that is not an object; ignored");
            MarkDamaged();
            continue;
        }
        for (const auto& [key, entry] : node.items()) {
            std::optional<Value> value = ReadEntry(entry, section.kind);
            const char* problem = !value ? "has the wrong type" : HasKey(key) ? "is already set" : nullptr;
            if (problem) {
                if (++skipped <= kEntryWarnings)
                    Log::Warning("The settings file " + filePath_ + ": skipping \"" + key + "\" in \"" + section.name +
                                 "\", it " + problem);
                MarkDamaged();
                continue;
            }
            values_.emplace(key, std::move(*value));
        }
    }
    if (skipped > kEntryWarnings)
        Log::Warning("The settings file " + filePath_ + ": " + std::to_string(skipped - kEntryWarnings) +
                     " more entries skipped");
}

std::optional<std::string> SettingsStore::KeepAside(FileSystem& fileSystem, const std::string& path,
                                                    const std::string& what) {
    std::string error;
    std::optional<std::string> backup = fileSystem.KeepCopyAside(path, &error, FileSystem::Aside::Move);
    if (!backup) {
        Log::Error("Could not keep " + what + " " + path + " aside (" + error + ")");
        return std::nullopt;
    }
    Log::Warning("Kept " + what + " that failed to load as " + *backup);
    return backup;
}

// Before overwriting a file we could not fully load, move it aside under a name not yet taken.
bool SettingsStore::PreserveUnloadedFile(std::string* keptAs) {
    if (fileSystem_.DirectoryExists(filePath_)) {
        Log::Error("Not saving settings: " + filePath_ + " is a folder");
        return false;
    }
    if (!fileSystem_.Exists(filePath_)) {
        fileNeedsKeeping_ = false; // gone since we loaded; nothing left to keep
        return true;
    }
    std::optional<std::string> kept = KeepAside(fileSystem_, filePath_, "the settings file");
    if (!kept) {
        Log::Error("Not saving settings: could not keep a copy of " + filePath_ + " that failed to load");
        return false;
    }
    *keptAs = *kept;
    fileNeedsKeeping_ = false;
    return true;
}

// Written by hand in the layout the JSON library's pretty printer gives, section by section: building
// one ordered document would look each key up among all the keys before it.
std::string SettingsStore::Serialise() const {
    std::string sections[std::size(kSections)];
    for (const auto& [key, value] : values_) {
        size_t index = 2;
        std::string text;
        if (const int* i = std::get_if<int>(&value)) {
            index = 0;
            text = std::to_string(*i);
        } else if (const float* f = std::get_if<float>(&value)) {
            index = 1;
            text = DumpJson(FloatToJson(*f));
        } else {
            text = DumpJson(Json(std::get<std::string>(value)));
        }
        std::string& out = sections[index];
        out += out.empty() ? "\n    " : ",\n    ";
        out += DumpJson(Json(key));
        out += ": ";
        out += text;
    }
    std::string file = "{";
    for (size_t i = 0; i < std::size(kSections); ++i) {
        file += i == 0 ? "\n  \"" : ",\n  \"";
        file += kSections[i].name;
        file += "\": {";
        if (!sections[i].empty())
            file += sections[i] + "\n  ";
        file += "}";
    }
    return file + "\n}\n";
}

} // namespace engine
