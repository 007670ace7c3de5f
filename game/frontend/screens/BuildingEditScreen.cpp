/*
 * Puts yes/no questions to the player and runs a stored callback on yes, while no just closes the
 * screen. For BuildingEditScreen, Init sets the labels and connects the buttons once, and SetData
 * supplies the picture, the question and the callback each time. ClearBuildingSlot keeps only an
 * action and has no setup of its own.
 */
#include "game/frontend/screens/BuildingEditScreen.h"

#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/core/screens/ScreenManager.h"
#include "game/services/plugin/PluginManager.h"

#include <algorithm>

namespace wobo {

void BuildingEditScreen::Init() {
    if (yesText)
        yesText->text = PluginManager::Text("yes", "Yes");
    if (noText)
        noText->text = PluginManager::Text("no", "No");
    if (yesButton)
        yesButton->onClick.AddListener(this, [this] { OnYes(); });
    if (noButton)
        noButton->onClick.AddListener(this, [this] { OnNo(); });
}

void BuildingEditScreen::SetData(std::shared_ptr<engine::Sprite> sprite, const std::string& descKey,
                                 std::function<void()> callback) {
    if (buildingImage) {
        engine::RectTransform* rect = buildingImage->rectTransform();
        // Taken only on the first call, since the size is changed below and a later reading would
        // give the last picture's size instead of the box.
        if (rect && !pictureBox_)
            pictureBox_ = rect->sizeDelta();
        buildingImage->SetSprite(std::move(sprite));
        buildingImage->SetNativeSize();
        if (rect) {
            // The native size is enlarged by 1.3 and then limited by the box. A picture of 400 by
            // 200 becomes 520 by 260; in a box of 260 by 260 the factor is 0.5, which gives 260 by
            // 130.
            engine::Vector2 size = rect->sizeDelta() * 1.3f;
            // A picture drawn larger than the box the question leaves for it would cover the words:
            // it shrinks into the box, keeping its shape.
            if (size.x > 0.0f && size.y > 0.0f && pictureBox_->x > 0.0f && pictureBox_->y > 0.0f)
                size = size * std::min({1.0f, pictureBox_->x / size.x, pictureBox_->y / size.y});
            rect->SetSizeDelta(size);
        }
    }
    if (descriptionText)
        descriptionText->text = PluginManager::Text(descKey.c_str(), descKey.c_str());
    yesCallback = std::move(callback);
}

void BuildingEditScreen::OnYes() {
    // The callback may open a screen of its own; this one closes first either way.
    std::function<void()> callback = yesCallback;
    if (callback)
        callback();
    ScreenManager::SetScreen(nullptr);
}

void BuildingEditScreen::OnNo() {
    ScreenManager::SetScreen(nullptr);
}

void ClearBuildingSlot::OnYes() {
    // A local copy, so the action can still run if closing the screen changes or destroys the
    // member. The action comes after the closing, so a screen it opens isn't closed again.
    std::function<void()> run = action;
    ScreenManager::SetScreen(nullptr);
    if (run)
        run();
}

void ClearBuildingSlot::OnNo() {
    ScreenManager::SetScreen(nullptr);
}

} // namespace wobo
