/*
 * Runs the build-mode side panel: the column of categories, the strip of sub-category buttons, the
 * grid of cards and the switch between building and playing. SetWorld orders the catalogue for a
 * room, then Init makes the card database, picks the column's layout and presses the first
 * category's button. A category press goes through EntityCategory::Select to LoadSubCategory or
 * LoadThemes, and both end by handing wrappers from sceneCreatorDataBase to the content grid.
 * currentCategory and currentSubCategory record what is open, so a repeated press does nothing.
 * IsShowing holds the wanted panel state, while IUpdate moves the parts frame by frame.
 */
#include "game/build/palettes/SceneCreatorPalette.h"

#include "engine/anim/Tweens.h"
#include "engine/base/Log.h"
#include "engine/data/SettingsStore.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectWorld.h"
#include "engine/platform/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "game/build/palettes/CreatorContent.h"
#include "game/build/palettes/SceneCreatorDataBase.h"
#include "game/core/assets/AssetLoader.h"
#include "game/core/audio/SoundManager.h"
#include "game/core/game/GameManager.h"
#include "game/build/mode/CreatorSystemHandler.h"
#include "game/world/room/InteractiveSystem.h"
#include "game/core/util/EnumText.h"
#include "game/services/analytics/AnalyticsManager.h"
#include "game/services/analytics/EventName.h"
#include "game/services/analytics/ParameterName.h"
#include "game/world/room/InteractiveSystem.h"

#include <algorithm>

