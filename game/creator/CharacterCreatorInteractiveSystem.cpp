/*
 * Runs the creator scene: a grid of slots with the saved figures, and the opening and closing of
 * one slot in the creator panel. SetUp comes first, as OnSceneLoaded uses the camera size and the
 * data source it prepares; the load then places the figures in mannequinsArray and hands them to
 * the grid. Selecting a slot finds or makes a figure, gives it to the panel and slides the panel
 * in, and ReverseTransition sends the figure back and frees the slot. During editing, figures set
 * aside by a type switch wait in mannequinCacheDictionary, one per type. SaveCharacterState writes
 * a figure's data into one JSON document for all characters.
 */
#include "game/creator/CharacterCreatorInteractiveSystem.h"

#include "engine/anim/TweenManager.h"
#include "engine/anim/Tweens.h"
#include "engine/base/Log.h"
#include "engine/base/Strings.h"
#include "engine/data/FileSystem.h"
#include "engine/data/JsonHelpers.h"
#include "engine/data/SettingsStore.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectWorld.h"
#include "engine/physics/Collider2D.h"
#include "engine/platform/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/routine/Routine.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RecyclableList.h"
#include "game/characters/palette/CharacterDatabase.h"
#include "game/characters/looks/CustomLook.h"
#include "game/core/assets/AssetLoader.h"
#include "game/core/assets/CustomAssetManager.h"
#include "game/core/audio/SoundManager.h"
#include "game/core/game/FW_JSONHelper.h"
#include "game/core/game/GameManager.h"
#include "game/core/storage/StorageManager.h"
#include "game/core/util/EnumText.h"
#include "game/creator/CharacterCreator.h"
#include "game/creator/assets/CharacterAssetManager.h"
#include "game/creator/cells/CharacterSlotCell.h"
#include "game/creator/cells/RecyclableCharacterSlotDataSource.h"
#include "game/creator/mannequins/CustomCharacterFiles.h"
#include "game/creator/mannequins/IMannequin.h"
#include "game/services/analytics/AnalyticsManager.h"
#include "game/services/analytics/EventName.h"
#include "game/services/analytics/ParameterName.h"
#include "game/services/games/GamesServiceManager.h"

#include <algorithm>
#include <cmath>

