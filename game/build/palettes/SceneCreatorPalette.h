#pragma once

#include "engine/anim/TweenHandle.h"
#include "engine/object/AssetRef.h"
#include "engine/object/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "game/build/palettes/CreatorCatalogue.h"
#include "game/build/palettes/CreatorContent.h"
#include "game/core/game/IslandNames.h"
#include "game/core/game/State.h"
#include "game/core/game/TownNames.h"
#include "game/world/objects/SlidingPalette.h"
#include "game/world/roles/IBuildPalette.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class AudioClip;
} // namespace engine

namespace wobo {

class SceneCreatorDataBase;
class SceneCreatorPalette;

// On every category button: the category it opens.
class EntityCategory : public engine::Component {
public:
    CategoryName category = CategoryName::None;
    engine::Ref<engine::UiImage> buttonImage;
    engine::Ref<engine::UiImage> iconImage;

    // The button's click: opens the category (the Theme button its theme) on the palette above it.
    void Select();
};

// On sub-category buttons; nothing reads it.
class EntitySubCategory : public engine::Component {
public:
    subCategoryName subCategory = subCategoryName::None;
    engine::Ref<engine::UiImage> buttonImage;
};

// The build-mode item palette, a child of the room camera: a panel sliding in from the right with a
// column of categories, a strip of sub-categories and the card grid, the arrow that folds it away and
// the two buttons that switch the room between build and play mode.
class SceneCreatorPalette : public SlidingPaletteOf<CreatorContent>, public IBuildPalette {
public:
    // The room's build palette, held by its build-mode handler in either mode; none outside a room.
    static SceneCreatorPalette* Of(const IEntity& entity);

    std::vector<DataAssetRef<SceneCreatorPaletteData>> sceneCreatorPaletteData;
    engine::Ref<engine::Transform> defaultContent;
    engine::Ref<engine::Transform> colorContent;
    std::vector<engine::Ref<engine::Transform>> ChildContents;
    std::vector<engine::Ref<engine::Transform>> colorChildContents;
    float paletteWidth = 3.0f;
    engine::Ref<engine::RectTransform> paletteFlipButton;
    engine::Ref<engine::Transform> arrowTransform;
    engine::Ref<engine::RectTransform> categoryTransform;
    engine::Ref<engine::RectTransform> categoryTransformNew;
    engine::Ref<engine::Button> firsCategory;
    engine::Ref<engine::Button> firstCategoryNew;
    engine::Ref<engine::Button> mainToggleButton;
    engine::Ref<engine::Button> playModeToggleButton;
    engine::AssetRef toggleImageOnShow;
    engine::AssetRef toggleImageOnHide;
    std::vector<engine::Ref<IObject>> tapObstruct;
    engine::AssetRef wallBrush;
    engine::AssetRef floorTile;
    engine::AssetRef colorBrush;
    engine::AssetRef warning;
    DataAssetRef<CreatorCategory> creatorCategory;
    engine::Ref<engine::RectTransform> scrollContent;
    std::string createModeAudio = "bg_create mode";
    std::string creatorModeToggleAudio = "create mode toggle";
    std::string playModeToggleAudio = "play mode toggle";
    std::string paletteShowAudio = "palette toggle audio";
    std::string paletteHideAudio = "palette toggle audio";
    std::string categoryClickAudio = "build category click";
    std::string subCategoryClickAudio = "build subcategory click";
    // How far apart the sub-category buttons stand in their strip, left to right.
    float subCategorySpacing = 1.0f;
    // How far above the view's bottom the category column must end (room for the arrow below it).
    float categoryBottomMargin = 0.5f;

    float paletteHidePosition = 0.0f;
    float paletteShowPosition = 0.0f;
    engine::Vector3 localPos;
    std::unique_ptr<SceneCreatorDataBase> sceneCreatorDataBase;
    CategoryName currentCategory = CategoryName::None;
    subCategoryName currentSubCategory = subCategoryName::None;
    engine::Ref<engine::UiImage> previousCategoryImage;
    engine::Ref<engine::UiImage> previousCategoryIconImage;
    engine::Ref<engine::UiImage> previousSubCategoryImage;
    std::shared_ptr<engine::AudioClip> createModeClip;
    TownNames currTownName = TownNames::RoomCraft;
    IslandNames currIslandName = IslandNames::None;
    State PreviousToggleState = State::Hidden;
    float gap = 1.4f;
    float buttonOffset = -1.4f;

    SceneCreatorPalette();
    SceneCreatorPalette(const SceneCreatorPalette& other);
    ~SceneCreatorPalette() override;

    // --- own virtual operations, in slot order ----------------------------------------------------
    virtual void LoadSubCategory(EntityCategory& type);
    virtual void TogglePaletteButton();

    // Orders the catalogue for the room: the room's entries first (reversed), then the town's, then
    // the rest, each once. Called before the palette joins the room.
    void SetWorld(IslandNames islandName, TownNames townName);
    // The catalogue entries as SetWorld ordered them; those that do not load are left out.
    std::vector<std::shared_ptr<SceneCreatorPaletteData>> LoadedCatalogue() const;

    void Init() override;
    void IUpdate() override;
    bool OnTap(engine::Vector2 worldPos, int pointerId) override;

    // --- the build palette a dragged object sees ------------------------------------------------------
    State Showing() const override { return IsShowing; }
    State ShownBeforeDrag() const override { return PreviousToggleState; }
    float PaletteLeft() const override { return Left(); }

    void TogglePalette(State newState) override;
    void TogglePalette();
    void FlipCreatorPaletteState();
    void UpdateToggleButtonUI();
    void LoadThemes(EntityCategory& type);
    void ToggleCategory(engine::UiImage* image, Category& category, subCategoryName sub, bool playAudioOnTap);
    void SendAnalyticsEvents(const std::string& objectName);
    void ResetScene() {}
    void UpdatePositions();
    void SetPositions();
    // The category strip in use (the newer one unless the setting says otherwise).
    engine::RectTransform* CategoryStrip() const { return categoryStrip_.Get(); }
    // The sub-category buttons made for the open category, in order.
    const std::vector<engine::Ref<engine::Button>>& SubCategoryButtons() const { return subCategoryButtons_; }

private:
    void ClearScrollContent();
    void SelectCategoryButton(EntityCategory& type, bool resetIcon);
    void ShowModeButtons(bool buildMode);
    void SlideFlipButton(float toX);
    // The category of the open sub-category buttons, whatever asset holds it.
    std::shared_ptr<CreatorCategory> Categories() const;

    engine::Ref<engine::RectTransform> categoryStrip_;
    std::vector<engine::Ref<engine::Button>> subCategoryButtons_;
    std::shared_ptr<CreatorCategory> categories_;
    engine::TweenHandle flipTween_;
    bool inTutorial_ = false;
};

// The build palette of the scripted tutorial.
class TutorialCreatorPalette : public SceneCreatorPalette {};

} // namespace wobo