namespace wobo {

// Goes from the entity to its room system, then to that system's creator handler and its palette.
// The result is null as soon as one of these is absent, so callers must check it.
SceneCreatorPalette* SceneCreatorPalette::Of(const IEntity& entity) {
    InteractiveSystem* system = entity.ISystem();
    CreatorSystemHandler* creator = system ? system->Handler<CreatorSystemHandler>() : nullptr;
    return creator ? creator->palette.Get() : nullptr;
}

namespace {
constexpr float kMusicFade = 0.325f;

// The colour is applied even when the sprite reference is empty; the image then keeps the sprite
// it already has. A null image is accepted, so callers can pass a lookup result straight in.
void Paint(engine::UiImage* image, engine::Color color, const engine::AssetRef& sprite) {
    if (!image)
        return;
    image->color = color;
    if (!sprite.empty())
        if (engine::SpriteLibrary* sprites = engine::SpriteLibrary::Current())
            image->SetSprite(sprites->Get(sprite.guid));
}

// Returns null for a null component and for one without children, because GetChild(0) needs at
// least one. Buttons here carry their icon as the first child, so a prefab's child order matters.
engine::UiImage* FirstChildImage(engine::Component* of) {
    if (!of || of->transform()->childCount() == 0)
        return nullptr;
    return of->transform()->GetChild(0)->gameObject()->GetComponent<engine::UiImage>();
}

// The parameter of the spawn event for each sub-category that reports one.
const char* SpawnParameter(subCategoryName sub) {
    switch (sub) {
    case subCategoryName::Bed:
        return ParameterName::Category_02;
    case subCategoryName::Cupboard:
        return ParameterName::Category_03;
    case subCategoryName::Light:
        return ParameterName::Category_04;
    case subCategoryName::BedroomExtra:
        return ParameterName::Category_05;
    case subCategoryName::Table:
        return ParameterName::Category_06;
    case subCategoryName::Chair:
        return ParameterName::Category_07;
    case subCategoryName::Shelf:
        return ParameterName::Category_08;
    case subCategoryName::InteriorExtra:
        return ParameterName::Category_09;
    case subCategoryName::Fridge:
        return ParameterName::Category_10;
    case subCategoryName::Stove:
        return ParameterName::Category_11;
    case subCategoryName::Utensils:
        return ParameterName::Category_12;
    case subCategoryName::KitchenExtra:
        return ParameterName::Category_13;
    case subCategoryName::BathTub:
        return ParameterName::Category_14;
    case subCategoryName::Basin:
        return ParameterName::Category_15;
    case subCategoryName::Toilet:
        return ParameterName::Category_16;
    case subCategoryName::BathroomExtra:
        return ParameterName::Category_17;
    case subCategoryName::FloorDecor:
        return ParameterName::Category_18;
    case subCategoryName::WallDecor:
        return ParameterName::Category_19;
    case subCategoryName::Cloth:
        return ParameterName::Category_20;
    case subCategoryName::Food:
        return ParameterName::Category_21;
    case subCategoryName::OutDoorItem:
        return ParameterName::Category_22;
    case subCategoryName::Toy:
        return ParameterName::Category_23;
    // A null parameter makes SendAnalyticsEvents return without an event. This includes
    // subCategoryName::None, which is the current value while a theme is open.
    default:
        return nullptr;
    }
}

// An entry is the room's own when its room's name is part of the room's ("Garden_MH" is a garden).
bool IsRoomsEntry(const SceneCreatorPaletteData& entry, const std::string& island) {
    return island.find(wobo::ToString(entry.IslandName())) != std::string::npos;
}
} // namespace

// The palette is found through the button's parents, so the button has to sit somewhere below it
// in the object tree. Without one the press is logged and dropped.
void EntityCategory::Select() {
    SceneCreatorPalette* palette = GetComponentInParent<SceneCreatorPalette>();
    if (!palette) {
        engine::Log::Warning("EntityCategory: " + gameObject()->name() + " is on no build palette");
        return;
    }
    if (category == CategoryName::Theme)
        palette->LoadThemes(*this);
    else
        palette->LoadSubCategory(*this);
}

SceneCreatorPalette::SceneCreatorPalette() = default;

// Members are copied by hand, so a new configured field must be added to this list or a copy will
// not carry it. The database is left out on purpose of the list: it is bound to one palette by
// pointer, and Init makes a new one for the copy.
SceneCreatorPalette::SceneCreatorPalette(const SceneCreatorPalette& other)
    : SlidingPaletteOf(other), sceneCreatorPaletteData(other.sceneCreatorPaletteData),
      defaultContent(other.defaultContent), colorContent(other.colorContent), paletteWidth(other.paletteWidth),
      paletteFlipButton(other.paletteFlipButton), arrowTransform(other.arrowTransform),
      categoryTransform(other.categoryTransform), categoryTransformNew(other.categoryTransformNew),
      firsCategory(other.firsCategory), firstCategoryNew(other.firstCategoryNew),
      mainToggleButton(other.mainToggleButton), playModeToggleButton(other.playModeToggleButton),
      toggleImageOnShow(other.toggleImageOnShow), toggleImageOnHide(other.toggleImageOnHide),
      tapObstruct(other.tapObstruct), wallBrush(other.wallBrush), floorTile(other.floorTile),
      colorBrush(other.colorBrush), warning(other.warning), creatorCategory(other.creatorCategory),
      scrollContent(other.scrollContent), createModeAudio(other.createModeAudio),
      creatorModeToggleAudio(other.creatorModeToggleAudio), playModeToggleAudio(other.playModeToggleAudio),
      paletteShowAudio(other.paletteShowAudio), paletteHideAudio(other.paletteHideAudio),
      categoryClickAudio(other.categoryClickAudio), subCategoryClickAudio(other.subCategoryClickAudio),
      subCategorySpacing(other.subCategorySpacing), categoryBottomMargin(other.categoryBottomMargin) {}

// A unique_ptr can delete a SceneCreatorDataBase only where that type is complete, as it is here
// through the include above.
SceneCreatorPalette::~SceneCreatorPalette() = default;

// Reorders the catalogue in three passes: the room's own entries, then those of its town, then the
// rest. It also stores the island and town that LoadThemes later uses to find a theme.
void SceneCreatorPalette::SetWorld(IslandNames islandName, TownNames townName) {
    const std::string island = wobo::ToString(islandName);
    const std::string town = wobo::ToString(townName);
    std::vector<DataAssetRef<SceneCreatorPaletteData>> ordered;
    // Marks entries already placed, by their index in the old list, so one that matches both the
    // room and the town appears once.
    std::vector<bool> taken(sceneCreatorPaletteData.size(), false);
    std::vector<std::shared_ptr<SceneCreatorPaletteData>> loaded;
    for (const DataAssetRef<SceneCreatorPaletteData>& ref : sceneCreatorPaletteData)
        loaded.push_back(ref.Get());
    for (std::size_t i = 0; i < loaded.size(); ++i)
        if (loaded[i] && IsRoomsEntry(*loaded[i], island)) {
            // Inserting at the front puts the last match first. With A of the town, B and C of the
            // room and D of neither, the list A, B, C, D becomes C, B, A, D.
            ordered.insert(ordered.begin(), sceneCreatorPaletteData[i]);
            taken[i] = true;
        }
    for (std::size_t i = 0; i < loaded.size(); ++i)
        if (!taken[i] && loaded[i] && town.find(wobo::ToString(loaded[i]->TownName())) != std::string::npos) {
            ordered.push_back(sceneCreatorPaletteData[i]);
            taken[i] = true;
        }
    // Entries that did not load are kept here at the end as well, so the reordered list has as
    // many entries as before.
    for (std::size_t i = 0; i < loaded.size(); ++i)
        if (!taken[i])
            ordered.push_back(sceneCreatorPaletteData[i]);
    sceneCreatorPaletteData = std::move(ordered);
    currIslandName = islandName;
    currTownName = townName;
}

// Keeps the order that SetWorld gave the list. The result can be shorter than the list of
// references, so indexes into the two must not be mixed.
std::vector<std::shared_ptr<SceneCreatorPaletteData>> SceneCreatorPalette::LoadedCatalogue() const {
    std::vector<std::shared_ptr<SceneCreatorPaletteData>> out;
    for (const DataAssetRef<SceneCreatorPaletteData>& ref : sceneCreatorPaletteData) {
        if (std::shared_ptr<SceneCreatorPaletteData> entry = ref.Get())
            out.push_back(std::move(entry));
        else
            engine::Log::Warning("SceneCreatorPalette: catalogue entry " + ref.guid + " did not load; left out");
    }
    return out;
}

// Null until Init has fetched the asset, and also afterwards if it did not load; the methods that
// use it check for that.
std::shared_ptr<CreatorCategory> SceneCreatorPalette::Categories() const {
    return categories_;
}

// The order matters: the category asset, the database and the grid's palette pointer are set
// before the first category is pressed, and the column is chosen before SetPositions lays it out.
void SceneCreatorPalette::Init() {
    IObject::Init();
    isStatic = true;
    id = ID::CREATOR_PALETTE;
    InteractiveSystem* room = ISystem();
    if (CreatorContent* grid = content.Get())
        grid->Init(room);
    // Blockers start inactive; the TogglePalette call further down switches them on if the room
    // opened in build mode.
    for (const engine::Ref<IObject>& blocker : tapObstruct)
        if (IObject* one = blocker.Get()) {
            one->SetISystem(room);
            one->gameObject()->SetActive(false);
        }
    categories_ = creatorCategory.Get();
    sceneCreatorDataBase = std::make_unique<SceneCreatorDataBase>(this);
    if (CreatorContent* grid = content.Get())
        grid->palette = this;

    GameManager* manager = GameManager::Instance();
    inTutorial_ = manager && manager->IsTutorialModeActive();
    engine::Button* first = firsCategory.Get();
    // The tutorial keeps this strip together with firsCategory and the existing gap and
    // buttonOffset. Outside it, the setting below chooses between the two strips.
    categoryStrip_ = categoryTransform;
    if (!inTutorial_) {
        // Both strips are switched off first, so just the chosen one is active after the setting
        // is read.
        if (engine::RectTransform* older = categoryTransform.Get())
            older->gameObject()->SetActive(false);
        if (engine::RectTransform* newer = categoryTransformNew.Get())
            newer->gameObject()->SetActive(false);
        engine::Engine* running = engine::Engine::Current();
        // A missing setting, or no running engine, counts as 1 and gives the new strip; a stored 0
        // gives the older one.
        const int themeCategory = running ? running->settings().GetInt("themeCategory", 1) : 1;
        if (themeCategory != 0) {
            categoryStrip_ = categoryTransformNew;
            gap = 1.05f;
            buttonOffset = -1.2f;
            first = firstCategoryNew.Get();
        } else {
            gap = 1.4f;
            buttonOffset = -1.4f;
        }
        if (engine::RectTransform* strip = categoryStrip_.Get())
            strip->gameObject()->SetActive(true);
    }

    // Without a room a view of 17.8 by 10 units is assumed, which puts the hidden position at x =
    // 8.9.
    const engine::Vector2 view = room ? room->CameraSize() : engine::Vector2{17.8f, 10.0f};
    paletteHidePosition = view.x / 2.0f;
    paletteShowPosition = paletteHidePosition - paletteWidth;
    // The lists are emptied first so that a second Init does not add the same columns twice.
    ChildContents.clear();
    colorChildContents.clear();
    if (engine::Transform* columns = defaultContent.Get())
        for (engine::Transform* child : columns->children())
            ChildContents.emplace_back(child);
    if (engine::Transform* columns = colorContent.Get())
        for (engine::Transform* child : columns->children())
            colorChildContents.emplace_back(child);
    if (engine::Canvas* canvas = GetComponentInChildren<engine::Canvas>(true); canvas && room)
        canvas->worldCamera = room->Camera();
    // Pressing the button from code opens a category before the player touches anything. Without
    // categories_ LoadSubCategory would return early, and without the database the grid would get
    // no cards.
    if (first)
        first->Invoke();
    const engine::Vector3 here = transform()->localPosition();
    // UpdatePositions writes this y and z back on every update, so moving the palette vertically
    // later has no lasting effect unless localPos changes too.
    localPos = {here.x, here.y, 10.0f};
    SetPositions();
    if (SoundManager* audio = room ? room->Audio() : nullptr)
        createModeClip = audio->GetAudioClip(createModeAudio);

    // The mode the room opened in decides which mode button shows and whether the panel is out.
    const bool building = room && room->IsCreateMode();
    TogglePalette(building ? State::Visible : State::Hidden);
    PreviousToggleState = IsShowing;
    ShowModeButtons(building);
    // The button is placed at once here, without a tween. The two x values must match the ones
    // TogglePaletteButton slides to, or the button would rest in a different place after the first
    // mode change.
    if (engine::RectTransform* flip = paletteFlipButton.Get())
        flip->SetAnchoredPosition({building ? 0.15f : 1.8f, flip->anchoredPosition().y});
    UpdateToggleButtonUI();
}

// Puts the build button near the top of the view and hangs the category column below it. It needs
// categoryStrip_, gap and buttonOffset, which Init chooses beforehand.
void SceneCreatorPalette::SetPositions() {
    engine::Button* build = mainToggleButton.Get();
    InteractiveSystem* room = ISystem();
    if (!build || !room)
        return;
    engine::Transform* button = build->transform();
    engine::Vector3 at = button->position();
    // One unit below the top edge: with the camera at y = 0 and a view 10 units high, this gives y
    // = 4.
    at.y = room->CameraPosition().y + room->CameraSize().y / 2.0f - 1.0f;
    button->SetPosition(at);
    engine::RectTransform* strip = categoryStrip_.Get();
    if (!strip)
        return;
    // The column keeps its spacing while it fits the view; more buttons than fit close up instead of
    // running off its bottom.
    const int count = static_cast<int>(strip->children().size()) - (button->parent() == strip ? 1 : 0);
    const float bottom = room->CameraPosition().y - room->CameraSize().y / 2.0f + categoryBottomMargin;
    float step = gap;
    // Tests where the last button would land. From y = 4 with offset -1.2 and gap 1.05, eight
    // buttons would end at -4.55; if bottom is -4.5, the step shrinks to 7.3 / 7, about 1.04.
    // Requiring more than one button also keeps the division from being by zero.
    if (count > 1 && at.y + buttonOffset - gap * static_cast<float>(count - 1) < bottom)
        step = (at.y + buttonOffset - bottom) / static_cast<float>(count - 1);
    int k = 0;
    for (engine::Transform* child : strip->children()) {
        // The build button may itself be a child of the strip. It is skipped without advancing k,
        // so it leaves no hole in the column.
        if (child == button)
            continue;
        child->SetPosition({at.x, at.y + buttonOffset - step * static_cast<float>(k), at.z});
        ++k;
    }
}

void SceneCreatorPalette::IUpdate() {
    UpdatePositions();
    if (CreatorContent* grid = content.Get())
        grid->IUpdate();
}

// Places the panel between its hidden and shown positions. With a hidden x of 8.9 and a width of
// 4, a visibility of 0.5 puts it at 6.9.
void SceneCreatorPalette::UpdatePositions() {
    paletteShowPosition = paletteHidePosition - paletteWidth;
    const float shown = EaseVisibility(8.0f);
    transform()->SetLocalPosition({paletteHidePosition - paletteWidth * paletteVisibility, localPos.y, localPos.z});
    if (engine::Transform* arrow = arrowTransform.Get())
        arrow->SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, -180.0f * shown));
    if (engine::RectTransform* strip = categoryStrip_.Get()) {
        engine::Vector3 local = strip->localPosition();
        // The column moves along with the panel: its local x is 1.6 at shown = 0 and 0.1 at shown
        // = 1, while the arrow makes a half turn.
        local.x = 1.6f - 1.5f * shown;
        strip->SetLocalPosition(local);
    }
}

