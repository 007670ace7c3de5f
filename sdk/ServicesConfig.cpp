#include "sdk/ServicesConfig.h"
#include "engine/data/JsonHelpers.h"

#include "engine/base/Log.h"
#include "engine/base/Statics.h"
#include "engine/data/FileSystem.h"

#include <memory>

namespace sdk {

namespace {

std::unique_ptr<ServicesConfig> gConfig;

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

engine::Json ReadDocument(const engine::FileSystem& fs, const std::string& path, bool mustExist) {
    if (!fs.Exists(path)) {
        if (mustExist)
            engine::Log::Warning("Services settings missing: " + path + "; the built-in defaults are used");
        return engine::Json::object();
    }
    std::string error;
    const auto text = fs.ReadText(path, &error);
    if (!text) {
        engine::Log::Warning("Services settings unreadable: " + path + " (" + error + ")");
        return engine::Json::object();
    }
    engine::Json document = engine::ParseJson(*text).value_or(engine::Json());
    if (!document.is_object()) {
        engine::Log::Warning("Services settings are not a JSON object and are ignored: " + path);
        return engine::Json::object();
    }
    return document;
}

} // namespace

ServicesConfig& ServicesConfig::Get() {
    if (!gConfig) {
        engine::Statics::Register(&gConfig, [] { gConfig.reset(); });
        engine::Json document = engine::Json::object();
        if (const engine::FileSystem* fs = engine::FileSystem::Current()) {
            document = ReadDocument(*fs, fs->packagedDataPath() + "/" + kPackagedPath, true);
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
    while (!host.empty() && host.back() == '/')
        host.pop_back();
    return path.empty() || path.front() == '/' ? host + path : host + "/" + path;
}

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
