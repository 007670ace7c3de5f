#pragma once

#include "engine/base/Color.h"
#include "engine/object/AssetRef.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/routine/Routine.h"
#include "game/core/game/CharacterType.h"
#include "game/creator/assets/CCItemCategoryType.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class ParticleSystem;
class RecyclableList;
class RectTransform;
class Sprite;
class Transform;
} // namespace engine

namespace wobo {

class CCAssetManagerBase;
class CharacterCreatorInteractiveSystem;
class IMannequin;
class InteractiveSystem;
class RecyclableCCCategoryDataSource;
class RecyclableCharacterTypeDataSource;
template <class T> class RecyclableWearableAssetDataSource;
class WearableAsset;
struct ItemCategory;

// The creator panel: the category column, the item grid, the colour strip and the character-type list,
// with save, reset, random look and leave, all working on the one mannequin on display.
class CharacterCreator : public engine::Component {
public:
    // Set in the scene.
    std::vector<engine::AssetRef> characterAssetManagerList;
    engine::Ref<engine::RecyclableList> itemScrollRect;
    engine::Ref<engine::RecyclableList> colorScrollRect;
    engine::Ref<RecyclableCCCategoryDataSource> categoryDataSource;
    engine::Ref<engine::RectTransform> colorPanel;
    engine::Ref<engine::RectTransform> characterTypeItemPrefab;
    engine::Ref<engine::Transform> selectedCharacter;
    engine::AssetRef transparentSprite;
    engine::AssetRef emptyItemSprite;
    engine::Ref<engine::ParticleSystem> poofEffect;
    engine::AssetRef selectColorSprite;
    engine::Color selectCategoryColor = engine::Color::white();
    engine::Color unselectCategoryColor = engine::Color::white();
    engine::AssetRef selectCategorySprite;
    engine::AssetRef unselectCategorySprite;
    engine::Color selectItemColor = engine::Color::white();
    engine::Color unselectItemColor = engine::Color::white();
    std::string categoryClickAudio = "build subcategory click";
    std::string itemClickAudio = "build category click";
    std::string characterSaveAudio = "play mode toggle";

    static constexpr float colorPanelHideX = -7.86f;
    static constexpr float colorPanelShowX = -9.0f;

    // Run state.
    engine::Ref<IMannequin> character;
    CCItemCategoryType currCcItemCategory = CCItemCategoryType::None;
    std::unique_ptr<RecyclableWearableAssetDataSource<WearableAsset>> recyclableWearableAssetData;
    std::unique_ptr<RecyclableWearableAssetDataSource<WearableAsset>> recyclableColorAssetData;
    std::unique_ptr<RecyclableCharacterTypeDataSource> recyclableCharacterTypeDataSource;
    bool settingNewCharacter = false;

    CharacterCreator();
    CharacterCreator(const CharacterCreator& other);
    ~CharacterCreator() override;

    // Background of an unselected colour cell and picture of an empty choice; set by Init.
    static std::shared_ptr<engine::Sprite> TransparentSprite();
    static std::shared_ptr<engine::Sprite> EmptyItemSprite();

    CharacterCreatorInteractiveSystem* iSystem() const;
    CCAssetManagerBase* currentAssetManager() const { return currentAssetManager_.get(); }
    // The catalogues, loaded once from characterAssetManagerList; those that cannot be had are left out.
    const std::vector<std::shared_ptr<CCAssetManagerBase>>& AssetManagers();

    // --- called by the scene ----------------------------------------------------------------------
    void Init(InteractiveSystem* system);
    void UpdateCategoryData(CharacterType type);
    void UpdateCategoryData(std::shared_ptr<CCAssetManagerBase> assetManager);
    void SetCharacter(IMannequin* mannequin, bool lerp);
    std::string GetManequinGuid(CharacterType type);
    std::shared_ptr<CCAssetManagerBase> GetAssetManager(CharacterType type);
    void SaveData();

    // --- called by the cells ------------------------------------------------------------------------
    void OnCategorySelected(const ItemCategory& category);
    void OnCCItemClick(WearableAsset* asset);
    void OnColorItemClick(WearableAsset* asset);
    void OnCharacterTypeItemClick(CharacterType type);

    // --- the panel's buttons --------------------------------------------------------------------------
    void GreenButtonClicked();
    void UIScreenCallBack();
    void OnReset();
    void ApplyRandomAssets();
    void OnCharacterTypeCategorySelected();
    void PlaySoundOnButtonPress(engine::AssetRef clip);
    // The "CharacterReset" screen's confirm action.
    void Reset();

    void OnDestroy() override;

private:
    void UpdateItemContentCellSize(CCItemCategoryType type);
    void SelectFirstCategory();
    void SlideColorPanel(float x);
    void PlayPoof();
    void PlaySound(const std::string& name);
    engine::Routine ResetRoutine();
    // Item grid layouts.
    void SetItemGrid(int columns, float cell, float spacing);
    // After a type switch the item grid lists the new catalogue's items of the category shown.
    void ReloadItemGridForSwitch();

    engine::Ref<CharacterCreatorInteractiveSystem> iSystem_;
    std::shared_ptr<CCAssetManagerBase> currentAssetManager_;
    std::vector<std::shared_ptr<CCAssetManagerBase>> assetManagers_;
    bool assetManagersLoaded_ = false;
    engine::Ref<engine::RectTransform> itemCellTemplate_;
};

} // namespace wobo