// The spawn event is sent just when the grid returns an object made by the tap. The result is true
// either way, also for a tap that made nothing.
bool SceneCreatorPalette::OnTap(engine::Vector2 worldPos, int pointerId) {
    if (CreatorContent* grid = content.Get())
        if (IObject* made = grid->OnTap(worldPos, pointerId))
            SendAnalyticsEvents(made->gameObject()->name());
    return true;
}

// Sets the wanted state and the blockers, nothing more. Sounds, the button's picture and
// PreviousToggleState are left to the caller, and the slide itself happens in UpdatePositions.
void SceneCreatorPalette::TogglePalette(State newState) {
    IsShowing = newState;
    for (const engine::Ref<IObject>& blocker : tapObstruct)
        if (IObject* one = blocker.Get())
            one->gameObject()->SetActive(newState == State::Visible);
}

void SceneCreatorPalette::TogglePalette() {
    FlipPalette();
}

// The state is stored and the picture refreshed after the flip, because both read the new
// IsShowing.
void SceneCreatorPalette::FlipCreatorPaletteState() {
    FlipPalette(ISystem(), paletteShowAudio, paletteHideAudio);
    PreviousToggleState = IsShowing;
    UpdateToggleButtonUI();
}

void SceneCreatorPalette::UpdateToggleButtonUI() {
    // The picture stands for what comes next: the hide image while the panel is visible, the show
    // image otherwise.
    ShowSprite(FirstChildImage(mainToggleButton.Get()),
               IsShowing == State::Visible ? toggleImageOnHide : toggleImageOnShow);
}