namespace wobo {

namespace {

// Read afresh on each call; None when there is no game manager.
CharacterType CreatorType() {
    GameManager* manager = GameManager::Instance();
    return manager ? manager->CharacterType() : CharacterType::None;
}

// Null when no engine is running; loading and saving the visited slots then do nothing.
engine::SettingsStore* Settings() {
    engine::Engine* running = engine::Engine::Current();
    return running ? &running->settings() : nullptr;
}

// A null target is skipped, so callers can pass a reference's content unchecked.
void KillTweens(const engine::Object* target) {
    if (engine::TweenManager* tweens = engine::TweenManager::Current(); tweens && target)
        tweens->KillAll(target, true);
}

// Slides to x and keeps the y the rect has at the time of the call. The getter and setter run
// while the tween does, so they hold a checked Ref and do nothing if the rect is destroyed
// meanwhile.
void SlideAnchoredX(engine::RectTransform* rect, float x, float duration, engine::Ease ease) {
    if (!rect)
        return;
    engine::Ref<engine::RectTransform> ref(rect);
    engine::Tweens::AnchoredPosition([ref] { return ref ? ref->anchoredPosition() : engine::Vector2(); },
                                     [ref](engine::Vector2 v) {
                                         if (ref)
                                             ref->SetAnchoredPosition(v);
                                     },
                                     {x, rect->anchoredPosition().y}, duration, rect)
        .SetEase(ease);
}

// Holds x at its value when the slide starts. Since both helpers set the whole position, running
// them together on one rect would make each undo the other's axis.
void SlideAnchoredY(engine::RectTransform* rect, float y, float duration, engine::Ease ease) {
    if (!rect)
        return;
    engine::Ref<engine::RectTransform> ref(rect);
    engine::Tweens::AnchoredPosition([ref] { return ref ? ref->anchoredPosition() : engine::Vector2(); },
                                     [ref](engine::Vector2 v) {
                                         if (ref)
                                             ref->SetAnchoredPosition(v);
                                     },
                                     {rect->anchoredPosition().x, y}, duration, rect)
        .SetEase(ease);
}

} // namespace

CharacterCreatorInteractiveSystem::CharacterCreatorInteractiveSystem() = default;

CharacterCreatorInteractiveSystem::~CharacterCreatorInteractiveSystem() = default;

const std::string& CharacterCreatorInteractiveSystem::CustomCharacterPath() {
    return CustomCharacterFolder();
}

void CharacterCreatorInteractiveSystem::SetCustomCharacterPath(std::string folder) {
    SetCustomCharacterFolder(std::move(folder));
}

// Divides the width left after the paddings by one cell plus its spacing: a width of 20 with
// paddings of 1 and 1, cells of 3 and a spacing of 1 gives 18 / 4 = 4.5. The result lies between 1
// and 1000.
int CharacterCreatorInteractiveSystem::GridColumns(double width, double leftPadding, double rightPadding,
                                                   double cellWidth, double spacingX) {
    const double step = cellWidth + spacingX;
    // Written as a negation so that a NaN step ends here too, along with zero and negative ones.
    if (!(step > 0.0))
        return 1;
    // The default rounding mode rounds ties to even: 4.5 gives 4, 5.5 gives 6.
    const double columns = std::nearbyint((width - leftPadding - rightPadding) / step);
    // NaN fails the comparison and gives 1, and the cap keeps the cast within the range of int.
    return columns >= 1.0 ? static_cast<int>(std::min(columns, 1000.0)) : 1;
}

// Gives bare file names. A missing file system, root or folder and a failed listing also give an
// empty list, so a caller can't tell these from an empty folder.
std::vector<std::string> CharacterCreatorInteractiveSystem::ListFolder(const std::string& folder) {
    std::vector<std::string> names;
    engine::FileSystem* files = engine::FileSystem::Current();
    const std::string& root = StorageManager::ExternalLocation();
    if (!files || root.empty() || folder.empty())
        return names;
    try {
        // Drops one trailing slash, so "a/b/" is looked up as "a/b". The check above for an empty
        // folder is what makes back() valid.
        const std::string path = root + folder.substr(0, folder.size() - (folder.back() == '/' ? 1 : 0));
        if (!files->DirectoryExists(path))
            return names;
        // Without a slash rfind gives npos, and npos + 1 wraps to 0, so a bare name is kept whole.
        for (const std::string& file : files->ListFiles(path))
            names.push_back(file.substr(file.rfind('/') + 1));
    } catch (const std::exception& error) {
        engine::Log::Info("CharacterCreator: could not list " + folder + ": " + error.what());
    }
    return names;
}

// --- creation and scene load ---------------------------------------------------------------------

void CharacterCreatorInteractiveSystem::SetUp() {
    // No room here: no scroller, trash or touch router of the base, which would take the scene's pointers.
    engine::Camera* camera = GetComponentInChildren<engine::Camera>(true);
    if (camera) {
        // The orthographic size is half the height of the view: a size of 5 on a 16:9 screen gives
        // a height of 10 and a width of about 17.8. A screen height of zero falls back to 16:9
        // instead of dividing by it.
        const float height = 2.0f * camera->orthographicSize;
        const float aspect = engine::Screen::height() > 0
                                 ? static_cast<float>(engine::Screen::width()) / engine::Screen::height()
                                 : 16.0f / 9.0f;
        cameraSize = {height * aspect, height};
        cameraPosition = camera->transform()->localPosition();
    }
    GameManager* manager = GameManager::Instance();
    if (SoundManager* sound = manager ? manager->soundManager.Get() : nullptr) {
        SetAudio(sound);
        sound->Init();
    }
    recyclableCharacterSlotDataSource = std::make_unique<RecyclableCharacterSlotDataSource>(this);
    CharacterTypeName = ToString(CreatorType()) + "_CC";
}

engine::Routine CharacterCreatorInteractiveSystem::OnSceneLoaded(ConfigNode configData) {
    SetCanvasWidth();
    LoadVisitedSlot();
    CharacterTypeName = ToString(CreatorType()) + "_CC";
    // The folder has to be set before PlaceSavedCharacters, which lists it.
    SetCustomCharacterPath(CustomCharacterFiles::FolderOf(CreatorType()));
    // Gives every slot an entry, empty at first, so that an index within the slot count can be
    // used even where no figure is saved.
    mannequinsArray.assign(kTotalCharacterSlots, engine::Ref<IMannequin>());
    mannequinCacheDictionary.clear();
    co_await PlaceSavedCharacters();

    if (CharacterCreator* panel = characterCreator.Get())
        panel->Init(this);
    AnalyticsManager::Builder(EventName::CC_Opened)
        .Add(ParameterName::Category_01, std::string("CC opened no. of times"))
        .Send();
    co_await LoadPaletteData();
    (void)configData;
    if (RecyclableCharacterSlotDataSource* source = recyclableCharacterSlotDataSource.get()) {
        // The figures are handed over before the grid is connected and reloaded, so its first load
        // finds them.
        source->UpdateCharacterMannequinData(&mannequinsArray);
        if (engine::RecyclableList* grid = characterScrollRect.Get()) {
            grid->SetDataSource(source);
            grid->ReloadData();
        }
    }
    // Raised last, once the figures, the palette data and the grid are in place.
    onSceneLoaded.Raise();
}

// Loads the saved figures with a frame's wait after each one placed, which spreads a full folder
// over many frames.
engine::Routine CharacterCreatorInteractiveSystem::PlaceSavedCharacters() {
    const std::string folder = CustomCharacterPath();
    int next = 0;
    bool capped = false;
    std::vector<std::string> names;
    for (const std::string& name : ListFolder(folder))
        if (CharacterDatabase::IsSlotFileName(name))
            names.push_back(name);
    // By slot number, the same on every file system.
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        // Shorter names come first and equal lengths go by text, so of two names that differ only
        // in their number, 2 comes before 10. A plain text order would turn them round.
        return a.size() != b.size() ? a.size() < b.size() : a < b;
    });
    for (const std::string& name : names) {
        // Checked before loading, so exactly 50 figures give no warning; it takes a further slot
        // file to raise it.
        if (next >= kTotalCharacterSlots) {
            // The grid has 50 places; the files past them stay as they are.
            capped = true;
            break;
        }
        // The system may be destroyed while the routine waits for the next frame, so this Ref is
        // tested before the loop touches a member again.
        engine::Ref<CharacterCreatorInteractiveSystem> self(this);
        IMannequin* placed = PlaceCharacter(folder + name);
        // A file that can't be loaded or is of another type takes no place. The array therefore
        // fills without gaps, and an index in it need not match the number in the file name.
        if (!placed)
            continue;
        mannequinsArray[next++] = placed;
        co_await engine::NextFrame{};
        if (!self)
            co_return;
    }
    if (capped)
        engine::Log::Warning("CharacterCreator: " + folder + " holds more characters than the " +
                             std::to_string(kTotalCharacterSlots) +
                             " slots; the first ones are shown and the files of the others are kept");
}

