#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/PointerHandlers.h"

#include <string>

namespace engine {
class Button;
class Text;
class UiImage;
} // namespace engine

namespace wobo {

// The in-room cross-promotion card, shown by the scene loader the first time a room is left. It
// covers the screen with a dimmed backdrop under the game-wide dialogs, never over them: a press on
// the backdrop, the card's close button or the back key closes it, so it can never lock a child
// out. Its app list is not built yet: it only marks the room as shown, so the card comes once per
// room.
class SceneMoreApps : public engine::Component, public engine::IPointerDownHandler {
public:
    engine::Ref<engine::UiImage> bgUI;
    engine::Ref<engine::Button> clickButton;
    engine::Ref<engine::Text> text;
    // The store page the card's button leads to; empty while no app is offered.
    std::string link;

    void LoadMoreApp(std::string moreAppName);
    void SetLabel(const std::string& label);
    // The card's button. A store link is for grown-ups: it is only to be followed once a parental gate
    // has let it through, and there is no gate yet, so nothing is opened (logged); the card closes.
    void OpenLink();
    void CloseMoreApp();
    bool IsOpen() const;
    // Closes the card when it is up; true when back was taken so.
    bool OnBack();

    // Only presses on the backdrop itself arrive here: the card's buttons take their own.
    void OnPointerDown(const engine::PointerEventData& data) override;
};

} // namespace wobo