// The two mode buttons are switched as opposites, so one of them is offered in either mode.
void SceneCreatorPalette::ShowModeButtons(bool buildMode) {
    if (engine::Button* build = mainToggleButton.Get())
        build->gameObject()->SetActive(!buildMode);
    if (engine::Button* play = playModeToggleButton.Get())
        play->gameObject()->SetActive(buildMode);
    // In play mode the folded column would stand under the build button: it goes with build mode.
    if (engine::RectTransform* strip = categoryStrip_.Get())
        strip->gameObject()->SetActive(buildMode);
}

void SceneCreatorPalette::SlideFlipButton(float toX) {
    engine::RectTransform* flip = paletteFlipButton.Get();
    if (!flip)
        return;
    // A slide still running is stopped first; otherwise two tweens would write the same position
    // during quick mode changes.
    flipTween_.Kill();
    engine::Ref<engine::RectTransform> alive(flip);
    // The callback holds a Ref rather than the raw pointer, so a button destroyed during the slide
    // is skipped. It reads y again at each step and so animates x alone.
    flipTween_ = engine::Tweens::Float(flip->anchoredPosition().x, toX, 0.5f, [alive](float x) {
        if (engine::RectTransform* one = alive.Get())
            one->SetAnchoredPosition({x, one->anchoredPosition().y});
    });
}