void CharacterCreatorInteractiveSystem::SetCanvasWidth() {
    if (engine::RectTransform* canvas = canvasTransform.Get())
        canvas->SetSizeDelta(cameraSize);
    // A y of -5 for the bar and one panel width to the right for the panel are the closed places.
    // ReverseTransition slides to the same values, so change them together.
    if (engine::RectTransform* bar = buttonsPanel.Get())
        bar->SetAnchoredPosition({bar->anchoredPosition().x, -5.0f});
    if (engine::RectTransform* panel = creatorPanel.Get())
        panel->SetAnchoredPosition({panel->rect().width, 0.0f});
    engine::RecyclableList* grid = characterScrollRect.Get();
    engine::RectTransform* content = grid ? grid->content.Get() : nullptr;
    engine::GridLayoutGroup* layout =
        content ? content->gameObject()->GetComponent<engine::GridLayoutGroup>() : nullptr;
    if (!layout)
        return;
    const int columns =
        GridColumns(cameraSize.x, layout->padding.left, layout->padding.right, layout->cellSize.x, layout->spacing.x);
    layout->constraint = engine::GridConstraint::FixedColumnCount;
    layout->constraintCount = columns;
    // Shares what the columns leave over between the two sides: a width of 20 with 4 cells of 3
    // and a spacing of 1 leaves 20 - (12 + 3) = 5, so 2.5 on each side.
    const float side = (cameraSize.x - (layout->cellSize.x * columns + layout->spacing.x * (columns - 1))) / 2.0f;
    layout->padding.left = side;
    layout->padding.right = side;
}

