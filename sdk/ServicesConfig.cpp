/*
 * Loads the services' settings once and answers lookups by dotted key. Get reads the packaged
 * document, lays the data folder's override over it and keeps the result in gConfig. The typed
 * readers go through Value, which walks the document one key part at a time. A missing file counts
 * as an empty document, and a missing key or a value of the wrong type gives the caller's
 * fallback.
 */
#include "sdk/ServicesConfig.h"

#include "engine/base/Log.h"
#include "engine/base/Statics.h"
#include "engine/data/FileSystem.h"
#include "engine/data/JsonHelpers.h"
#include "engine/data/SettingsStore.h"

#include <filesystem>
#include <memory>

namespace sdk {

namespace {

std::unique_ptr<ServicesConfig> gConfig;

// "ads.banner.fill" gives three parts, "ads." gives "ads" and an empty part, and an empty key
// gives one empty part, so the result always holds at least one.
std::vector<std::string> Split(const std::string& key) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= key.size()) {
        const std::size_t dot = key.find('.', start);
        parts.push_back(key.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
        if (dot == std::string::npos)
            break;
        start = dot + 1;
    }
    return parts;
}

// The document at path, or an empty one. An override in the data folder that cannot be used is moved
// aside, so the next start neither trips over it again nor loses it.
engine::Json ReadDocument(engine::FileSystem& fs, const std::string& path, bool packaged) {
    if (!fs.Exists(path)) {
        if (packaged)
            engine::Log::Warning("Services settings missing: " + path + "; the built-in defaults are used");
        return engine::Json::object();
    }
    const auto corrupt = [&](const std::string& why) {
        engine::Log::Warning("Services settings " + path + " are corrupt (" + why + "); " +
                             (packaged ? "the built-in defaults are used" : "the packaged ones are used"));
        if (!packaged)
            engine::SettingsStore::KeepAside(fs, path, "the services settings");
        return engine::Json::object();
    };
    // Refused before it is read, so a huge file costs no memory.
    const size_t bound = engine::JsonLimits{}.maxBytes;
    std::error_code ec;
    // A failed size query does not decide anything here; the read below goes ahead and reports its
    // own error.
    if (const auto size = std::filesystem::file_size(path, ec); !ec && size > bound)
        return corrupt("larger than " + std::to_string(bound) + " bytes");
    std::string error;
    const auto text = fs.ReadText(path, &error);
    if (!text) {
        // Unreadable is not treated as corrupt: an override stays in place, and the next read
        // tries it again.
        engine::Log::Warning("Services settings unreadable: " + path + " (" + error + ")");
        return engine::Json::object();
    }
    // Keys are looked up, never listed in order; the sorted reader stays fast on a file of many keys.
    const std::optional<nlohmann::json> document = engine::ParseJsonSorted(*text, &error);
    if (!document)
        return corrupt(error);
    if (!document->is_object())
        return corrupt("not a JSON object");
    return engine::Json(*document);
}

} // namespace

// The reference stays good only until Reset or the registered cleanup frees gConfig, so callers
// should ask again instead of keeping it. With no file system the empty document is cached as
// well.
ServicesConfig& ServicesConfig::Get() {
    if (!gConfig) {
        engine::Statics::Register(&gConfig, [] { gConfig.reset(); });
        engine::Json document = engine::Json::object();
        if (engine::FileSystem* fs = engine::FileSystem::Current()) {
            document = ReadDocument(*fs, fs->packagedDataPath() + "/" + kPackagedPath, true);
            // Objects merge key by key, an array or plain value replaces the packaged one whole,
            // and a null in the override removes the packaged key.
            document.merge_patch(ReadDocument(*fs, fs->persistentDataPath() + "/" + kOverrideName, false));
        }
        gConfig = std::make_unique<ServicesConfig>(std::move(document));
    }
    return *gConfig;
}

void ServicesConfig::Reset() {
    gConfig.reset();
}

ServicesConfig::ServicesConfig(engine::Json document) : document_(std::move(document)) {
    if (!document_.is_object())
        document_ = engine::Json::object();
}

// Only objects are walked, so a path that runs into an array, a number or a missing key ends in
// the shared static null. The result refers into the document, and a later Set may change or
// remove what it points to.
const engine::Json& ServicesConfig::Value(const std::string& key) const {
    static const engine::Json null;
    const engine::Json* node = &document_;
    for (const std::string& part : Split(key)) {
        if (!node->is_object())
            return null;
        auto it = node->find(part);
        if (it == node->end())
            return null;
        node = &*it;
    }
    return *node;
}

std::string ServicesConfig::String(const std::string& key, const std::string& fallback) const {
    const engine::Json& v = Value(key);
    return v.is_string() ? v.get<std::string>() : fallback;
}

double ServicesConfig::Number(const std::string& key, double fallback) const {
    const engine::Json& v = Value(key);
    return v.is_number() ? v.get<double>() : fallback;
}

bool ServicesConfig::Bool(const std::string& key, bool fallback) const {
    const engine::Json& v = Value(key);
    return v.is_boolean() ? v.get<bool>() : fallback;
}

std::string ServicesConfig::Url(const std::string& path) const {
    std::string host = String("host", "http://127.0.0.1:8080");
    // Strips every trailing slash, so a host ending in "//" with the path "ads" still joins with
    // exactly one.
    while (!host.empty() && host.back() == '/')
        host.pop_back();
    return path.empty() || path.front() == '/' ? host + path : host + "/" + path;
}

// Changes the document in memory only. Missing steps are created as objects, and a plain value on
// the way is replaced: setting "a.b" while "a" is 5 discards the 5 and leaves an object holding
// "b".
void ServicesConfig::Set(const std::string& key, engine::Json value) {
    engine::Json* node = &document_;
    for (const std::string& part : Split(key)) {
        if (!node->is_object())
            *node = engine::Json::object();
        node = &(*node)[part];
    }
    *node = std::move(value);
}

} // namespace sdk
