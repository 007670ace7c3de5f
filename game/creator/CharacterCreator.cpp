/*
 * Runs the creator panel: taps on categories, items, colours and character types become changes to
 * the one mannequin in `character` and reloads of the lists beside it. Init has to come first,
 * since it creates the data sources and remembers the interactive system that supplies figures,
 * display positions and saving. UpdateCategoryData makes a type's catalogue current, and the
 * category handlers then fill the lists from it, with currCcItemCategory recording what is shown.
 * Reset runs as a routine, and settingNewCharacter holds off a second reset and the green button
 * until it ends.
 */
#include "game/creator/CharacterCreator.h"

#include "engine/anim/TweenManager.h"
#include "engine/anim/Tweens.h"
#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/routine/Routine.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RecyclableList.h"
#include "game/core/assets/AssetLoader.h"
#include "game/core/assets/CustomAssetManager.h"
#include "game/core/audio/SoundManager.h"
#include "game/core/game/GameManager.h"
#include "game/core/screens/ScreenManager.h"
#include "game/core/util/EnumText.h"
#include "game/creator/CharacterCreatorInteractiveSystem.h"
#include "game/creator/assets/CharacterAssetManager.h"
#include "game/creator/cells/RecyclableCCCategoryDataSource.h"
#include "game/creator/cells/RecyclableCharacterTypeDataSource.h"
#include "game/creator/cells/RecyclableWearableAssetDataSource.h"
#include "game/creator/mannequins/IMannequin.h"
#include "game/creator/CharacterResetScreen.h"
#include "game/services/analytics/AnalyticsManager.h"
#include "game/services/analytics/EventName.h"
#include "game/services/analytics/ParameterName.h"

