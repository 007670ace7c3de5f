#pragma once

#include "engine/base/Vector2.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/routine/Routine.h"

#include <string>
#include <vector>

namespace wobo {

class BatchPaletteContent;
class CharacterDatabase;
class CharacterPalette;
class PaletteObject;
class PalettePlaceHolder;

// One page of the character palette: a placeholder for each key until the page loads, then the real
// characters, one a frame.
class Batch : public engine::Component {
public:
    engine::Ref<CharacterPalette> palette;
    engine::Ref<BatchPaletteContent> content;
    std::vector<engine::Ref<PaletteObject>> paletteObjects;
    float scaleFactor = 0.6f;
    float gap = 2.5f;
    float restLine = -1.38f;
    float zOrder = 0.0f;
    bool IsLoaded = false;
    int currentCharacterCount = 0;

    float Width() const { return gap * (static_cast<float>(paletteObjects.size()) + 1.0f); }

    void Init(const std::vector<std::string>& guids, CharacterPalette* owner, BatchPaletteContent* pages);
    PalettePlaceHolder* GetPlaceHolder(const std::string& guid);
    void UpdatePositions(bool lerp);
    engine::Routine Load(CharacterDatabase* database);
    bool AddObjectInBatch(PaletteObject* character);
    // Back to placeholders; disposing, the characters go and so does the page.
    void Unload(bool dispose);
    PaletteObject* GetDragCharacter(engine::Vector2 worldPoint);
    void RemoveObjectFromBatch(PaletteObject* character);
    void OnCharacterDropped(PaletteObject* character);
    std::vector<PaletteObject*> GetCharactersLoadedInPalette() const;
};

} // namespace wobo
