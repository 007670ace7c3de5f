#pragma once

#include "game/core/util/DataAsset.h"

#include <string>
#include <string_view>
#include <vector>

namespace wobo {

// One row of the sound table: a sound id and the clip's path inside the bundles.
struct SoundContainer {
    std::string clipName;
    std::string clipPath;

    bool operator==(const SoundContainer&) const = default;
};

// The sound table: sound ids to clip paths.
class SoundDataScriptable : public DataAsset {
public:
    static constexpr const char* kTypeName = "SoundDataScriptable";
    const char* TypeName() const override { return kTypeName; }

    std::vector<SoundContainer> soundData;

    // The path of the first row named exactly key; "" when there is none.
    std::string GetSoundPath(std::string_view key) const;

protected:
    void DescribeFields(DataAssetFields& fields) override;
};

} // namespace wobo

// A row as {"clipName": "...", "clipPath": "..."}.
template <> struct engine::FieldTraits<wobo::SoundContainer> {
    static constexpr bool isReference = false;
    static bool Read(const Json& j, wobo::SoundContainer& v, FieldContext* ctx, std::string& err) {
        if (!j.is_object()) {
            err = "expected an object {\"clipName\", \"clipPath\"}";
            return false;
        }
        wobo::SoundContainer read;
        if (!ReadMember(j, "clipName", read.clipName, ctx, err) || !ReadMember(j, "clipPath", read.clipPath, ctx, err))
            return false;
        v = std::move(read);
        return true;
    }
    static Json Write(const wobo::SoundContainer& v) {
        return Json{{"clipName", v.clipName}, {"clipPath", v.clipPath}};
    }
};