void SceneCreatorPalette::TogglePaletteButton() {
    InteractiveSystem* room = ISystem();
    if (!room)
        return;
    // The room switches first and its mode is then read back, so the panel, buttons and music
    // follow the mode the room is really in.
    room->ToggleSystemHandler();
    SoundManager* audio = room->Audio();
    if (room->HandlerMode() == SystemHandlerMode::Creator) {
        TogglePalette(State::Visible);
        SlideFlipButton(0.15f);
        ShowModeButtons(true);
        if (audio) {
            audio->ChangeBgAudio(createModeClip, kMusicFade);
            audio->PlayOneShot(creatorModeToggleAudio, 1.0f);
        }
    } else {
        TogglePalette(State::Hidden);
        SlideFlipButton(1.8f);
        ShowModeButtons(false);
        if (audio) {
            audio->ResetSceneAudioToDefault(kMusicFade);
            audio->PlayOneShot(playModeToggleAudio, 1.0f);
        }
    }
    PreviousToggleState = IsShowing;
    UpdateToggleButtonUI();
}

// The button list and the remembered selection are dropped before the buttons are destroyed, and
// also when there is no strip, so neither refers to a button of the previous category.
void SceneCreatorPalette::ClearScrollContent() {
    subCategoryButtons_.clear();
    previousSubCategoryImage = nullptr;
    engine::RectTransform* strip = scrollContent.Get();
    if (!strip)
        return;
    // A copy: destroying detaches.
    const std::vector<engine::Transform*> children = strip->children();
    for (engine::Transform* child : children)
        engine::Destroy(child->gameObject());
}