namespace wobo {

namespace {

// Null when no sprite library is current or the reference is empty; Init passes the result on as
// it is.
std::shared_ptr<engine::Sprite> SpriteOf(const engine::AssetRef& ref) {
    engine::SpriteLibrary* sprites = engine::SpriteLibrary::Current();
    return sprites && !ref.empty() ? sprites->Get(ref.guid) : nullptr;
}

constexpr const char* kResetScreen = "CharacterReset";

} // namespace

// The constructors and the destructor are defined here because the data source types held by
// unique_ptr are complete here, while the header only forward declares them.
CharacterCreator::CharacterCreator() = default;

// Copies just what the scene sets. The run state starts afresh: the data sources are built with a
// pointer to their panel, so a copy has to get its own from Init.
CharacterCreator::CharacterCreator(const CharacterCreator& other)
    : engine::Component(other), characterAssetManagerList(other.characterAssetManagerList),
      itemScrollRect(other.itemScrollRect), colorScrollRect(other.colorScrollRect),
      categoryDataSource(other.categoryDataSource), colorPanel(other.colorPanel),
      characterTypeItemPrefab(other.characterTypeItemPrefab), selectedCharacter(other.selectedCharacter),
      transparentSprite(other.transparentSprite), emptyItemSprite(other.emptyItemSprite), poofEffect(other.poofEffect),
      selectColorSprite(other.selectColorSprite), selectCategoryColor(other.selectCategoryColor),
      unselectCategoryColor(other.unselectCategoryColor), selectCategorySprite(other.selectCategorySprite),
      unselectCategorySprite(other.unselectCategorySprite), selectItemColor(other.selectItemColor),
      unselectItemColor(other.unselectItemColor), categoryClickAudio(other.categoryClickAudio),
      itemClickAudio(other.itemClickAudio), characterSaveAudio(other.characterSaveAudio) {}

CharacterCreator::~CharacterCreator() = default;

std::shared_ptr<engine::Sprite> CharacterCreator::TransparentSprite() {
    return CreatorItemSprites::TransparentSprite();
}

std::shared_ptr<engine::Sprite> CharacterCreator::EmptyItemSprite() {
    return CreatorItemSprites::EmptyItemSprite();
}

CharacterCreatorInteractiveSystem* CharacterCreator::iSystem() const {
    return iSystem_.Get();
}

const std::vector<std::shared_ptr<CCAssetManagerBase>>& CharacterCreator::AssetManagers() {
    if (assetManagersLoaded_)
        return assetManagers_;
    // Set before the loop, so a catalogue that fails to load is left out for good rather than
    // tried again on the next call.
    assetManagersLoaded_ = true;
    for (const engine::AssetRef& ref : characterAssetManagerList) {
        std::shared_ptr<CCAssetManagerBase> catalogue = AssetLoader::LoadAssetByGUID<CharacterAssetManager>(ref.guid);
        if (!catalogue) {
            engine::Log::Warning("CharacterCreator: the catalogue " + ref.guid +
                                 " cannot be had; its type is left out");
            continue;
        }
        assetManagers_.push_back(std::move(catalogue));
    }
    return assetManagers_;
}

// --- set up by the scene ---------------------------------------------------------------------------

void CharacterCreator::Init(InteractiveSystem* system) {
    // The cast gives null for another kind of system. The handlers below check for that and carry
    // on without it.
    iSystem_ = dynamic_cast<CharacterCreatorInteractiveSystem*>(system);
    recyclableWearableAssetData = std::make_unique<RecyclableWearableAssetDataSource<WearableAsset>>(this);
    recyclableColorAssetData = std::make_unique<RecyclableWearableAssetDataSource<WearableAsset>>(this);
    recyclableCharacterTypeDataSource = std::make_unique<RecyclableCharacterTypeDataSource>(this);
    if (engine::RecyclableList* items = itemScrollRect.Get()) {
        items->SetDataSource(recyclableWearableAssetData.get());
        // Keeps the scene's own cell, because the category and type handlers overwrite
        // prototypeCell and a category without a template needs this one back.
        itemCellTemplate_ = items->prototypeCell;
    }
    if (RecyclableCCCategoryDataSource* categories = categoryDataSource.Get())
        categories->Init(this);
    if (engine::RecyclableList* colors = colorScrollRect.Get())
        colors->SetDataSource(recyclableColorAssetData.get());
    settingNewCharacter = false;
    CreatorItemSprites::Set(SpriteOf(transparentSprite), SpriteOf(emptyItemSprite));
    // Loads the catalogues now, so that the first type switch finds them ready.
    AssetManagers();
}

// The first match wins if two catalogues have the same type; null if none has it.
std::shared_ptr<CCAssetManagerBase> CharacterCreator::GetAssetManager(CharacterType type) {
    for (const std::shared_ptr<CCAssetManagerBase>& catalogue : AssetManagers())
        if (catalogue->characterType == type)
            return catalogue;
    return nullptr;
}

std::string CharacterCreator::GetManequinGuid(CharacterType type) {
    std::shared_ptr<CCAssetManagerBase> catalogue = GetAssetManager(type);
    return catalogue ? catalogue->mannequinGuid : std::string();
}

// For a type without a catalogue the overload returns early, so the earlier catalogue stays
// current and its first category is selected.
void CharacterCreator::UpdateCategoryData(CharacterType type) {
    UpdateCategoryData(GetAssetManager(type));
    SelectFirstCategory();
}

void CharacterCreator::SelectFirstCategory() {
    RecyclableCCCategoryDataSource* categories = categoryDataSource.Get();
    if (categories && !categories->cachedCells.empty()) {
        categories->SelectFirstCategory();
        return;
    }
    // No column to tap: the first category is chosen all the same.
    if (currentAssetManager_ && !currentAssetManager_->GetCCItemCategories().empty())
        OnCategorySelected(currentAssetManager_->GetCCItemCategories().front());
}

void CharacterCreator::UpdateCategoryData(std::shared_ptr<CCAssetManagerBase> assetManager) {
    if (!assetManager)
        return;
    // The parameter is empty after the move, so the code below reads the member.
    currentAssetManager_ = std::move(assetManager);
    if (RecyclableCCCategoryDataSource* categories = categoryDataSource.Get())
        categories->ReloadCategory(currentAssetManager_->GetCCItemCategories());
}

// The second argument is ignored: the figure moves and scales to its place over 0.6 seconds either
// way.
void CharacterCreator::SetCharacter(IMannequin* mannequin, bool /*lerp*/) {
    if (!mannequin)
        return;
    CharacterCreatorInteractiveSystem* system = iSystem_.Get();
    const float scale = system ? system->characterDisplayScale : 1.8f;
    const engine::Vector3 at = system ? system->DisplayPositionOf(*mannequin)
                                      : mannequin->PositionAfterSettingOffset({0.1f, 1.7f, -5.0f}, scale);
    // The parent is set before the tweens start, as their targets are local to it.
    mannequin->transform()->SetParent(selectedCharacter.Get(), true);
    engine::Tweens::LocalMove(mannequin->transform(), at, 0.6f);
    engine::Tweens::Scale(mannequin->transform(), engine::Vector3(scale, scale, scale), 0.6f);
    character = mannequin;
}

// --- the lists -------------------------------------------------------------------------------------

void CharacterCreator::SetItemGrid(int columns, float cell, float spacing) {
    // The layout sits on the list's content object; if the list, the content or the layout is
    // missing, the call does nothing.
    engine::RecyclableList* items = itemScrollRect.Get();
    engine::RectTransform* content = items ? items->content.Get() : nullptr;
    engine::GridLayoutGroup* grid = content ? content->gameObject()->GetComponent<engine::GridLayoutGroup>() : nullptr;
    if (!grid)
        return;
    grid->constraint = engine::GridConstraint::FixedColumnCount;
    grid->constraintCount = columns;
    grid->cellSize = {cell, cell};
    grid->spacing = {spacing, spacing};
}

void CharacterCreator::UpdateItemContentCellSize(CCItemCategoryType type) {
    if (type == CCItemCategoryType::CharacterType)
        SetItemGrid(2, 3.5f, 0.25f);
    else if (type == CCItemCategoryType::SkinTone)
        SetItemGrid(4, 1.5f, 0.415f);
    else
        SetItemGrid(3, 2.25f, 0.25f);
}

void CharacterCreator::SlideColorPanel(float x) {
    engine::RectTransform* panel = colorPanel.Get();
    if (!panel)
        return;
    // Ends a slide still under way, otherwise two quick taps would leave two tweens pulling the
    // panel to different places.
    if (engine::TweenManager* tweens = engine::TweenManager::Current())
        tweens->KillAll(panel, false);
    // The lambdas are called after this function has returned, so they hold a checked Ref instead
    // of the raw pointer and do nothing once the panel is gone.
    engine::Ref<engine::RectTransform> ref(panel);
    engine::Tweens::AnchoredPosition([ref] { return ref ? ref->anchoredPosition() : engine::Vector2(); },
                                     [ref](engine::Vector2 v) {
                                         if (ref)
                                             ref->SetAnchoredPosition(v);
                                     },
                                     {x, panel->anchoredPosition().y}, 0.225f, panel)
        .SetEase(engine::Ease::OutQuad);
}

void CharacterCreator::OnCategorySelected(const ItemCategory& category) {
    // Choosing the category already shown does nothing. A caller that needs a reload has to clear
    // currCcItemCategory first, as ReloadItemGridForSwitch does.
    if (currCcItemCategory == category.categoryType)
        return;
    currCcItemCategory = category.categoryType;
    UpdateItemContentCellSize(category.categoryType);
    engine::RecyclableList* items = itemScrollRect.Get();
    if (items) {
        // A category may bring its own cell. If it names none, or the one named has no
        // RectTransform, the scene's cell is put back, since the category shown before may have
        // left another in place.
        engine::GameObject* cellTemplate =
            category.cellTemplate.empty()
                ? nullptr
                : AssetLoader::LoadAssetByGUID<engine::GameObject>(category.cellTemplate.guid);
        if (auto* rect = cellTemplate ? dynamic_cast<engine::RectTransform*>(cellTemplate->transform()) : nullptr)
            items->prototypeCell = rect;
        else if (itemCellTemplate_)
            items->prototypeCell = itemCellTemplate_;
    }
    if (recyclableWearableAssetData && currentAssetManager_)
        recyclableWearableAssetData->UpdateWearableAssetList(
            currentAssetManager_->GetAllWearableAssetsList(category.categoryType));
    if (items) {
        // Set again on each selection because the character-type list puts its own source into
        // this same item list.
        items->SetDataSource(recyclableWearableAssetData.get());
        items->ReloadData();
    }
    PlaySound(categoryClickAudio);
    // Only a category with editable colours refills the strip; for the others it slides away with
    // its old content.
    if (category.canEditColor) {
        if (recyclableColorAssetData && currentAssetManager_)
            recyclableColorAssetData->UpdateWearableAssetList(
                currentAssetManager_->GetAllColorAssetsList(category.categoryType));
        if (engine::RecyclableList* colors = colorScrollRect.Get())
            colors->ReloadData();
        SlideColorPanel(colorPanelShowX);
    } else {
        SlideColorPanel(colorPanelHideX);
    }
}

// Shows the character types in the item list that the wearables also use, by swapping its cell and
// its data source. Unlike OnCategorySelected it has no early return, so a second tap builds the
// list again.
void CharacterCreator::OnCharacterTypeCategorySelected() {
    SlideColorPanel(colorPanelHideX);
    currCcItemCategory = CCItemCategoryType::CharacterType;
    if (recyclableCharacterTypeDataSource)
        recyclableCharacterTypeDataSource->ResetData();
    PlaySound(categoryClickAudio);
    UpdateItemContentCellSize(CCItemCategoryType::CharacterType);
    if (engine::RecyclableList* items = itemScrollRect.Get()) {
        if (characterTypeItemPrefab)
            items->prototypeCell = characterTypeItemPrefab;
        items->SetDataSource(recyclableCharacterTypeDataSource.get());
        items->ReloadData();
    }
}

// Needs a current catalogue; OnCharacterTypeItemClick sets one just before the call.
void CharacterCreator::ReloadItemGridForSwitch() {
    // The type list stays as it is (the switch may have come from it); any other list follows the new
    // catalogue, so no item of the old type reaches the new mannequin.
    if (currCcItemCategory == CCItemCategoryType::CharacterType || currCcItemCategory == CCItemCategoryType::None)
        return;
    const CCItemCategoryType shown = currCcItemCategory;
    // Gets past the early return in OnCategorySelected, which would otherwise see the same
    // category and leave the old catalogue's items in the grid.
    currCcItemCategory = CCItemCategoryType::None;
    for (const ItemCategory& category : currentAssetManager_->GetCCItemCategories()) {
        if (category.categoryType == shown) {
            OnCategorySelected(category);
            return;
        }
    }
    // The new type has no such category: its first one is shown.
    SelectFirstCategory();
}

void CharacterCreator::OnCharacterTypeItemClick(CharacterType type) {
    // Opening a slot comes through here too. In an adult scene Adult is already current and
    // nothing happens; in a pet scene a new slot starts on the adult catalogue and is switched
    // now.
    if (currentAssetManager_ && currentAssetManager_->characterType == type)
        return;
    std::shared_ptr<CCAssetManagerBase> catalogue = GetAssetManager(type);
    if (!catalogue)
        return;
    // The catalogue has to be current before the figure is fetched, because
    // GetNewMannequinFromCache asks the panel for it to decide which type to give.
    UpdateCategoryData(catalogue);
    if (CharacterCreatorInteractiveSystem* system = iSystem_.Get())
        character = system->GetNewMannequinFromCache();
    // Comes after `character` is replaced, so the reloaded lists belong to the figure now on
    // display.
    ReloadItemGridForSwitch();
    PlayPoof();
    PlaySound(itemClickAudio);
}

void CharacterCreator::OnCCItemClick(WearableAsset* asset) {
    if (IMannequin* shown = character.Get(); shown && asset) {
        // The skin tones are their category's items and its colours at once: a tapped tone is a colour.
        if (currCcItemCategory == CCItemCategoryType::SkinTone)
            shown->ApplyColorAsset(asset, currCcItemCategory);
        else
            shown->ApplyWearableAsset(asset, currCcItemCategory);
    }
    // The strip follows the tapped item, not the category: an item without editable colours hides
    // it even in a category that had slid it in.
    SlideColorPanel(CanEditColor(asset) ? colorPanelShowX : colorPanelHideX);
    PlaySound(itemClickAudio);
}

void CharacterCreator::OnColorItemClick(WearableAsset* asset) {
    if (IMannequin* shown = character.Get(); shown && asset)
        shown->ApplyColorAsset(asset, currCcItemCategory);
    PlaySound(itemClickAudio);
    if (recyclableWearableAssetData)
        recyclableWearableAssetData->UpdateCellColors();
}

// --- the buttons -----------------------------------------------------------------------------------

void CharacterCreator::ApplyRandomAssets() {
    PlayPoof();
    if (IMannequin* shown = character.Get())
        shown->ApplyRandomAssets(currentAssetManager_.get());
    // The event records the press, so it is sent even when no figure is shown.
    AnalyticsManager::Builder(EventName::CharacterCreatorUI)
        .Add(ParameterName::CategoryName, std::string("RandomButton"))
        .Send();
}

// Shared by the green button, the ways back and pausing. Without a figure nothing happens, not
// even the sound.
void CharacterCreator::SaveData() {
    IMannequin* shown = character.Get();
    if (!shown)
        return;
    PlaySound(characterSaveAudio);
    CustomAssetManager::SaveCustomizable(shown);
    if (CharacterCreatorInteractiveSystem* system = iSystem_.Get()) {
        // The state is stored before the set-aside figures are destroyed. ResetCharacterCache
        // spares the figure in `character`, so `shown` can still be used for the analytics call
        // below.
        system->SaveCharacterState(shown);
        system->ResetCharacterCache();
    }
    shown->SendAnalyticsEvents();
}

// Ignored during a reset, because the routine is about to replace the figure that would be saved
// and sent back to its slot.
void CharacterCreator::GreenButtonClicked() {
    if (settingNewCharacter)
        return;
    SaveData();
    if (CharacterCreatorInteractiveSystem* system = iSystem_.Get())
        system->ReverseTransition(character.Get());
}

// Saves and hands over to the game manager's back action, where GreenButtonClicked returns to the
// slot grid.
void CharacterCreator::UIScreenCallBack() {
    SaveData();
    if (GameManager* manager = GameManager::Instance())
        manager->OnBack();
}

void CharacterCreator::OnReset() {
    auto* screen = dynamic_cast<CharacterResetScreen*>(ScreenManager::LoadScreen(kResetScreen));
    if (!screen) {
        engine::Log::Warning("CharacterCreator: the reset screen cannot be had, so nothing is reset");
        return;
    }
    // The screen may outlast this panel, so its callback holds a Ref and skips the reset once the
    // panel is gone.
    engine::Ref<CharacterCreator> self(this);
    screen->callBack = [self] {
        if (self)
            self->Reset();
    };
    ScreenManager::SetScreen(screen);
}

void CharacterCreator::Reset() {
    if (!character || settingNewCharacter)
        return;
    AnalyticsManager::Builder(EventName::CharacterCreatorUI)
        .Add(ParameterName::CategoryName, std::string("ResetButton"))
        .Send();
    // Set before the routine starts, so a second press during its 0.2 second wait is turned away.
    settingNewCharacter = true;
    StartRoutine(ResetRoutine());
}

engine::Routine CharacterCreator::ResetRoutine() {
    PlayPoof();
    co_await engine::WaitSeconds{0.2f};
    // Looked up after the wait, since either may have been destroyed during it.
    CharacterCreatorInteractiveSystem* system = iSystem_.Get();
    IMannequin* shown = character.Get();
    if (system && shown) {
        IMannequin* made = system->ResetCustomCharacter(shown);
        // ResetCustomCharacter gives back the old figure when no new one can be made, so `made`
        // may be `shown` itself, perhaps still moving. Its tweens are stopped first, or they would
        // overwrite the position and scale set here.
        if (made) {
            const float scale = system->characterDisplayScale;
            if (engine::TweenManager* tweens = engine::TweenManager::Current())
                tweens->KillAll(made->transform(), false);
            made->transform()->SetLocalPosition(system->DisplayPositionOf(*made));
            made->transform()->SetLocalScale({scale, scale, scale});
        }
        character = made;
    }
    // Stands outside the condition, so losing the system or the figure during the wait doesn't
    // leave the buttons blocked.
    settingNewCharacter = false;
}

// Takes a clip asset and loads it by its guid, unlike PlaySound, which passes a name to the sound
// manager.
void CharacterCreator::PlaySoundOnButtonPress(engine::AssetRef clip) {
    GameManager* manager = GameManager::Instance();
    SoundManager* sound = manager ? manager->soundManager.Get() : nullptr;
    if (!sound || clip.empty())
        return;
    if (std::shared_ptr<engine::AudioClip> loaded = AssetLoader::LoadAssetByGUID<engine::AudioClip>(clip.guid))
        sound->PlayOneShot(loaded, 0.4f);
}

void CharacterCreator::PlayPoof() {
    if (engine::ParticleSystem* poof = poofEffect.Get()) {
        // Activated before Play in case the effect's object was switched off.
        poof->gameObject()->SetActive(true);
        poof->Play();
    }
}

void CharacterCreator::PlaySound(const std::string& name) {
    GameManager* manager = GameManager::Instance();
    if (SoundManager* sound = manager ? manager->soundManager.Get() : nullptr)
        sound->PlayOneShot(name, 1.0f);
}

// The data sources were given a pointer to this panel, so they are released as soon as it is
// destroyed.
void CharacterCreator::OnDestroy() {
    recyclableWearableAssetData.reset();
    recyclableColorAssetData.reset();
    recyclableCharacterTypeDataSource.reset();
}

} // namespace wobo
