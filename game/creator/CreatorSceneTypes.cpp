/*
 * Makes the creator's scene classes reachable by string name, pairing each class with a chain of
 * named fields and, for some, named operations. It creates no objects and sets no values: the
 * registry receives only names and pointers to members, which are applied to an instance later.
 * The function has to run before a lookup of these names can succeed. The strings are the lookup
 * keys, while the member pointers bind them to the C++ code.
 */
#include "game/creator/CreatorSceneTypes.h"

#include "engine/object/TypeRegistry.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RecyclableList.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiImage.h"
#include "game/creator/CharacterCreator.h"
#include "game/creator/CharacterCreatorInteractiveSystem.h"
#include "game/creator/MakeMannequin.h"
#include "game/creator/cells/CCCategoryCell.h"
#include "game/creator/cells/CCItemCell.h"
#include "game/creator/cells/CharacterSlotCell.h"
#include "game/creator/cells/CharacterTypeItemCell.h"
#include "game/creator/cells/RecyclableCCCategoryDataSource.h"
#include "game/creator/mannequins/IMannequin.h"

namespace wobo {

void RegisterCreatorSceneTypes() {
    // The reference is essential: each chain below must add to the one shared registry, not to a
    // local copy.
    engine::TypeRegistry& registry = engine::TypeRegistry::Instance();
    using System = CharacterCreatorInteractiveSystem;
    // Of the registrations here, this one alone names a base class. Run state such as
    // isCreatorOpen and characterStatesData is left out, and so is totalCharacterSlots, which
    // therefore cannot be set by name through this chain and starts at 50. No operations are
    // listed either: OnCharacterSlotSelected and the rest are reached from C++.
    registry.Register<System>("CharacterCreatorInteractiveSystem")
        .Base<InteractiveSystem>()
        .Field("canvasTransform", &System::canvasTransform)
        .Field("creatorPanel", &System::creatorPanel)
        .Field("buttonsPanel", &System::buttonsPanel)
        .Field("slotPlusSprite", &System::slotPlusSprite)
        .Field("characterCreator", &System::characterCreator)
        .Field("characterScrollRect", &System::characterScrollRect)
        .Field("characterSlotCache", &System::characterSlotCache)
        .Field("mannequinCache", &System::mannequinCache)
        .Field("characterSlotScale", &System::characterSlotScale)
        .Field("characterDisplayScale", &System::characterDisplayScale)
        .Field("characterSlotPos", &System::characterSlotPos)
        .Field("characterDisplayPos", &System::characterDisplayPos)
        .Field("characterDisplayHeight", &System::characterDisplayHeight);
    // The compiler checks the member pointer but not the string beside it. Renaming OnReset in
    // C++, for example, forces an edit to the pointer, yet "OnReset" must stay as it is for data
    // that already uses that name. A mistyped string still compiles. An overloaded operation would
    // make its plain pointer ambiguous.
    registry.Register<CharacterCreator>("CharacterCreator")
        .Field("characterAssetManagerList", &CharacterCreator::characterAssetManagerList)
        .Field("itemScrollRect", &CharacterCreator::itemScrollRect)
        .Field("colorScrollRect", &CharacterCreator::colorScrollRect)
        .Field("categoryDataSource", &CharacterCreator::categoryDataSource)
        .Field("colorPanel", &CharacterCreator::colorPanel)
        .Field("characterTypeItemPrefab", &CharacterCreator::characterTypeItemPrefab)
        .Field("selectedCharacter", &CharacterCreator::selectedCharacter)
        .Field("transparentSprite", &CharacterCreator::transparentSprite)
        .Field("emptyItemSprite", &CharacterCreator::emptyItemSprite)
        .Field("poofEffect", &CharacterCreator::poofEffect)
        .Field("selectColorSprite", &CharacterCreator::selectColorSprite)
        .Field("selectCategoryColor", &CharacterCreator::selectCategoryColor)
        .Field("unselectCategoryColor", &CharacterCreator::unselectCategoryColor)
        .Field("selectCategorySprite", &CharacterCreator::selectCategorySprite)
        .Field("unselectCategorySprite", &CharacterCreator::unselectCategorySprite)
        .Field("selectItemColor", &CharacterCreator::selectItemColor)
        .Field("unselectItemColor", &CharacterCreator::unselectItemColor)
        .Field("categoryClickAudio", &CharacterCreator::categoryClickAudio)
        .Field("itemClickAudio", &CharacterCreator::itemClickAudio)
        .Field("characterSaveAudio", &CharacterCreator::characterSaveAudio)
        .Operation("GreenButtonClicked", &CharacterCreator::GreenButtonClicked)
        .Operation("UIScreenCallBack", &CharacterCreator::UIScreenCallBack)
        .Operation("OnReset", &CharacterCreator::OnReset)
        .Operation("ApplyRandomAssets", &CharacterCreator::ApplyRandomAssets)
        .Operation("OnCharacterTypeCategorySelected", &CharacterCreator::OnCharacterTypeCategorySelected)
        .Operation("PlaySoundOnButtonPress", &CharacterCreator::PlaySoundOnButtonPress);
    // Registered as a type of its own, so its toggle operation belongs to this class and not to
    // CharacterCreator.
    registry.Register<RecyclableCCCategoryDataSource>("RecyclableCCCategoryDataSource")
        .Field("categoryScrollRect", &RecyclableCCCategoryDataSource::categoryScrollRect)
        .Field("categoryTemplate", &RecyclableCCCategoryDataSource::categoryTemplate)
        .Field("ccToggleTypeTransform", &RecyclableCCCategoryDataSource::ccToggleTypeTransform)
        .Field("toggleTypeButton", &RecyclableCCCategoryDataSource::toggleTypeButton)
        .Operation("OnToggleTypeButton", &RecyclableCCCategoryDataSource::OnToggleTypeButton);
    // OnButtonClick recurs in the four cell classes without a clash, because each is added to the
    // chain of its own type. The system's method of the same name, which takes a mannequin, is
    // separate and not registered.
    registry.Register<CharacterSlotCell>("CharacterSlotCell")
        .Field("iconImage", &CharacterSlotCell::iconImage)
        .Operation("OnButtonClick", &CharacterSlotCell::OnButtonClick);
    // Shared names such as bgImage and rectTransform are listed again for each cell, since no
    // common base is declared in these chains.
    registry.Register<CCCategoryCell>("CCCategoryCell")
        .Field("bgImage", &CCCategoryCell::bgImage)
        .Field("rectTransform", &CCCategoryCell::rectTransform)
        .Field("icon", &CCCategoryCell::icon)
        .Operation("OnButtonClick", &CCCategoryCell::OnButtonClick);
    // A field's type comes from its member pointer, so changing the type of isColorCell in the
    // class also changes what is registered here.
    registry.Register<CCItemCell>("CCItemCell")
        .Field("bgImage", &CCItemCell::bgImage)
        .Field("displayImages", &CCItemCell::displayImages)
        .Field("isColorCell", &CCItemCell::isColorCell)
        .Field("rectTransform", &CCItemCell::rectTransform)
        .Operation("OnButtonClick", &CCItemCell::OnButtonClick);
    // Unlike the two cells above, this one registers no rectTransform.
    registry.Register<CharacterTypeItemCell>("CharacterTypeItemCell")
        .Field("bgImage", &CharacterTypeItemCell::bgImage)
        .Field("icon", &CharacterTypeItemCell::icon)
        .Field("newTag", &CharacterTypeItemCell::newTag)
        .Operation("OnButtonClick", &CharacterTypeItemCell::OnButtonClick);
    // Fields only: nothing on this type can be invoked by name through this chain.
    registry.Register<MakeMannequin>("MakeMannequin")
        .Field("mannequin", &MakeMannequin::mannequin)
        .Field("parent", &MakeMannequin::parent)
        .Field("parent2", &MakeMannequin::parent2)
        .Field("columnCount", &MakeMannequin::columnCount)
        .Field("spacingX", &MakeMannequin::spacingX)
        .Field("spacingY", &MakeMannequin::spacingY)
        .Field("spawnedObjects", &MakeMannequin::spawnedObjects);
}

} // namespace wobo
