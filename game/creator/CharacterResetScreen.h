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

// The character creator's question before a character is reset to its first look.
class CharacterResetScreen : public UIScreen {
public:
    std::function<void()> callBack;

    void Init() override {}
    void OnEnter(UIScreen* /*prev*/) override {}
    void UIUpdate() override {}
    bool OnBack() override;

    void OnReset();
    void OnCancel() { OnBack(); }
};

// Whether to keep a character being made: save runs callBack, cancel runs cancelCallBack and goes
// back; back only closes the screen and lets the back action go on.
class CharacterSave : public UIScreen {
public:
    std::function<void()> callBack;
    std::function<void()> cancelCallBack;

    void Init() override {}
    void OnEnter(UIScreen* /*prev*/) override {}
    void UIUpdate() override {}
    bool OnBack() override;

    void OnSave();
    void OnCancel();
    void OnCross();
};

} // namespace wobo