void CharacterCreatorInteractiveSystem::LoadVisitedSlot() {
    // Cleared first, so loading the scene again doesn't add the stored names twice. A missing key
    // or an unreadable record then leaves the list empty.
    CharacterSlotName.clear();
    engine::SettingsStore* settings = Settings();
    if (!settings || !settings->HasKey(kSlotTypeNameKey))
        return;
    std::optional<engine::Json> record = engine::ParseJson(settings->GetString(kSlotTypeNameKey));
    const engine::Json* names =
        record && record->is_object() && record->contains("slotTypeNames") ? &(*record)["slotTypeNames"] : nullptr;
    if (!names || !names->is_array()) {
        engine::Log::Info("CharacterCreator: the stored slotTypeName could not be read; starting an empty list");
        return;
    }
    // Entries that aren't strings are passed over and the rest are kept.
    for (const engine::Json& name : *names)
        if (name.is_string())
            CharacterSlotName.push_back(name.get<std::string>());
}

// Writes the whole list each time, as an object with one array, which is the form LoadVisitedSlot
// reads.
void CharacterCreatorInteractiveSystem::SaveVisitedSlot() {
    engine::SettingsStore* settings = Settings();
    if (!settings)
        return;
    engine::Json record = engine::Json::object();
    record["slotTypeNames"] = CharacterSlotName;
    settings->SetString(kSlotTypeNameKey, record.dump());
    settings->Save();
}

// characterStatesData is a JSON object afterwards on either path, and SaveCharacterState relies on
// that to store entries by key.
engine::Routine CharacterCreatorInteractiveSystem::LoadPaletteData() {
    std::optional<engine::Json> document =
        engine::ParseJson(StorageManager::ReadNow(CharacterDatabase::CHARACTER_DATA_FILE, "{}"));
    if (document && document->is_object()) {
        characterStatesData = std::move(*document);
    } else {
        // Written over whole at the next save: the storage layer keeps the old one beside it first.
        characterStatesData = engine::Json::object();
        StorageManager::KeepAsideBeforeNextWrite(CharacterDatabase::CHARACTER_DATA_FILE);
        engine::Log::Error(std::string("CharacterCreator: ") + CharacterDatabase::CHARACTER_DATA_FILE +
                           " could not be read; it is kept aside before the next save writes it");
    }
    // Nothing is awaited here; this statement makes the function a coroutine, so OnSceneLoaded can
    // await it.
    co_return;
}

IMannequin* CharacterCreatorInteractiveSystem::PlaceCharacter(const std::string& path) {
    if (path.empty())
        return nullptr;
    IMannequin* mannequin = AssetLoader::LoadMannequinByGuid<IMannequin>(path);
    if (!mannequin)
        return nullptr;
    // The figure already exists in the world by now, so one of the wrong type has to be destroyed,
    // not just dropped.
    if (mannequin->characterType != CreatorType()) {
        engine::Destroy(mannequin->gameObject());
        return nullptr;
    }
    mannequin->transform()->SetParent(characterSlotCache.Get(), false);
    mannequin->Init();
    return mannequin;
}

