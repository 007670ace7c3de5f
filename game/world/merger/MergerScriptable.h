#pragma once

#include "engine/object/AssetRef.h"
#include "game/world/room/ID.h"
#include "game/core/util/DataAsset.h"
#include "game/world/merger/MergeIDNames.h"

#include <string>
#include <vector>

namespace wobo {

// One merge: two merge kinds, in either order, and the asset path of the template they become.
struct MergeItems {
    MergeID A = MergeID::DEFAULT;
    MergeID B = MergeID::DEFAULT;
    std::string path;
};

// The merge table: every pair that turns into a third object, in authored order (the first match wins),
// and the puff played where a merge happens.
class MergerScriptable : public DataAsset {
public:
    static constexpr const char* kTypeName = "MergerScriptable";
    const char* TypeName() const override { return kTypeName; }

    std::vector<MergeItems> mergerItems;
    engine::AssetRef poofParticle;

    // The first item listing the pair in either order; none for DEFAULT, which is everything not meant to merge.
    const MergeItems* Find(MergeID a, MergeID b) const;

protected:
    void DescribeFields(DataAssetFields& fields) override;
};

} // namespace wobo

// An item as {"A": "BREAD", "B": "CHEESE", "path": "Sandwich.template.json"}.
template <> struct engine::FieldTraits<wobo::MergeItems> {
    static constexpr bool isReference = false;
    static bool Read(const Json& j, wobo::MergeItems& v, FieldContext* ctx, std::string& err) {
        if (!j.is_object()) {
            err = "expected an object {\"A\", \"B\", \"path\"}";
            return false;
        }
        wobo::MergeItems read;
        if (!ReadMember(j, "A", read.A, ctx, err) || !ReadMember(j, "B", read.B, ctx, err) ||
            !ReadMember(j, "path", read.path, ctx, err))
            return false;
        v = std::move(read);
        return true;
    }
    static Json Write(const wobo::MergeItems& v) {
        return Json{{"A", FieldTraits<wobo::MergeID>::Write(v.A)},
                    {"B", FieldTraits<wobo::MergeID>::Write(v.B)},
                    {"path", v.path}};
    }
};
