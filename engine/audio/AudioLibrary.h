#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/object/AssetRef.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

class AssetBundles;

// Clips by GUID, decoded from the bundles' WAV files on first use and kept. A GUID no bundle names, or a
// file that does not decode, is logged once and gives nullptr from then on.
class AudioLibrary {
public:
    explicit AudioLibrary(const AssetBundles& bundles);

    // nullptr for an empty GUID, without a word: an empty clip field is simply no clip.
    std::shared_ptr<AudioClip> Get(std::string_view guid);
    std::shared_ptr<AudioClip> Get(const AssetRef& ref) { return Get(ref.guid); }
    // By file name ("click.wav"), in one bundle or the first in load order; logged once when absent.
    std::shared_ptr<AudioClip> GetByName(std::string_view fileName, std::optional<std::string_view> bundle = {});

    int cachedCount() const { return static_cast<int>(clips_.size()); }
    void Clear() { clips_.clear(); }

    // The library over the running engine's bundles, made on first use and dropped when the engine shuts
    // down; nullptr when no engine runs.
    static AudioLibrary* Shared();

private:
    const AssetBundles& bundles_;
    // Failures are kept as nullptr so they are logged once.
    std::unordered_map<std::string, std::shared_ptr<AudioClip>> clips_;
};

} // namespace engine
