#pragma once

#include "engine/base/Vector2.h"
#include "engine/object/AssetRef.h"
#include "engine/routine/Routine.h"
#include "game/characters/palette/BatchPaletteContent.h"
#include "game/characters/palette/CharacterPaletteData.h"
#include "game/characters/palette/PaletteTab.h"
#include "game/core/game/ConfigNode.h"
#include "game/core/game/State.h"
#include "game/core/util/DataAsset.h"
#include "game/world/objects/SlidingPalette.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Canvas;
class RectTransform;
class UiImage;
} // namespace engine

namespace wobo {

class CharacterDatabase;
class GameSystemHandler;
class InteractiveSystem;
class PaletteObject;

// The strip along the bottom of a room's view in play mode: category buttons, a show/hide button and
// the paged characters, from which the child pulls people into the room and onto which it drops them
// back. It owns the room's character database and moves characters between its tabs and the room.
class CharacterPalette : public SlidingPaletteOf<BatchPaletteContent> {
public:
    engine::Ref<engine::RectTransform> toggleButton;
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::RectTransform> canvasTransform;
    engine::Ref<engine::RectTransform> lastSelectedButton;
    engine::Ref<engine::UiImage> toggleButtonImage;
    engine::AssetRef paletteVisibleSprite;
    engine::AssetRef paletteCancelSprite;
    // The category buttons and the category each opens, in the same order: a press names only its
    // number, and the button it came from is looked up here.
    std::vector<engine::Ref<engine::RectTransform>> categoryButtons;
    std::vector<int> categoryNumbers;
    float paletteHidePosition = -7.0f;
    float paletteShowPosition = -4.0f;
    float cameraHidePosition = 0.0f;
    float cameraShowPosition = -1.5f;
    float camOffsetY = 0.0f;
    PaletteTab currentTab;
    std::unique_ptr<CharacterDatabase> database;
    std::vector<DataAssetRef<CharacterPaletteData>> data;
    engine::AssetRef bodyWearSwitchVfx;
    bool isLoading = false;
    int currentCharacterCategoryIndex = -100;
    std::string paletteShowAudio = "sfx_expression palette open";
    std::string paletteHideAudio = "sfx_expression palette close";
    std::string categoryClickAudio = "build subcategory click";
    engine::Vector2 categorySelectSize{1.0f, 1.5f};
    engine::Vector2 categoryUnSelectSize{1.0f, 1.0f};
    GameSystemHandler* CurrentGameSystem = nullptr;

    CharacterPalette();
    CharacterPalette(const CharacterPalette& other);
    ~CharacterPalette() override;

    void Init() override;
    void IUpdate() override;
    bool OnTap(engine::Vector2 worldPos, int pointerId) override;
    bool OnHandleInteractee(IObject* interactee) override;

    engine::Routine OnSceneLoaded(InteractiveSystem* iSystem, ConfigNode configData);
    // Hides, empties the pages and puts the page's and the room's characters away, their records stored
    // for the room's save, which writes them next; each step apart, so one that fails leaves the others
    // to run.
    void OnSceneUnload();
    void TogglePalette();
    void TogglePalette(State newState) override;
    void ToggleCharacters(int types);
    void SetCurrentTab(PaletteTab tab);
    void UpdatePositions();
    void SetButtonPositions();
    bool IsObjectInCurrentScene(const std::string& guid) const;
    bool IsObjectInCurrentScene(const PaletteObject* character) const;
    void TransferObjectToCurrentScene(PaletteObject* character);
    void TransferObjectFromCurrentScene(PaletteObject* character);
    std::vector<PaletteObject*> GetCharacterLoadedInPalette() const;
    // Stores the records of the people waiting on the shown page, who stay there.
    void StorePageRecords();
    // Puts the shown page's people away, their records stored.
    void SaveState();

protected:
    // The tutorial's palette ends a transfer once the character has left the tab.
    virtual bool KeepsTransferredCharacters() const { return true; }

private:
    void AnimateCategoryButton(engine::RectTransform* button, bool selected);
    engine::RectTransform* CategoryButton(int types) const;
};

// The character palette of the scripted tutorial.
class TutorialCharacterPalette : public CharacterPalette {
protected:
    bool KeepsTransferredCharacters() const override { return false; }
};

} // namespace wobo