void SceneCreatorPalette::SelectCategoryButton(EntityCategory& type, bool resetIcon) {
    std::shared_ptr<CreatorCategory> look = Categories();
    if (!look)
        return;
    // The old button is reset before the new one is painted. If both are the same button, it
    // therefore ends up looking selected.
    if (engine::UiImage* previous = previousCategoryImage.Get())
        Paint(previous, look->defaultCategoryColor, look->defaultCategoryImage);
    if (resetIcon)
        if (engine::UiImage* previousIcon = previousCategoryIconImage.Get())
            previousIcon->color = look->defaultCategoryIconColor;
    if (engine::UiImage* icon = type.iconImage.Get())
        icon->color = look->selectedCategoryIconColor;
    Paint(type.buttonImage.Get(), look->selectedCategoryColor, look->selectedCategoryImage);
    previousCategoryImage = type.buttonImage;
    previousCategoryIconImage = type.iconImage;
}

// Rebuilds the strip for a category and reopens the sub-category it last showed. The early returns
// leave currentCategory unchanged, so a category that could not open can be pressed again.
void SceneCreatorPalette::LoadSubCategory(EntityCategory& type) {
    if (type.category == currentCategory)
        return;
    std::shared_ptr<CreatorCategory> look = Categories();
    Category* category = look ? look->GetCategory(type.category) : nullptr;
    if (!category) {
        if (!look)
            engine::Log::Warning("SceneCreatorPalette: no category asset; " + wobo::ToString(type.category) +
                                 " opens nothing");
        return;
    }
    InteractiveSystem* room = ISystem();
    if (SoundManager* audio = room ? room->Audio() : nullptr)
        audio->PlayOneShot(categoryClickAudio, 1.0f);
    // This reads currentCategory while it still names the category being left. Coming from Theme,
    // the flag is false and the theme's icon keeps its present colour.
    SelectCategoryButton(type, currentCategory != CategoryName::Theme);
    ClearScrollContent();
    engine::GameObject* buttonTemplate =
        look->templateObject.empty() ? nullptr
                                     : AssetLoader::LoadAssetByGUID<engine::GameObject>(look->templateObject.guid);
    engine::Button* reopen = nullptr;
    const CategoryName name = category->name;
    for (const SubCategory& sub : category->subCategory) {
        engine::Log::Info("SceneCreatorPalette: sub-category " + wobo::ToString(sub.name));
        engine::Button* made = nullptr;
        if (buttonTemplate && scrollContent)
            made = engine::Instantiate(*buttonTemplate, scrollContent.Get())->GetComponent<engine::Button>();
        if (!made)
            continue;
        made->gameObject()->SetName(wobo::ToString(sub.name));
        // The number of buttons made so far gives the place: with a spacing of 2 they stand at 0,
        // 2 and 4. A button that could not be made takes no place.
        if (auto* rect = dynamic_cast<engine::RectTransform*>(made->transform()))
            rect->SetAnchoredPosition(
                {subCategorySpacing * static_cast<float>(subCategoryButtons_.size()), rect->anchoredPosition().y});
        subCategoryButtons_.emplace_back(made);
        Paint(FirstChildImage(made), look->defaultSubCategoryColor, sub.categoryIcon);
        engine::Ref<engine::Button> alive(made);
        const subCategoryName which = sub.name;
        // The listener keeps the category's name and looks the category up again on each click,
        // rather than holding a pointer into the asset. The Ref makes it do nothing once the
        // button is gone.
        made->onClick.AddListener(this, [this, alive, name, which] {
            std::shared_ptr<CreatorCategory> current = Categories();
            Category* owner = current ? current->GetCategory(name) : nullptr;
            if (owner && alive)
                ToggleCategory(alive->gameObject()->GetComponent<engine::UiImage>(), *owner, which, true);
        });
        if (sub.name == category->lastLoadedSubcategory)
            reopen = made;
    }
    const subCategoryName last = category->lastLoadedSubcategory;
    // Looks in the category's data, not among the buttons, so the cards still load when the button
    // template is missing.
    const bool own = std::any_of(category->subCategory.begin(), category->subCategory.end(),
                                 [last](const SubCategory& sub) { return sub.name == last; });
    // ToggleCategory returns early for the sub-category already current. Clearing it first makes
    // the call below fill the grid and paint the new button.
    currentSubCategory = subCategoryName::None;
    if (own) {
        ToggleCategory(reopen ? reopen->gameObject()->GetComponent<engine::UiImage>() : nullptr, *category, last,
                       false);
    } else {
        // An asset naming another category's sub-category here has no button to select: the category
        // opens on its first own one instead.
        engine::Log::Warning("SceneCreatorPalette: " + wobo::ToString(last) + " is none of " + wobo::ToString(name) +
                             "'s sub-categories; it opens on its first");
        if (!category->subCategory.empty()) {
            engine::Button* first = subCategoryButtons_.empty() ? nullptr : subCategoryButtons_.front().Get();
            ToggleCategory(first ? first->gameObject()->GetComponent<engine::UiImage>() : nullptr, *category,
                           category->subCategory.front().name, false);
        } else if (CreatorContent* grid = content.Get()) {
            // A category without sub-categories empties the grid, which would otherwise go on
            // showing the previous category's cards.
            grid->SetWrappers({}, subCategoryName::None);
        }
    }
    currentCategory = type.category;
}

