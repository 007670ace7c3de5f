#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/PointerHandlers.h"
#include "game/core/game/GameHooks.h"
#include "game/services/promotion/PromotionRecords.h"

#include <string>
#include <vector>

namespace engine {
class Button;
class Text;
class UiImage;
} // namespace engine

namespace wobo {

// The in-room cross-promotion card, shown by the scene loader the first time a room is left, with
// the app of that room. It covers the screen with a dimmed backdrop under the game-wide dialogs,
// never over them: a press on the backdrop, the card's close button or the back key closes it, so it
// can never lock a child out. Its store button asks for the parental gate before anything opens.
class SceneMoreApps : public IPromotionCard, public engine::IPointerDownHandler {
public:
    engine::Ref<engine::UiImage> bgUI;
    engine::Ref<engine::Button> clickButton;
    engine::Ref<engine::Text> text;
    std::vector<MoreAppData> moreappdata;

    void Awake() override;

    // Shows the app of that room scene (the first entry of that name wins the picture and the button)
    // and marks the room as shown, whether or not an entry matched.
    void LoadMoreApp(std::string moreAppName) override;
    void SetLabel(const std::string& label) override;
    // The store link with the card's referrer, through the parental gate; then the card closes.
    void OpenLink(std::string url);
    void CloseMoreApp();
    bool IsOpen() const;
    // Closes the card when it is up; true when back was taken so.
    bool OnBack() override;

    // Only presses on the backdrop itself arrive here: the card's buttons take their own.
    void OnPointerDown(const engine::PointerEventData& data) override;
};

} // namespace wobo
