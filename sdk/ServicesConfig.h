#pragma once

#include "engine/base/Json.h"

#include <string>

namespace sdk {

// The services' settings: the host address, ad units and the simulated answers of the stand-ins.
// The packaged "config/services.json" gives the defaults; "services.json" in the data folder, when
// present, overrides them key by key (objects merge), so a run or a test can change one answer.
// Keys are dotted paths into the document ("ads.interstitialUnit").
class ServicesConfig {
public:
    static constexpr const char* kPackagedPath = "config/services.json";
    static constexpr const char* kOverrideName = "services.json";

    // The configuration of the current engine, read on first use.
    static ServicesConfig& Get();
    // Forgets what was read, so the next Get reads the files again.
    static void Reset();

    explicit ServicesConfig(engine::Json document = engine::Json::object());

    std::string String(const std::string& key, const std::string& fallback = "") const;
    double Number(const std::string& key, double fallback = 0.0) const;
    bool Bool(const std::string& key, bool fallback = false) const;
    // The value at key, or null.
    const engine::Json& Value(const std::string& key) const;
    // The host address without a trailing "/"; paths are appended to it.
    std::string Url(const std::string& path) const;

    void Set(const std::string& key, engine::Json value);
    const engine::Json& document() const { return document_; }

private:
    engine::Json document_;
};

} // namespace sdk
