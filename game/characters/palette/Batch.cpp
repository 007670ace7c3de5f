/*
 * Runs one page of the character strip: a row of slots that start as placeholders and are swapped
 * for real characters when the page is loaded. Init builds the placeholders, Load replaces them
 * one a frame, and Unload hands the characters back and, unless the page is disposed of, puts
 * placeholders in their places. These methods share one list, paletteObjects, whose order is the
 * left-to-right order UpdatePositions lays out.
 */
#include "game/characters/palette/Batch.h"

#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectWorld.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SortingLayers.h"
#include "game/characters/palette/BatchPaletteContent.h"
#include "game/characters/palette/CharacterDatabase.h"
#include "game/characters/palette/CharacterPalette.h"
#include "game/characters/palette/PalettePlaceHolder.h"
#include "game/core/assets/AssetLoader.h"
#include "game/world/room/InteractiveSystem.h"

#include <algorithm>

namespace wobo {

namespace {
bool IsPlaceHolder(const PaletteObject* slot) {
    return dynamic_cast<const PalettePlaceHolder*>(slot) != nullptr;
}
} // namespace

void Batch::Init(const std::vector<std::string>& guids, CharacterPalette* owner, BatchPaletteContent* pages) {
    palette = owner;
    content = pages;
    if (pages)
        transform()->SetParent(pages->transform(), false);
    // Blank GUIDs and slots whose asset does not load are left out, so the count below is of slots
    // made.
    for (const std::string& guid : guids)
        if (!guid.empty())
            if (PalettePlaceHolder* slot = GetPlaceHolder(guid))
                paletteObjects.emplace_back(slot);
    currentCharacterCount = static_cast<int>(paletteObjects.size());
    UpdatePositions(false);
    IsLoaded = false;
}

PalettePlaceHolder* Batch::GetPlaceHolder(const std::string& guid) {
    PalettePlaceHolder* found = AssetLoader::LoadAssetByPath<PalettePlaceHolder>(BatchPaletteContent::kPlaceHolderPath);
    if (!found)
        return nullptr;
    PalettePlaceHolder* slot = engine::Instantiate(*found->gameObject())->GetComponent<PalettePlaceHolder>();
    slot->SetParent(palette.Get(), transform());
    slot->transform()->SetLocalScale({scaleFactor, scaleFactor, 1.0f});
    slot->guid = guid;
    slot->Init();
    // An ordinary slot is done here. One whose GUID contains the silhouette mark becomes the empty
    // slot, but only after Init has run with the GUID it came with.
    if (guid.find(CharacterDatabase::kSilhouette) == std::string::npos)
        return slot;
    slot->guid = PalettePlaceHolder::kEmpty;
    slot->transform()->SetLocalScale({1, 1, 1});
    if (engine::BoxCollider2D* box = slot->MainCollider()) {
        box->size = {1.0f, 1.72f};
        box->offset = {0.0f, -0.36f};
    }
    if (auto* touch = dynamic_cast<engine::BoxCollider2D*>(slot->TouchCollider())) {
        touch->size = {2.0f, 2.0f};
        touch->offset = {0.0f, -0.3f};
    }
    // It takes its own taps, so it joins the room; a press on it still goes on to the strip.
    CharacterPalette* owner = palette.Get();
    if (InteractiveSystem* room = owner ? owner->OwnSystem() : nullptr)
        slot->SetISystem(room);
    return slot;
}

void Batch::UpdatePositions(bool lerp) {
    const int n = static_cast<int>(paletteObjects.size());
    // Centres the row on 0. With three slots x starts at gap - gap * 4 / 2 = -gap and runs -gap,
    // 0, gap; with two it starts at -gap / 2.
    float x = gap - gap * static_cast<float>(n + 1) / 2.0f;
    CharacterPalette* owner = palette.Get();
    const bool shown = owner && owner->IsShowing == State::Visible;
    for (const engine::Ref<PaletteObject>& slot : paletteObjects) {
        PaletteObject* one = slot.Get();
        if (!one)
            continue;
        engine::BoxCollider2D* box = one->MainCollider();
        const engine::Vector3 scale = one->transform()->localScale();
        // Lifts the slot so that the bottom edge of its collider stands on restLine. An empty slot
        // of scale 1 gets 1.72 / 2 + 0.36 = 1.22.
        const float lift = box ? (box->size.y / 2.0f - box->offset.y) * scale.y : 0.0f;
        const engine::Vector3 target{x, restLine + lift - (shown ? 0.0f : 2.2f), zOrder};
        const engine::Vector3 at = one->transform()->localPosition();
        // With lerp each call covers a fifth of what is left: a distance of 1 becomes 0.8, then
        // 0.64.
        one->transform()->SetLocalPosition(lerp ? at + (target - at) * 0.2f : target);
        x += gap;
    }
}

engine::Routine Batch::Load(CharacterDatabase* database) {
    // Uses an index and reads the size again each round, because the list can change while the
    // routine waits for the next frame, which could invalidate an iterator.
    for (size_t i = 0; i < paletteObjects.size(); ++i) {
        auto* slot = dynamic_cast<PalettePlaceHolder*>(paletteObjects[i].Get());
        if (!slot || !database)
            continue;
        PaletteObject* character = slot->LoadOriginalObject<PaletteObject>(database);
        if (!character)
            continue;
        character->SetParent(palette.Get(), transform());
        character->transform()->SetLocalPosition(slot->transform()->localPosition());
        slot->UnloadObject();
        // Put in the list first, so AddObjectInBatch finds the character there and does not append
        // it a second time.
        paletteObjects[i] = character;
        character->gameObject()->SetActive(true);
        AddObjectInBatch(character);
        co_await engine::NextFrame{};
    }
    if (BatchPaletteContent* pages = content.Get())
        pages->currentCount = static_cast<int>(paletteObjects.size());
    IsLoaded = true;
}

// Refuses null and a character that is already in the current scene, and changes nothing then. A
// character already listed is set up again but keeps its one slot.
bool Batch::AddObjectInBatch(PaletteObject* character) {
    CharacterPalette* owner = palette.Get();
    if (!character || (owner && owner->IsObjectInCurrentScene(character)))
        return false;
    if (InteractiveSystem* room = owner ? owner->OwnSystem() : nullptr)
        character->SetISystem(room);
    character->EnableTouchCollider(false);
    character->SetParent(owner, transform());
    if (std::none_of(paletteObjects.begin(), paletteObjects.end(),
                     [character](const engine::Ref<PaletteObject>& slot) { return slot.Get() == character; }))
        paletteObjects.emplace_back(character);
    character->UpdateSortingGroup(engine::SortingLayers::kNoLighting);
    character->ScaleInPalette();
    return true;
}

void Batch::Unload(bool dispose) {
    CharacterPalette* owner = palette.Get();
    CharacterDatabase* database = owner ? owner->database.get() : nullptr;
    for (engine::Ref<PaletteObject>& slot : paletteObjects) {
        PaletteObject* one = slot.Get();
        if (!one || IsPlaceHolder(one))
            continue;
        const engine::Vector3 at = one->transform()->localPosition();
        // Read before the character is handed back, since it may not be usable afterwards; the new
        // placeholder needs only this key and the position.
        const std::string key = one->PreferredGuid();
        if (database)
            database->PutInBuffer(one, true);
        else
            one->UnloadObject();
        slot = nullptr;
        if (dispose)
            continue;
        if (PalettePlaceHolder* back = GetPlaceHolder(key)) {
            back->transform()->SetLocalPosition(at);
            slot = back;
        }
    }
    paletteObjects.erase(std::remove_if(paletteObjects.begin(), paletteObjects.end(),
                                        [](const engine::Ref<PaletteObject>& slot) { return !slot.Get(); }),
                         paletteObjects.end());
    currentCharacterCount = static_cast<int>(paletteObjects.size());
    IsLoaded = false;
    if (!dispose)
        return;
    // Only placeholders are left by now. Silhouette slots joined the room in GetPlaceHolder, so
    // they leave it before the page is destroyed.
    for (const engine::Ref<PaletteObject>& slot : paletteObjects)
        if (PaletteObject* one = slot.Get(); one && one->OwnSystem())
            one->SetISystem(nullptr);
    paletteObjects.clear();
    engine::Destroy(gameObject());
}

// Where characters overlap, the first in list order wins; placeholders cannot be dragged.
PaletteObject* Batch::GetDragCharacter(engine::Vector2 worldPoint) {
    for (const engine::Ref<PaletteObject>& slot : paletteObjects) {
        PaletteObject* one = slot.Get();
        if (!one || IsPlaceHolder(one))
            continue;
        if (engine::Collider2D* touch = one->TouchCollider(); touch && touch->OverlapPoint(worldPoint))
            return one;
    }
    return nullptr;
}

void Batch::RemoveObjectFromBatch(PaletteObject* character) {
    paletteObjects.erase(
        std::remove_if(paletteObjects.begin(), paletteObjects.end(),
                       [character](const engine::Ref<PaletteObject>& slot) { return slot.Get() == character; }),
        paletteObjects.end());
}

// Adding it first puts it under this page, so its local x can be compared with the others; taking
// it out again lets it be inserted by position. Dropped at 0.5 among slots at -2, 0 and 2, it goes
// before the one at 2; with nothing to its right it goes last.
void Batch::OnCharacterDropped(PaletteObject* character) {
    AddObjectInBatch(character);
    RemoveObjectFromBatch(character);
    const float x = character->transform()->localPosition().x;
    auto at = std::find_if(paletteObjects.begin(), paletteObjects.end(), [x](const engine::Ref<PaletteObject>& slot) {
        const PaletteObject* one = slot.Get();
        return one && one->transform()->localPosition().x > x;
    });
    paletteObjects.insert(at, engine::Ref<PaletteObject>(character));
}

// Skips empty references but includes placeholders not yet swapped for characters.
std::vector<PaletteObject*> Batch::GetCharactersLoadedInPalette() const {
    std::vector<PaletteObject*> out;
    for (const engine::Ref<PaletteObject>& slot : paletteObjects)
        if (PaletteObject* one = slot.Get())
            out.push_back(one);
    return out;
}

} // namespace wobo