// Makes a sub-category current: repaints the old and new buttons, fills the grid and reports the
// change. The image may be null, in which case the cards change but no button is highlighted.
void SceneCreatorPalette::ToggleCategory(engine::UiImage* image, Category& category, subCategoryName sub,
                                         bool playAudioOnTap) {
    if (sub == currentSubCategory)
        return;
    InteractiveSystem* room = ISystem();
    if (playAudioOnTap)
        if (SoundManager* audio = room ? room->Audio() : nullptr)
            audio->PlayOneShot(subCategoryClickAudio, 1.0f);
    // Remembered on the category itself, which is how LoadSubCategory finds the one to reopen
    // after the player has been elsewhere.
    category.lastLoadedSubcategory = sub;
    if (std::shared_ptr<CreatorCategory> look = Categories()) {
        if (engine::UiImage* previous = previousSubCategoryImage.Get()) {
            if (engine::UiImage* icon = FirstChildImage(previous))
                icon->color = look->defaultSubCategoryColor;
            // Passing the image's own colour changes the sprite alone; the tint that marks a
            // selection goes on the icon child.
            Paint(previous, previous->color, look->defaultSubCategoryImage);
        }
        if (image) {
            if (engine::UiImage* icon = FirstChildImage(image))
                icon->color = look->selectedSubCategoryColor;
            Paint(image, image->color, look->selectedSubCategoryImage);
        }
    }
    previousSubCategoryImage = image;
    if (CreatorContent* grid = content.Get(); grid && sceneCreatorDataBase)
        grid->SetWrappers(sceneCreatorDataBase->GetWrappers(sub), sub);
    currentSubCategory = sub;
    // Sent for each real change, including the one LoadSubCategory makes by itself when a category
    // opens.
    AnalyticsManager::Builder(EventName::SceneCreatorUI).Add(ParameterName::CategoryName, wobo::ToString(sub)).Send();
}

