#pragma once

#include "engine/anim/Ease.h"
#include "engine/anim/TweenHandle.h"
#include "engine/base/Vector3.h"
#include "engine/object/AssetRef.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/routine/Routine.h"

#include <string>
#include <vector>

namespace engine {
class RectTransform;
class ScrollRect;
class UiImage;
} // namespace engine

namespace wobo {

class UIButton;

// The selection made of large panels in a horizontal strip: category buttons jump to a panel, the
// panel nearest the middle is the focused one (its button lit, the background cross-fading to the next
// picture when the focus moves), and the panel focused when leaving is scrolled to on the next visit.
class UIBasedSelectionScene : public engine::Component {
public:
    static constexpr float kStartDelay = 1.0f;
    static constexpr float kScrollDuration = 1.0f;
    static constexpr float kFadeDuration = 1.0f;
    static constexpr const char* kFlowPrefix = "New_Flow_";

    engine::Ref<engine::ScrollRect> scrollRect;
    engine::Ref<engine::RectTransform> viewport;
    // Carries a horizontal layout group (left margin, spacing) and the panels as children.
    engine::Ref<engine::RectTransform> content;
    // The panels in order, for scrolling.
    std::vector<engine::Ref<engine::RectTransform>> items;
    engine::Ease ease = engine::Ease::OutQuad;
    std::vector<engine::Ref<UIButton>> categoryButtons;
    engine::AssetRef selectedSprite;
    engine::AssetRef unselectedSprite;
    std::vector<engine::AssetRef> bgSprites;
    engine::Ref<engine::UiImage> bgImageA;
    engine::Ref<engine::UiImage> bgImageB;
    int currentBgIndex = 0;
    bool isShowingA = true;
    bool isBgFading = false;
    int currentIndex = -1;
    std::string scrollIndexKey = "scrollIndex";

    // --- bound in the editor ------------------------------------------------------------------------
    void ScrollToIndex(int index);
    void CategoryButtonClicked(engine::UiImage* buttonImage);
    // The binding's form: the category button standing for that panel.
    void CategoryButtonClickedFor(int panelIndex);
    void LoadScene(std::string sceneName);
    void LoadLevelSelectionScene(std::string sceneName);
    void LoadMainRoomCraft();
    void LoadCharacterCreatorScene(std::string characterTypeString);
    void LoadObjectCreatorScene();
    void SaveLastIndex();

    // --- internal ------------------------------------------------------------------------------------
    void StartWithDelay();
    void DetectFocusedPanel();
    void ChangeBackground();
    static engine::Vector3 GetWorldCenter(const engine::RectTransform* rectTransform);
    static void SendAnalytics(const std::string& data);
    // Never started by the scene itself: a plain linear scroll for whoever wants one.
    engine::Routine SmoothScrollTo(float targetPosition, float duration);

    // The horizontal normalised position that centres the panel at x (its left edge from the content's
    // left edge) of width w in a viewport of width viewportWidth over content of width contentWidth.
    // Content no wider than the viewport has nowhere to scroll: 0.
    static float ScrollTarget(float x, float w, float viewportWidth, float contentWidth);
    // The left edge of panel index in the content: the layout's left margin and the panels before it.
    float PanelLeft(int index) const;

    void Start() override;
    void Update() override;

private:
    void StoreIndex();
    void PaintCategoryButtons(engine::UiImage* lit);
    engine::TweenHandle scrollTween_;
    engine::TweenHandle popTween_;
};

} // namespace wobo