// Gives the number of files in the folder, not a yes or no. OnCharacterSlotSelected keeps it for
// the achievements.
int CharacterCreatorInteractiveSystem::IsNewCharacterSlot() const {
    return static_cast<int>(ListFolder(CustomCharacterPath()).size());
}

// The key comes from the scene's folder, but the type comes from the panel's current catalogue.
// Where the two differ, GetNewMannequinFromCache moves the key to the folder of the type.
IMannequin* CharacterCreatorInteractiveSystem::GetNewCharacter() {
    return GetEmptyCustomCharacter(CustomCharacterFiles::NewSlotGuid(CustomCharacterPath()));
}

// Makes a bare figure of the panel's current type under the given key. It gives null when the
// catalogue, the template or the copy's mannequin component is missing, so callers have to check.
IMannequin* CharacterCreatorInteractiveSystem::GetEmptyCustomCharacter(const std::string& path) {
    CharacterCreator* panel = characterCreator.Get();
    CCAssetManagerBase* catalogue = panel ? panel->currentAssetManager() : nullptr;
    if (!catalogue) {
        engine::Log::Warning("CharacterCreator: no catalogue is shown, so no new character can be made for " + path);
        return nullptr;
    }
    IMannequin* template_ = AssetLoader::LoadAssetByGUID<IMannequin>(panel->GetManequinGuid(catalogue->characterType));
    if (!template_) {
        engine::Log::Warning("CharacterCreator: the mannequin of " + ToString(catalogue->characterType) +
                             " cannot be had");
        return nullptr;
    }
    // The loaded mannequin serves as a template: the key, the catalogue and Init go to this copy
    // of it.
    engine::GameObject* made = gameObject()->world()->Instantiate(*template_->gameObject(), characterSlotCache.Get());
    IMannequin* mannequin = made ? made->GetComponent<IMannequin>() : nullptr;
    if (!mannequin)
        return nullptr;
    mannequin->SetCustomizableData(path, engine::Json::object());
    mannequin->SetMannequinData(catalogue);
    mannequin->Init();
    // Only the cell is updated here. The matching entry in mannequinsArray follows when the caller
    // uses StoreInOpenSlot.
    if (CharacterSlotCell* slot = currOpenedCharacterSlot.Get())
        slot->currentMannequin = mannequin;
    return mannequin;
}

// --- opening and closing a slot --------------------------------------------------------------------

int CharacterCreatorInteractiveSystem::OpenSlotIndex() const {
    // -1 stands for no open slot or an index outside mannequinsArray, so a result of zero or more
    // can be used on the array directly.
    CharacterSlotCell* slot = currOpenedCharacterSlot.Get();
    if (!slot || slot->currentIndex < 0 || slot->currentIndex >= static_cast<int>(mannequinsArray.size()))
        return -1;
    return slot->currentIndex;
}

// Keeps the two records of a slot's figure in step, the array and the cell. With no open slot
// neither changes.
void CharacterCreatorInteractiveSystem::StoreInOpenSlot(IMannequin* mannequin) {
    if (int index = OpenSlotIndex(); index >= 0)
        mannequinsArray[index] = mannequin;
    if (CharacterSlotCell* slot = currOpenedCharacterSlot.Get())
        slot->currentMannequin = mannequin;
}

