/*
 * Runs the sliding strip of characters: it builds the room's character database, shows one
 * category's keys as pages, and moves the strip and a camera offset with its visibility. A
 * category press goes through ToggleCharacters to the database's GetTab and on to the pages. The
 * two Transfer methods keep the shown tab, the handler's paletteObjects and the system tab in step
 * as a character enters or leaves the room. Until OnSceneLoaded ends, isLoading holds
 * UpdatePositions back. OnSceneUnload puts the characters away while the room is still attached
 * and leaves the database in place for the write that follows.
 */
#include "game/characters/palette/CharacterPalette.h"

#include "engine/anim/Sequence.h"
#include "engine/anim/Tweens.h"
#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/SortingLayers.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "game/characters/behaviour/PaletteObject.h"
#include "game/characters/palette/BatchPaletteContent.h"
#include "game/characters/palette/CharacterDatabase.h"
#include "game/characters/palette/ISystemTab.h"
#include "game/characters/palette/PalettePlaceHolder.h"
#include "game/core/audio/SoundManager.h"
#include "game/characters/palette/GameSystemHandler.h"
#include "game/world/room/InteractiveSystem.h"

#include <algorithm>
#include <exception>
#include <functional>

namespace wobo {

namespace {
// One unload step; what it throws is logged and the next step still runs.
void Guarded(const char* step, const std::function<void()>& run) {
    // The text of the error is taken inside the handler, because std::current_exception is empty
    // once the handler has ended.
    try {
        run();
    } catch (...) {
        engine::Log::Error(std::string("CharacterPalette.OnSceneUnload: ") + step +
                           " failed: " + engine::ExceptionText(std::current_exception()) + "; the unload goes on");
    }
}

// Depth scale stays 1, so a two-number size changes width and height alone.
engine::Vector3 Scale2(engine::Vector2 v) {
    return {v.x, v.y, 1.0f};
}
} // namespace

CharacterPalette::CharacterPalette() = default;

// Copies what the template sets up, as when a live palette is instantiated from it. currentTab,
// database, isLoading, currentCharacterCategoryIndex and CurrentGameSystem are left at their
// header defaults: the database is a unique_ptr and belongs to one palette, which makes its own in
// OnSceneLoaded. A new field has to be added to this list by hand, or copies lose its value.
CharacterPalette::CharacterPalette(const CharacterPalette& other)
    : SlidingPaletteOf(other), toggleButton(other.toggleButton), canvas(other.canvas),
      canvasTransform(other.canvasTransform), lastSelectedButton(other.lastSelectedButton),
      toggleButtonImage(other.toggleButtonImage), paletteVisibleSprite(other.paletteVisibleSprite),
      paletteCancelSprite(other.paletteCancelSprite), categoryButtons(other.categoryButtons),
      categoryNumbers(other.categoryNumbers), paletteHidePosition(other.paletteHidePosition),
      paletteShowPosition(other.paletteShowPosition), cameraHidePosition(other.cameraHidePosition),
      cameraShowPosition(other.cameraShowPosition), camOffsetY(other.camOffsetY), data(other.data),
      bodyWearSwitchVfx(other.bodyWearSwitchVfx), paletteShowAudio(other.paletteShowAudio),
      paletteHideAudio(other.paletteHideAudio), categoryClickAudio(other.categoryClickAudio),
      categorySelectSize(other.categorySelectSize), categoryUnSelectSize(other.categoryUnSelectSize) {}

// Defined here rather than in the header, where CharacterDatabase is only declared: the unique_ptr
// needs the full type to delete it.
CharacterPalette::~CharacterPalette() = default;

void CharacterPalette::Init() {
    IObject::Init();
    id = ID::CHARACTER_PALETTE;
}

void CharacterPalette::IUpdate() {
    if (BatchPaletteContent* pages = content.Get())
        pages->UpdatePositions(true);
}

// The tap counts as taken when the pages return something for that point; with no pages it is left
// to others.
bool CharacterPalette::OnTap(engine::Vector2 worldPos, int pointerId) {
    BatchPaletteContent* pages = content.Get();
    return pages && pages->OnTap(worldPos, pointerId) != nullptr;
}

// Takes back a character dropped on the strip. A hidden strip, another kind of object or missing
// pages give false before the character is touched.
bool CharacterPalette::OnHandleInteractee(IObject* interactee) {
    if (IsShowing != State::Visible)
        return false;
    PaletteObject* character = dynamic_cast<PaletteObject*>(interactee);
    if (!character || !content)
        return false;
    // The character lets go of what it holds first, then hands itself to the shown page; with no page
    // to take it, it goes on to the room's other receivers.
    engine::Ref<PaletteObject> alive(character);
    character->PlaceInsidePalette();
    // PlaceInsidePalette may end the character's life, so the Ref is tested before inPalette is
    // read. The flag tells whether a page really took it.
    return alive && character->inPalette;
}

engine::Routine CharacterPalette::OnSceneLoaded(InteractiveSystem* iSystem, ConfigNode configData) {
    Init();
    if (BatchPaletteContent* pages = content.Get())
        pages->Init(this);
    if (engine::Canvas* strip = canvas.Get())
        if (iSystem)
            strip->worldCamera = iSystem->Camera();
    // The play camera stands at z -50, so a local z of -2 brings the touch area to the camera's
    // side of the strip.
    if (engine::Collider2D* touch = TouchCollider())
        touch->transform()->SetLocalPosition({0.0f, 0.0f, -2.0f});
    // Set before the first wait: frames can pass while the database loads, and UpdatePositions
    // must not slide a strip that has no tab yet.
    isLoading = true;
    SetISystem(iSystem);

    database = std::make_unique<CharacterDatabase>(this, configData);
    co_await database->Load();

    if (iSystem)
        iSystem->AttachPalette(*this);
    CurrentGameSystem = iSystem ? iSystem->Handler<GameSystemHandler>() : nullptr;
    // Comes after the database has loaded, because this call applies the tab's placement and fills
    // the handler's paletteObjects.
    if (CurrentGameSystem)
        CurrentGameSystem->SetCharacterPalette(ISystemTab::GetSystemTab(iSystem), this);

    // The first tab, men, is set directly, so currentCharacterCategoryIndex stays at -100. A first
    // press on category 0 therefore still passes the check in ToggleCharacters and lights up its
    // button.
    SetCurrentTab(database->GetTab(0));
    engine::Vector3 local = transform()->localPosition();
    local.y = paletteHidePosition;
    transform()->SetLocalPosition(local);
    SetButtonPositions();
    isLoading = false;
}

// The order matters. The page's people are unloaded before the pages lose their tab, the handler's
// list is used before CurrentGameSystem is cleared, and the room is let go last because the
// earlier steps still reach it.
void CharacterPalette::OnSceneUnload() {
    Guarded("hiding", [this] {
        // The call without a state flips the strip, so on a hidden one it would open it.
        if (IsShowing == State::Visible)
            TogglePalette();
    });
    Guarded("putting the page away", [this] { SaveState(); });
    Guarded("emptying the pages", [this] {
        if (BatchPaletteContent* pages = content.Get())
            pages->SetObjects(nullptr);
    });
    Guarded("putting the room's characters away", [this] {
        if (!CurrentGameSystem)
            return;
        // A copy: unloading a character may touch the handler's list.
        const std::vector<engine::Ref<PaletteObject>> placed = CurrentGameSystem->paletteObjects;
        for (const engine::Ref<PaletteObject>& character : placed) {
            PaletteObject* one = character.Get();
            if (!one || !database)
                continue;
            // Caught for one character at a time, so a failure does not keep the rest of the list
            // from being put away.
            try {
                database->PutInBuffer(one, true);
            } catch (...) {
                engine::Log::Error("CharacterPalette.OnSceneUnload: putting " + one->ToString() +
                                   " away failed: " + engine::ExceptionText(std::current_exception()));
                // PutInBuffer was asked to destroy the character as well. When it throws part way,
                // the object is destroyed here, unless that had already happened.
                if (!one->gameObject()->IsDestroyed())
                    engine::Destroy(one->gameObject());
            }
        }
        CurrentGameSystem->paletteObjects.clear();
        CurrentGameSystem = nullptr;
    });
    Guarded("leaving the room", [this] {
        gameObject()->SetActive(false);
        SetISystem(nullptr);
    });
}

// Sets the state and the look of the button; the strip itself moves later, in UpdatePositions. Any
// state but Visible, NA included, gives the button its "show" picture in plain white, while
// Visible gives the cancel picture in grey.
void CharacterPalette::TogglePalette(State newState) {
    IsShowing = newState;
    engine::UiImage* image = toggleButtonImage.Get();
    if (!image)
        return;
    const bool shown = newState == State::Visible;
    ShowSprite(image, shown ? paletteCancelSprite : paletteVisibleSprite);
    image->color = shown ? engine::Color{0.7f, 0.7f, 0.7f, 1.0f} : engine::Color::white();
}

void CharacterPalette::TogglePalette() {
    InteractiveSystem* room = OwnSystem();
    FlipPalette(room, paletteShowAudio, paletteHideAudio);
    // The two strips take turns: the expression strip goes, or comes back.
    if (IPlayPalettes* play = room ? room->Handler<IPlayPalettes>() : nullptr)
        play->ToggleAnimationPalette();
}

// Finds the button by its category number. The loop stops at the end of the shorter list, so lists
// of unequal length are not read past their end; a number with no button gives null.
engine::RectTransform* CharacterPalette::CategoryButton(int types) const {
    for (size_t i = 0; i < categoryButtons.size() && i < categoryNumbers.size(); ++i)
        if (categoryNumbers[i] == types)
            return categoryButtons[i].Get();
    return nullptr;
}

// Squashes the button to 1.075 by 0.925 and then brings it to its resting size, by default 1 by
// 1.5 when selected and 1 by 1 when not.
void CharacterPalette::AnimateCategoryButton(engine::RectTransform* button, bool selected) {
    if (!button)
        return;
    engine::Transform* child = button->childCount() > 0 ? button->GetChild(0) : nullptr;
    const float first = selected ? 0.125f : 0.25f;
    const engine::Ease ease = selected ? engine::Ease::OutQuad : engine::Ease::InQuad;
    engine::Sequence sequence = engine::Tweens::NewSequence();
    sequence.Append(engine::Tweens::Scale(button, engine::Vector3{1.075f, 0.925f, 1.0f}, first).SetEase(ease));
    if (child) {
        // The child's target is counted from its scale at the moment of the call: selecting takes
        // 1.0 to 1.2, and unselecting takes 1.2 back to 1.0.
        const engine::Vector3 now = child->localScale();
        const float grow = selected ? 0.2f : -0.2f;
        sequence.Join(
            engine::Tweens::Scale(child, engine::Vector3{now.x + grow, now.y + grow, now.z}, 0.25f).SetEase(ease));
    }
    sequence.Append(engine::Tweens::Scale(button, Scale2(selected ? categorySelectSize : categoryUnSelectSize),
                                          selected ? 0.25f : 0.125f)
                        .SetEase(engine::Ease::OutQuad)
                        .SetDelay(selected ? 0.125f : 0.25f));
}

// Opens a category. Pressing the one already open does nothing, so neither the sound nor the page
// starts again.
void CharacterPalette::ToggleCharacters(int types) {
    if (types == currentCharacterCategoryIndex)
        return;
    engine::RectTransform* pressed = CategoryButton(types);
    // When the last button is also the pressed one, shrinking it would fight with the growing
    // animation started just below.
    if (engine::RectTransform* last = lastSelectedButton.Get(); last && last != pressed)
        AnimateCategoryButton(last, false);
    if (pressed) {
        AnimateCategoryButton(pressed, true);
        lastSelectedButton = pressed;
    }
    InteractiveSystem* room = OwnSystem();
    if (SoundManager* audio = room ? room->Audio() : nullptr)
        audio->PlayOneShot(categoryClickAudio, 1.0f);
    currentCharacterCategoryIndex = types;
    if (database)
        SetCurrentTab(database->GetTab(types));
}

// The pages receive the address of the member, not of the parameter, which is gone when this
// returns. The new tab is therefore moved in first.
void CharacterPalette::SetCurrentTab(PaletteTab tab) {
    currentTab = std::move(tab);
    if (BatchPaletteContent* pages = content.Get())
        pages->SetObjects(&currentTab);
}

// Places the strip between its two heights: with the defaults, a paletteVisibility of 0.5 gives -7
// + 3 * 0.5 = -5.5. The camera offset runs from 0 to -1.5 in the same way, and
// GameSystemHandler::UpdateCamera reads it right after this call.
void CharacterPalette::UpdatePositions() {
    if (isLoading)
        return;
    const float shown = EaseVisibility(8.0f);
    engine::Vector3 local = transform()->localPosition();
    local.y = paletteHidePosition + (paletteShowPosition - paletteHidePosition) * paletteVisibility;
    transform()->SetLocalPosition(local);
    camOffsetY = cameraHidePosition + (cameraShowPosition - cameraHidePosition) * shown;
}

// Fits the strip to the camera's width and sets the scroll arrows one unit inside its edges: a
// width of 20 puts them at x 9 and -9. It needs the room, so SetISystem has to come first.
void CharacterPalette::SetButtonPositions() {
    InteractiveSystem* room = ISystem();
    if (!room)
        return;
    const float width = room->CameraSize().x;
    if (engine::RectTransform* strip = canvasTransform.Get())
        strip->SetSizeDelta({width, strip->sizeDelta().y});
    BatchPaletteContent* pages = content.Get();
    if (!pages)
        return;
    if (engine::Transform* right = pages->rightScroll.Get()) {
        engine::Vector3 at = right->localPosition();
        right->SetLocalPosition({width / 2.0f - 1.0f, at.y, at.z});
    }
    if (engine::Transform* left = pages->leftScroll.Get()) {
        engine::Vector3 at = left->localPosition();
        left->SetLocalPosition({1.0f - width / 2.0f, at.y, at.z});
    }
}

// Compares keys, so any placed character with this key counts; the overload below asks for that
// very object. Refs whose character is gone are skipped.
bool CharacterPalette::IsObjectInCurrentScene(const std::string& guid) const {
    if (!CurrentGameSystem)
        return false;
    for (const engine::Ref<PaletteObject>& placed : CurrentGameSystem->paletteObjects)
        if (const PaletteObject* one = placed.Get(); one && one->PreferredGuid() == guid)
            return true;
    return false;
}

bool CharacterPalette::IsObjectInCurrentScene(const PaletteObject* character) const {
    if (!CurrentGameSystem || !character)
        return false;
    for (const engine::Ref<PaletteObject>& placed : CurrentGameSystem->paletteObjects)
        if (placed.Get() == character)
            return true;
    return false;
}

// Moves a character from the strip into the room: its sorting layer changes and its key leaves the
// shown tab.
void CharacterPalette::TransferObjectToCurrentScene(PaletteObject* character) {
    if (!character)
        return;
    character->UpdateSortingGroup(engine::SortingLayers::kDefault);
    currentTab.Remove(character->PreferredGuid());
    // Tested after the key has left the tab, so in the tutorial the character still disappears
    // from the strip but is not recorded as placed.
    if (!KeepsTransferredCharacters() || !CurrentGameSystem)
        return;
    // Guards against a second entry for the same character, which would have it saved and put away
    // twice.
    if (!IsObjectInCurrentScene(character))
        CurrentGameSystem->paletteObjects.emplace_back(character);
    ISystemTab::AddObjectTo(character, CurrentGameSystem->Tab);
}

// The way back from the room to the strip. The key returns to the shown tab even without a room
// handler, and KeepsTransferredCharacters is not asked here.
void CharacterPalette::TransferObjectFromCurrentScene(PaletteObject* character) {
    if (!character)
        return;
    character->UpdateSortingGroup(engine::SortingLayers::kNoLighting);
    currentTab.Add(character->PreferredGuid());
    if (!CurrentGameSystem)
        return;
    std::vector<engine::Ref<PaletteObject>>& placed = CurrentGameSystem->paletteObjects;
    // Removes by identity, so another character with the same key keeps its place, and a repeated
    // entry would go too.
    placed.erase(std::remove_if(placed.begin(), placed.end(),
                                [character](const engine::Ref<PaletteObject>& one) { return one.Get() == character; }),
                 placed.end());
    ISystemTab::RemoveObjectFrom(character, CurrentGameSystem->Tab);
}

std::vector<PaletteObject*> CharacterPalette::GetCharacterLoadedInPalette() const {
    BatchPaletteContent* pages = content.Get();
    return pages ? pages->GetCharactersLoadedInPalette() : std::vector<PaletteObject*>{};
}

void CharacterPalette::StorePageRecords() {
    if (!database)
        return;
    for (PaletteObject* waiting : GetCharacterLoadedInPalette())
        if (!dynamic_cast<PalettePlaceHolder*>(waiting))
            database->SaveCharacterState(waiting);
}

void CharacterPalette::SaveState() {
    if (BatchPaletteContent* pages = content.Get())
        pages->UnloadCurrentBatch();
}

} // namespace wobo
