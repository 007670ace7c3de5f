#pragma once

#include "engine/object/AssetRef.h"
#include "engine/object/Ref.h"
#include "game/characters/behaviour/PaletteObject.h"

#include <string>

namespace engine {
class ParticleSystem;
}

namespace wobo {

class CharacterDatabase;

// A palette slot's stand-in until its character loads; for the "EMPTY" key it is the new-character
// slot, which opens the character creator when tapped.
class PalettePlaceHolder : public PaletteObject {
public:
    static constexpr const char* kEmpty = "EMPTY";

    engine::AssetRef silhouette;
    std::string guid;
    engine::Ref<PaletteObject> loaded;
    engine::Ref<engine::ParticleSystem> poof;

    PalettePlaceHolder() = default;
    PalettePlaceHolder(const PalettePlaceHolder& other)
        : PaletteObject(other), silhouette(other.silhouette), poof(other.poof) {}

    void Init() override;
    // A slot never obstructs a drop, and never takes the pointer: a touch on it goes on to the palette.
    bool OnObstructInteractee(IObject* /*interactee*/) override { return false; }
    IObject* OnPointerDown(engine::Vector2 /*worldPoint*/, int /*pointerId*/) override { return nullptr; }
    bool OnTap(engine::Vector2 worldPos, int pointerId) override;
    // Plays the poof and goes 3 s later.
    void UnloadObject() override;

    // The character for the slot, or none: the new-character slot shows its silhouette instead.
    template <class T> T* LoadOriginalObject(CharacterDatabase* database) {
        return dynamic_cast<T*>(LoadOriginal(database));
    }
    void UnloadOriginalObject();
    bool IsEmptySlot() const { return guid == kEmpty; }

private:
    PaletteObject* LoadOriginal(CharacterDatabase* database);
};

} // namespace wobo
