#pragma once

#include "engine/object/Ref.h"
#include "engine/routine/Routine.h"
#include "game/core/screens/UIScreen.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {
class Button;
class GameObject;
class Sprite;
class Text;
class UiImage;
} // namespace engine

namespace wobo {

// The screen "GameUpdate": asks whether to start the game afresh and, when confirmed, erases every
// saved file (the folders and the settings stay) while its erase animation plays.
class GameUpdateScreen : public UIScreen {
public:
    static constexpr const char* kLastErasedTimeKey = "LAST_ERASED_TIME";

    engine::Ref<engine::GameObject> popup;
    engine::Ref<engine::GameObject> resetAnim;
    bool animationFinished = false;
    engine::Ref<engine::Text> resetTitleText;
    engine::Ref<engine::Text> resetDescText;
    engine::Ref<engine::Text> okText;
    // The longest the screen waits for its animation's end event before it closes anyway.
    float maxAnimationWait = 3.0f;

    void Init() override;
    void OnEnter(UIScreen* prev) override;
    void UIUpdate() override {}

    void ResetGame();
    void Dismiss() { OnBack(); }
    void AE_AnimationEnd();
    bool IsErasing() const { return erasing_; }

    // Erases every file below the save folder and notes when; the settings store stays as it is.
    static void EraseSaves();

private:
    engine::Routine Erase();
    bool erasing_ = false;
};

// On the erase animation's object: hands the animation's end event to the screen.
class ResetAnimationEvents : public engine::Component {
public:
    engine::Ref<GameUpdateScreen> screen;

    void AE_AnimationEnd() {
        if (screen)
            screen->AE_AnimationEnd();
    }
};

} // namespace wobo