// Unlike LoadSubCategory, this goes on without the category asset: no buttons are painted or made,
// but the grid still gets the room's own entries.
void SceneCreatorPalette::LoadThemes(EntityCategory& type) {
    if (type.category == currentCategory)
        return;
    std::shared_ptr<CreatorCategory> look = Categories();
    SelectCategoryButton(type, true);
    ClearScrollContent();
    // With no current sub-category, objects made from a theme's cards send no spawn event, and no
    // button counts as already open.
    currentSubCategory = subCategoryName::None;
    currentCategory = type.category;
    const std::string island = wobo::ToString(currIslandName);
    // A town other than RoomCraft looks its theme up by the town's name; in RoomCraft the island's
    // name is used.
    const std::string name = currTownName != TownNames::RoomCraft ? wobo::ToString(currTownName) : island;
    Themes* theme = look ? look->GetTheme(name) : nullptr;
    // A room without a theme of its name shows its own catalogue entries as its theme.
    Themes own;
    // From here theme points at the local own, which is valid only until this method returns. Its
    // entries follow the order SetWorld gave the catalogue.
    if (!theme) {
        for (const DataAssetRef<SceneCreatorPaletteData>& ref : sceneCreatorPaletteData)
            if (std::shared_ptr<SceneCreatorPaletteData> entry = ref.Get(); entry && IsRoomsEntry(*entry, island))
                own.paletteData.push_back(ref);
        engine::Log::Info("SceneCreatorPalette: the theme of " + island + " is its " +
                          std::to_string(own.paletteData.size()) + " own catalogue entries");
        theme = &own;
    }
    if (look && !look->themeTemplate.empty() && scrollContent)
        if (engine::GameObject* buttonTemplate =
                AssetLoader::LoadAssetByGUID<engine::GameObject>(look->themeTemplate.guid)) {
            // A theme gets a single button that shows its icon. No click listener is added here,
            // as there is no sub-category to switch to.
            engine::GameObject* made = engine::Instantiate(*buttonTemplate, scrollContent.Get());
            if (engine::UiImage* icon =
                    made->transform()->childCount() > 0
                        ? made->transform()->GetChild(0)->gameObject()->GetComponent<engine::UiImage>()
                        : nullptr)
                Paint(icon, icon->color, theme->categoryIcon);
        }
    if (CreatorContent* grid = content.Get(); grid && sceneCreatorDataBase)
        grid->SetWrappers(sceneCreatorDataBase->GetThemedWrappers(theme), subCategoryName::None);
}

void SceneCreatorPalette::SendAnalyticsEvents(const std::string& objectName) {
    const std::string name = ChangeObjectName(objectName);
    InteractiveSystem* room = ISystem();
    // Picks the event for the town mode. Without a room this is false and CR_ObjectSpawned is
    // used.
    const bool premade = room && room->TownMode() == "PR";
    // The object is reported under the sub-category open at this moment, so this must run before
    // another one is selected.
    const char* parameter = SpawnParameter(currentSubCategory);
    if (!parameter)
        return;
    AnalyticsManager::Builder(premade ? EventName::PR_ObjectSpawned : EventName::CR_ObjectSpawned)
        .Add(parameter, name)
        .Send();
}

} // namespace wobo
