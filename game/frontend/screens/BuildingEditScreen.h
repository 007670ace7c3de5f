#pragma once

#include "engine/base/Vector2.h"
#include "engine/object/Ref.h"
#include "engine/routine/Routine.h"
#include "game/core/screens/UIScreen.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class Button;
class GameObject;
class Sprite;
class Text;
class UiImage;
} // namespace engine

namespace wobo {

// The yes/no question a selection item asks before it deletes or resets a building's room.
class BuildingEditScreen : public UIScreen {
public:
    engine::Ref<engine::Text> descriptionText;
    engine::Ref<engine::Text> yesText;
    engine::Ref<engine::Text> noText;
    engine::Ref<engine::Button> yesButton;
    engine::Ref<engine::Button> noButton;
    engine::Ref<engine::UiImage> buildingImage;
    std::function<void()> yesCallback;

    void Init() override;
    void OnEnter(UIScreen* /*prev*/) override {}
    void UIUpdate() override {}

    // The building's picture, the question under descKey (the key itself when it has no
    // translation) and what yes does.
    void SetData(std::shared_ptr<engine::Sprite> sprite, const std::string& descKey, std::function<void()> callback);
    void OnYes();
    void OnNo();

private:
    std::optional<engine::Vector2> pictureBox_; // the picture's box as the screen lays it out
};

// A yes/no question about clearing a building slot.
class ClearBuildingSlot : public UIScreen {
public:
    std::function<void()> action;

    void Init() override {}
    void OnEnter(UIScreen* /*prev*/) override {}
    void UIUpdate() override {}

    void OnYes();
    void OnNo();
};

} // namespace wobo