void CharacterCreatorInteractiveSystem::OnCharacterSlotSelected(CharacterSlotCell* slot) {
    // currOpenedCharacterSlot holds a single slot, so taps are ignored until the open one is
    // closed.
    if (!slot || isCreatorOpen)
        return;
    // Set before a figure is made, because GetEmptyCustomCharacter writes it into the open slot.
    // It is cleared again below if none can be made.
    currOpenedCharacterSlot = slot;
    CharacterCreator* panel = characterCreator.Get();
    IMannequin* mannequin = slot->currentMannequin.Get();
    engine::Log::Info(ToString(CreatorType()) + " : On Button Clicked Character Type -------------------------- ");
    // An empty slot starts on the adult catalogue whatever the scene's type. This has to come
    // before GetNewCharacter, which makes a figure of the panel's current type; OnButtonClick then
    // switches to the scene's type.
    if (panel)
        panel->UpdateCategoryData(mannequin ? mannequin->characterType : CharacterType::Adult);
    if (!mannequin) {
        mannequin = GetNewCharacter();
        if (!mannequin) {
            currOpenedCharacterSlot = nullptr;
            return;
        }
        StoreInOpenSlot(mannequin);
        // Remembers how many files the folder holds as the slot opens, for ReverseTransition to
        // pass to the achievements. An empty folder gives 0.
        if (CreatorType() == CharacterType::Pet)
            petCharacter = IsNewCharacterSlot();
        else if (CreatorType() == CharacterType::Adult)
            adultCharacter = IsNewCharacterSlot();
        // Each type name enters the stored list once, on the first new figure of its scene. The
        // size is tested only after an addition, so the achievement is reported when the sixth
        // name arrives and not again on later visits.
        if (GameManager::CurrentSceneType == SceneType::CHARACTER_CREATOR &&
            std::find(CharacterSlotName.begin(), CharacterSlotName.end(), CharacterTypeName) ==
                CharacterSlotName.end()) {
            CharacterSlotName.push_back(CharacterTypeName);
            SaveVisitedSlot();
            engine::Log::Info(CharacterTypeName + " : CharacterTypeName -------------------------- ");
            engine::Log::Info(std::to_string(CharacterSlotName.size()) +
                              " : Total Scene Count ----------------------------- ");
            if (CharacterSlotName.size() == 6)
                FantasyFusionAchievement();
        }
    }
    mannequin->UpdateWearableAssetColor();
    OnButtonClick(mannequin);
}

void CharacterCreatorInteractiveSystem::OnButtonClick(IMannequin* mannequin) {
    isCreatorOpen = true;
    // Ends the tweens of a closing that may still be running, which would otherwise pull the
    // figure and the bar back to their closed places.
    KillTweens(mannequin ? mannequin->transform() : nullptr);
    KillTweens(buttonsPanel.Get());
    if (engine::RecyclableList* grid = characterScrollRect.Get())
        grid->gameObject()->SetActive(false);
    CharacterCreator* panel = characterCreator.Get();
    if (panel) {
        // The figure has to be the panel's character before the type click, because a switch takes
        // the panel's character as the one to set aside.
        panel->SetCharacter(mannequin, true);
        panel->OnCharacterTypeItemClick(CreatorType());
    }
    SlideAnchoredX(creatorPanel.Get(), 0.0f, 0.6f, engine::Ease::OutCubic);
    SlideAnchoredY(buttonsPanel.Get(), 0.6f, 0.6f, engine::Ease::OutCubic);
}

engine::Vector3 CharacterCreatorInteractiveSystem::DisplayPositionOf(const IMannequin& mannequin) const {
    engine::Vector3 at = mannequin.PositionAfterSettingOffset(characterDisplayPos, characterDisplayScale);
    // extents.y is half the figure's height, so it is doubled. With a scale of 2, extents of 1 and
    // a display height of 6, the figure is 4 high and is raised by half the missing 2, which is 1.
    // A figure at least as high as the display stays where it is.
    const float height = characterDisplayScale * 2.0f * std::abs(mannequin.bounds.extents.y);
    if (height < characterDisplayHeight)
        at.y += (characterDisplayHeight - height) * 0.5f;
    return at;
}

