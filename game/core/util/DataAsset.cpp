/*
 * Reads and writes data assets as JSON objects with "type", "name" and "fields", and keeps loaded
 * assets in a cache keyed by GUID. A single DescribeFields serves both directions: DataAssetFields
 * carries the mode, and either fills the members from the source or collects them into a new
 * object. ReadDocument fetches and parses the text from the engine's bundles, and FromJson checks
 * the type before it fills the asset.
 */
#include "game/core/util/DataAsset.h"

#include "engine/base/Log.h"
#include "engine/platform/Engine.h"

#include <algorithm>
#include <cctype>
#include <unordered_map>

namespace wobo {

namespace {
// One instance per GUID for the engine's life; shut down with it.
std::unordered_map<std::string, std::shared_ptr<DataAsset>>& AssetCache() {
    static std::unordered_map<std::string, std::shared_ptr<DataAsset>> cache;
    return cache;
}

std::string NameFromFile(const std::string& file) {
    // Without a "/" the search gives npos, and npos + 1 wraps to 0, which keeps the whole string.
    std::string name = file.substr(file.find_last_of('/') + 1);
    // The longer suffix must come first: "Door.asset.json" becomes "Door", where ".json" alone
    // would leave "Door.asset". A name that is nothing but a suffix is kept.
    for (const char* suffix : {".asset.json", ".json"}) {
        const std::string s = suffix;
        if (name.size() > s.size() && name.compare(name.size() - s.size(), s.size(), s) == 0)
            return name.substr(0, name.size() - s.size());
    }
    return name;
}
} // namespace

// The source is kept as a pointer, so the document must outlive this object. With a null source,
// reading finds no field.
DataAssetFields::DataAssetFields(Mode mode, const engine::Json* source, std::string file)
    : mode_(mode), source_(source), file_(std::move(file)) {}

const engine::Json* DataAssetFields::Find(std::string_view name) {
    // Recorded whether or not the source has it, as ReportUnknown compares the source's keys with
    // this list.
    known_.emplace_back(name);
    return source_ ? engine::FindMember(*source_, name) : nullptr;
}

void DataAssetFields::Node(std::string_view name, engine::Json& member) {
    if (mode_ == Mode::Write) {
        written_[std::string(name)] = member;
        return;
    }
    // An absent field leaves the member untouched, which is how defaults survive.
    if (const engine::Json* value = Find(name))
        member = *value;
}

void DataAssetFields::LogBadValue(std::string_view name, const std::string& error) const {
    engine::Log::Error("Data asset " + file_ + ": field \"" + std::string(name) + "\": " + error +
                       "; keeping its default");
}

// Only meaningful after DescribeFields has run: until then no name is known and every key would be
// reported.
void DataAssetFields::ReportUnknown(const std::string& typeName) const {
    if (!source_ || !source_->is_object())
        return;
    for (const auto& [key, value] : source_->items())
        if (std::find(known_.begin(), known_.end(), key) == known_.end())
            engine::Log::Warning("Data asset " + file_ + ": " + typeName + " has no field \"" + key + "\"; skipped");
}

bool DataAsset::FromJson(const engine::Json& document, const std::string& file) {
    if (!document.is_object()) {
        engine::Log::Error("Data asset " + file + " is no JSON object; not loaded");
        return false;
    }
    const std::string type = engine::GetString(document, "type", "");
    // Tested before any member is changed, so a refused document leaves the asset as it was.
    if (type != TypeName()) {
        engine::Log::Error("Data asset " + file + " holds a \"" + type + "\", not a \"" + TypeName() +
                           "\"; not loaded");
        return false;
    }
    // Without a stored name, "props/Door.asset.json" gives "Door".
    name_ = engine::GetString(document, "name", NameFromFile(file));
    const engine::Json* fields = engine::FindMember(document, "fields");
    if (fields && !fields->is_object()) {
        engine::Log::Error("Data asset " + file + ": \"fields\" is no object; every field keeps its default");
        // The asset still loads: with null fields the reader finds nothing.
        fields = nullptr;
    }
    DataAssetFields reader(DataAssetFields::Mode::Read, fields, file);
    DescribeFields(reader);
    reader.ReportUnknown(TypeName());
    return true;
}

engine::Json DataAsset::ToJson() const {
    DataAssetFields writer(DataAssetFields::Mode::Write, nullptr, name_);
    // Writing only reads the members; the one description serves both ways.
    const_cast<DataAsset*>(this)->DescribeFields(writer);
    engine::Json document = engine::Json::object();
    document["type"] = TypeName();
    // An unnamed asset gets no "name" key, so loading it later takes the name from its file.
    if (!name_.empty())
        document["name"] = name_;
    document["fields"] = writer.written();
    return document;
}

// The default does nothing; co_return makes it a coroutine that simply finishes.
engine::Routine DataAsset::PreBuildForExport(WorldAssetManager* /*worldAssetManager*/) {
    co_return;
}

std::string DataAsset::NormalisedGuid(std::string_view guid) {
    std::string key(guid);
    // The unsigned char parameter matters, as tolower is undefined for negative char values. GUIDs
    // that differ only in case get the same key: "A1B2" becomes "a1b2".
    std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::tolower(c); });
    return key;
}

// The key is used as given, here and in Cache(), so both need the same spelling of a GUID to meet.
std::shared_ptr<DataAsset> DataAsset::Cached(const std::string& guid) {
    auto it = AssetCache().find(guid);
    return it == AssetCache().end() ? nullptr : it->second;
}

void DataAsset::Cache(const std::string& guid, std::shared_ptr<DataAsset> asset) {
    AssetCache()[guid] = std::move(asset);
    // Clearing drops only the cache's share of each asset; one still held elsewhere lives on.
    engine::Statics::Register(&AssetCache(), [] { AssetCache().clear(); });
}

std::optional<engine::Json> DataAsset::ReadDocument(const std::string& guid, std::string& file) {
    engine::Engine* engine = engine::Engine::Current();
    if (!engine) {
        engine::Log::Error("Data asset " + guid + " asked for with no engine running");
        return std::nullopt;
    }
    const engine::AssetBundles::Asset* asset = engine->bundles().Find(guid);
    if (!asset) {
        engine::Log::Error("No bundle holds the data asset " + guid);
        return std::nullopt;
    }
    // Set before reading and parsing, so the caller has the path even when either fails.
    file = asset->path;
    std::optional<std::string> text = engine->bundles().ReadAssetText(guid);
    if (!text)
        return std::nullopt;
    std::string error;
    std::optional<engine::Json> document = engine::ParseJson(*text, &error);
    if (!document)
        engine::Log::Error("Data asset " + file + " is not JSON (" + error + "); not loaded");
    return document;
}

void DataAsset::LogWrongType(const std::string& guid, const DataAsset& found, const char* wanted) {
    engine::Log::Error("Data asset " + guid + " is a \"" + found.TypeName() + "\", not a \"" + wanted + "\"");
}

} // namespace wobo
