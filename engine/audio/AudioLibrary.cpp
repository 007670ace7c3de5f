/*
 * Finds audio clips in the asset bundles and caches them under their lowercased GUID. A lookup by
 * name is turned into a GUID where possible and ends in the same cache, while names that fail get
 * marker entries of their own. Shared keeps one library for the current engine and rebuilds it
 * when the engine's bundles are another object.
 */
#include "engine/audio/AudioLibrary.h"

#include "engine/base/Log.h"
#include "engine/base/Statics.h"
#include "engine/data/AssetBundles.h"
#include "engine/platform/Engine.h"

#include <algorithm>
#include <cctype>

namespace engine {

namespace {

std::string Lower(std::string_view text) {
    std::string out(text);
    // Taking unsigned char matters: tolower is undefined for negative values, which a plain char
    // can hold.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

struct SharedLibrary {
    std::unique_ptr<AudioLibrary> library;
    const AssetBundles* bundles = nullptr;
};
SharedLibrary gShared;

} // namespace

AudioLibrary::AudioLibrary(const AssetBundles& bundles) : bundles_(bundles) {}

std::shared_ptr<AudioClip> AudioLibrary::Get(std::string_view guid) {
    if (guid.empty())
        return nullptr;
    std::string key = Lower(guid);
    if (auto it = clips_.find(key); it != clips_.end())
        return it->second;
    std::shared_ptr<AudioClip> clip;
    if (const AssetBundles::Asset* asset = bundles_.Find(key))
        clip = AudioClip::Load(asset->path); // logs its own failure
    else
        Log::Warning("Audio clip " + key + " is not in any loaded bundle; it stays silent");
    // Stored even when null, so the next Get returns from the cache without another load or log
    // line.
    clips_.emplace(key, clip);
    return clip;
}

std::shared_ptr<AudioClip> AudioLibrary::GetByName(std::string_view fileName, std::optional<std::string_view> bundle) {
    // FindByName gives the file's path; the cache is by GUID, so one clip is never decoded twice.
    if (std::optional<std::string> path = bundles_.FindByName(bundle, fileName))
        if (std::optional<std::string> guid = bundles_.GuidOf(*path))
            return Get(*guid);
    // The prefix keeps these markers apart from GUID keys: \"click.wav\" in bundle \"ui\" becomes
    // \"name:ui/click.wav\". The marker only silences the repeated warning; the bundles are
    // searched again on each call. It counts in cachedCount, and Clear lets the warning appear
    // again.
    std::string key = "name:" + std::string(bundle.value_or("")) + "/" + std::string(fileName);
    if (clips_.emplace(key, nullptr).second)
        Log::Warning("Audio clip \"" + std::string(fileName) + "\" is not in " +
                     (bundle ? "bundle " + std::string(*bundle) : std::string("any loaded bundle")) +
                     "; it stays silent");
    return nullptr;
}

AudioLibrary* AudioLibrary::Shared() {
    Engine* engine = Engine::Current();
    if (!engine)
        return nullptr;
    // The library holds a reference to the bundles, so it must not be used with an engine whose
    // bundles are a different object.
    if (!gShared.library || gShared.bundles != &engine->bundles()) {
        gShared.library = std::make_unique<AudioLibrary>(engine->bundles());
        gShared.bundles = &engine->bundles();
        // The engine's shutdown drops it with the bundles it reads.
        Statics::Register(&gShared, [] {
            gShared.library.reset();
            gShared.bundles = nullptr;
        });
    }
    return gShared.library.get();
}

} // namespace engine