// Exchanges the figure on display for one of the panel's current type and sets the old one aside
// for switching back. If the catalogue is missing or no new figure can be made, the old one is
// returned and stays in use.
IMannequin* CharacterCreatorInteractiveSystem::GetNewMannequinFromCache() {
    CharacterCreator* panel = characterCreator.Get();
    CCAssetManagerBase* catalogue = panel ? panel->currentAssetManager() : nullptr;
    IMannequin* old = panel ? panel->character.Get() : nullptr;
    if (!catalogue || !old)
        return old;
    // The figure is saved in its own type's folder: under another type's key a pet made in an adult scene
    // would be saved among the adults, where neither grid shows it.
    const std::string folder = CustomCharacterFiles::FolderOf(catalogue->characterType);
    IMannequin* made = nullptr;
    auto cached = mannequinCacheDictionary.find(catalogue->characterType);
    // An entry whose figure has been destroyed counts as missing, and a new figure is made.
    if (cached != mannequinCacheDictionary.end() && cached->second.IsAlive()) {
        // A figure set aside may still carry the key it was first made under (a new slot of a pet scene
        // opens on an adult with the pet folder's key).
        made = cached->second.Get();
        made->SetCustomizedGuid(CustomCharacterFiles::KeyForFolder(made->CustomizedGuid(), folder));
    } else {
        made = GetEmptyCustomCharacter(CustomCharacterFiles::KeyForFolder(old->CustomizedGuid(), folder));
    }
    if (!made)
        return old;
    // Takes the parent from the old figure, so it has to happen before AddCharacterToCache moves
    // that one away.
    made->transform()->SetParent(old->transform()->parent(), false);
    KillTweens(made->transform());
    made->transform()->SetLocalPosition(DisplayPositionOf(*made));
    made->transform()->SetLocalScale({characterDisplayScale, characterDisplayScale, 1.0f});
    StoreInOpenSlot(made);
    made->UpdateWearableAssetColor();
    AddCharacterToCache(old);
    return made;
}

void CharacterCreatorInteractiveSystem::AddCharacterToCache(IMannequin* mannequin) {
    if (!mannequin)
        return;
    mannequin->transform()->SetParent(mannequinCache.Get(), false);
    auto earlier = mannequinCacheDictionary.find(mannequin->characterType);
    // The cache keeps one figure per type, so a different one is destroyed before its entry is
    // overwritten. If the entry already holds this very figure, it has to survive.
    if (earlier != mannequinCacheDictionary.end() && earlier->second.IsAlive() && earlier->second.Get() != mannequin)
        engine::Destroy(earlier->second->gameObject());
    mannequinCacheDictionary[mannequin->characterType] = mannequin;
}

void CharacterCreatorInteractiveSystem::ResetCharacterCache() {
    CharacterCreator* panel = characterCreator.Get();
    IMannequin* shown = panel ? panel->character.Get() : nullptr;
    // The figure on display can still have an entry from an earlier switch, so it is spared while
    // the others are destroyed.
    for (auto& [type, mannequin] : mannequinCacheDictionary)
        if (IMannequin* set = mannequin.Get(); set && set != shown)
            engine::Destroy(set->gameObject());
    mannequinCacheDictionary.clear();
}

// Replaces the figure by an empty one under the same key. The new one is made first, so on failure
// the old figure is returned untouched.
IMannequin* CharacterCreatorInteractiveSystem::ResetCustomCharacter(IMannequin* mannequin) {
    if (!mannequin)
        return nullptr;
    IMannequin* made = GetEmptyCustomCharacter(mannequin->CustomizedGuid());
    if (!made)
        return mannequin;
    made->transform()->SetParent(mannequin->transform()->parent(), false);
    // The slot passes to the new figure before the old one is destroyed, so the array and the cell
    // are not left with a dead figure.
    StoreInOpenSlot(made);
    made->UpdateWearableAssetColor();
    mannequin->ResetCharacter();
    engine::Destroy(mannequin->gameObject());
    return made;
}

