#pragma once

#include "engine/object/AssetRef.h"
#include "game/core/game/TownNames.h"
#include "game/core/util/DataAsset.h"
#include "game/services/promotion/PromotionRecords.h"

#include <string>
#include <tuple>
#include <vector>

namespace wobo {

// One tab of the town map as its button shows it: the icon, and the tab id, which is the name of the
// tab's scene.
struct SceneTabDisplayData {
    engine::AssetRef tabIcon;
    std::string sceneId;
    // Which towns the tab shows; only for whoever arranges the tabs.
    std::vector<TownNames> towns;
};

template <> struct RecordKeys<SceneTabDisplayData> {
    static constexpr auto keys = std::tuple{std::pair{"tabIcon", &SceneTabDisplayData::tabIcon},
                                            std::pair{"sceneId", &SceneTabDisplayData::sceneId},
                                            std::pair{"towns", &SceneTabDisplayData::towns}};
};

// The town map's tabs after the first, in the order of the tab bar.
class SelectionTabDataSO : public DataAsset {
public:
    static constexpr const char* kTypeName = "SelectionTabDataSO";
    const char* TypeName() const override { return kTypeName; }

    std::vector<SceneTabDisplayData> sceneTabData;

protected:
    void DescribeFields(DataAssetFields& fields) override { fields.Field("sceneTabData", sceneTabData); }
};

} // namespace wobo

namespace engine {
template <> struct FieldTraits<wobo::SceneTabDisplayData> : wobo::RecordTraits<wobo::SceneTabDisplayData> {};
} // namespace engine
