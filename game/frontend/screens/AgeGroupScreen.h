#pragma once

#include "engine/object/AssetRef.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/routine/Routine.h"
#include "game/core/screens/UIScreen.h"

#include <string>
#include <vector>

namespace engine {
class Button;
class ScrollRect;
class Toggle;
} // namespace engine

namespace wobo {

// The screen "UserAgeGroupScreen": the player picks an age group once; back does nothing here.
class AgeGroupScreen : public UIScreen {
public:
    static constexpr const char* kUserAgeDefinedKey = "UserAgeDefined";
    static constexpr const char* kUserAgeRangeKey = "UserAgeRange";

    std::vector<engine::Ref<engine::Toggle>> ageToggleButtons;
    engine::Ref<engine::Button> submitButton;
    engine::AssetRef selectedSprite;
    engine::AssetRef unSelectSprite;
    engine::Ref<engine::Toggle> currentSelectedToggle;
    int currentSelectedIndex = -1;

    void Init() override;
    void OnEnter(UIScreen* prev) override;
    void UIUpdate() override {}
    bool OnBack() override { return false; }

    void OnAgeSelected(engine::Toggle* toggle, int index);
    void OnSubmitButtonClicked();
    void OnButtonClicked(std::string age);
    // The analytics text of an age group's place in the list; empty for any other.
    static std::string AgeGroupName(int index);

private:
    void Finish();
};

// Scrolls a scroll view from its bottom to its top once when its scene starts, input held off
// meanwhile.
class ScrollBottomToTop : public engine::Component {
public:
    engine::Ref<engine::ScrollRect> scrollRect;
    float scrollDuration = 1.0f;

    void Start() override;

private:
    engine::Routine Run();
};

} // namespace wobo
