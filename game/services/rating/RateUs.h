#pragma once

#include "engine/anim/TweenHandle.h"
#include "engine/object/AssetRef.h"
#include "engine/object/Event.h"
#include "engine/object/Ref.h"
#include "game/core/screens/UIScreen.h"

#include <string>
#include <vector>

namespace engine {
class Button;
class Text;
class UiImage;
} // namespace engine

namespace wobo {

// The overlay screen "RateUS": three faces to choose from. The happiest one, submitted, starts the
// store's review and answers true; the other two answer false and lead to the feedback form.
class RateUs : public UIScreen {
public:
    static constexpr float kSelectedSize = 160.0f;
    static constexpr float kUnselectedSize = 120.0f;

    std::vector<engine::Ref<engine::UiImage>> ratingImages;
    std::vector<engine::AssetRef> unSelectedSprites;
    std::vector<engine::AssetRef> selectedSprites;
    std::vector<std::string> answerFeedbacks;
    engine::Ref<engine::Text> feedbackText;
    engine::Ref<engine::Text> submit;
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Button> submitButton;

    int selectedRatingIndex = -1;
    int starsGiven = 0;
    bool alreadyEnabled = false;
    engine::Event<bool> handler;

    void Init() override;
    void OnEnter(UIScreen* /*prev*/) override {}
    void UIUpdate() override {}
    void OnExit(UIScreen* next) override;

    void Star(int index);
    void Submit();
    void NotNow();
    void Background();

private:
    void Rate();
    void Feedback();
    void Show(int index, bool selected);

    std::vector<engine::TweenHandle> sizeTweens_;
};

} // namespace wobo
