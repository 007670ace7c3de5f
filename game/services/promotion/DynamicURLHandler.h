#pragma once

#include "engine/object/AssetRef.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/routine/Routine.h"
#include "game/services/promotion/PromotionRecords.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace wobo {

// The cross-promotion page the intro opens. Its cards are the packaged apps of urlList, each a
// button bound to OpenURL; when the thumbnail list can be had (from the host, or kept from an earlier
// run) its thumbnails take their place. Its continue button goes on to the home screen.
class DynamicURLHandler : public engine::Component {
public:
    // Rooms whose card comes again after each visit to this page.
    static constexpr const char* kReshownRooms[5] = {"Kitchen", "Bedroom", "Garden", "Bathroom", "Playroom"};

    engine::AssetRef parentalGateAge;
    std::vector<Test> urlList;
    // The packaged cards, and the row and panel the fetched thumbnails go into.
    engine::Ref<engine::GameObject> packagedCards;
    engine::Ref<engine::GameObject> thumbContent;
    engine::Ref<engine::GameObject> thumbPanel;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Opens entry linkNumber (counted from 1) of urlList, through the parental gate; a number outside
    // the list is logged and opens nothing.
    void OpenURL(int linkNumber);
    void LoadHomeScene();
    // Asks the parental gate, as every store link of the page does.
    void ShowParentalDialog(std::function<void(bool)> handler);
    const engine::AssetRef& GetParentalGateAge() const { return parentalGateAge; }

private:
    engine::Routine LoadHomeSceneRoutine();
    void OnThumbShown(engine::GameObject* thumb, const std::string& link);

    bool showingThumbs_ = false;
    uint64_t thumbToken_ = 0;
};

} // namespace wobo