void CharacterCreatorInteractiveSystem::ReverseTransition(IMannequin* mannequin) {
    if (engine::RecyclableList* grid = characterScrollRect.Get())
        grid->gameObject()->SetActive(true);
    CharacterSlotCell* slot = currOpenedCharacterSlot.Get();
    // Without a figure, as when OnBackButton finds no panel, the grid and the bars still return to
    // their places.
    if (mannequin) {
        engine::Transform* figure = mannequin->transform();
        KillTweens(figure);
        // The figure gets its slot as parent before the tweens start, since their targets are
        // local to it. With no open slot it goes to characterSlotCache.
        figure->SetParent(slot ? slot->transform() : characterSlotCache.Get(), true);
        engine::Tweens::LocalMove(figure, mannequin->PositionAfterSettingOffset(characterSlotPos, characterSlotScale),
                                  0.6f);
        engine::Tweens::Scale(figure, characterSlotScale, 1.0f);
    }
    if (CreatorType() == CharacterType::Pet)
        PetCharacterAchievement(petCharacter);
    else if (CreatorType() == CharacterType::Adult)
        AdultCharacterAchievement(adultCharacter);
    if (engine::RectTransform* panel = creatorPanel.Get())
        SlideAnchoredX(panel, panel->rect().width, 0.6f, engine::kDefaultEase);
    SlideAnchoredY(buttonsPanel.Get(), -5.0f, 0.6f, engine::kDefaultEase);
    // From here OnCharacterSlotSelected accepts a tap again, although the slides above are still
    // running.
    isCreatorOpen = false;
    currOpenedCharacterSlot = nullptr;
}

void CharacterCreatorInteractiveSystem::SaveCharacterState(IMannequin* mannequin) {
    if (!mannequin)
        return;
    CustomizableData data = mannequin->GetCustomizableData();
    // Without a key there is no entry to store the data under, so nothing is written.
    if (data.customGuid.empty())
        return;
    // Replaces this figure's entry but writes the whole document, so LoadPaletteData has to have
    // filled in the other characters first.
    characterStatesData[data.customGuid] = data.node;
    StorageManager::Write(CharacterDatabase::CHARACTER_DATA_FILE, characterStatesData.dump());
}

// --- achievements ------------------------------------------------------------------------------------

void CharacterCreatorInteractiveSystem::PetCharacterAchievement(int count) {
    // Only these exact counts report: a pet begun with 1 to 8 files in the folder passes silently.
    if (count == 0)
        GamesServiceManager::ReportAchievement("firstPet");
    else if (count == 9 || count == 47)
        GamesServiceManager::ReportAchievement("petFamily");
}

void CharacterCreatorInteractiveSystem::AdultCharacterAchievement(int count) {
    // The count was taken as the slot opened and leaves out the figure being made: 2 files make
    // this the third, 9 the tenth and 47 the forty-eighth.
    if (count == 2)
        GamesServiceManager::ReportAchievement("people3");
    else if (count == 9)
        GamesServiceManager::ReportAchievement("people10");
    else if (count == 47)
        GamesServiceManager::ReportAchievement("people48");
}

void CharacterCreatorInteractiveSystem::FantasyFusionAchievement() {
    engine::Log::Info("Achievement Unlock all --------------------------- ");
    GamesServiceManager::ReportAchievement("sixTypes");
}

// --- the scene's own hooks -----------------------------------------------------------------------------

engine::Routine CharacterCreatorInteractiveSystem::OnSceneUnload() {
    // Makes the empty hook a coroutine that ends at once.
    co_return;
}

// Sets the collider's object to a scale of one before the base class registers it; a null collider
// goes to the base call as it is.
void CharacterCreatorInteractiveSystem::RegisterTouchCollider(engine::Collider2D* collider, IObject* object) {
    if (collider)
        collider->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    InteractiveSystem::RegisterTouchCollider(collider, object);
}

// Saves when the game is paused, since it may be closed without returning; resuming needs nothing.
void CharacterCreatorInteractiveSystem::OnPaused(bool paused) {
    if (!paused)
        return;
    if (CharacterCreator* panel = characterCreator.Get())
        panel->SaveData();
}

// True tells the caller that the press was used to save and close the open slot. With no slot open
// the press is left to the caller.
bool CharacterCreatorInteractiveSystem::OnBackButton() {
    if (!isCreatorOpen)
        return false;
    if (CharacterCreator* panel = characterCreator.Get()) {
        panel->SaveData();
        ReverseTransition(panel->character.Get());
    } else {
        ReverseTransition(nullptr);
    }
    return true;
}

} // namespace wobo
