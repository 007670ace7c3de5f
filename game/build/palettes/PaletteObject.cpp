/*
 * Moves a character between palette and room and keeps its place in saved scene data.
 * EnableTouchCollider flips inPalette together with the collider's registration, and the two
 * interactee hooks answer from that same flag, so a character still in the palette neither handles
 * nor obstructs other objects. GetSceneStateData writes the position as "pos"; PlaceInsideScene
 * reads that form first and falls back to three separate legacy keys. UnloadObject hands the state
 * to the character database before it takes the object down.
 */
#include "game/build/palettes/PaletteObject.h"

#include "engine/base/Log.h"
#include "engine/data/JsonHelpers.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectWorld.h"
#include "engine/render/SortingGroup.h"
#include "game/build/palettes/CharacterDatabase.h"
#include "game/build/palettes/CharacterPalette.h"
#include "game/core/interaction/InteractiveSystem.h"
#include "game/core/scenes/SceneBuilder.h"

#include <algorithm>
#include <charconv>

namespace wobo {

namespace {
// A legacy coordinate: a number, or a number written as text (quotes and all).
std::optional<float> LegacyCoordinate(const engine::Json& node, const char* key) {
    const engine::Json* value = engine::FindMember(node, key);
    if (!value)
        return std::nullopt;
    if (value->is_number())
        return value->get<float>();
    if (!value->is_string())
        return std::nullopt;
    std::string text = value->get<std::string>();
    // Text such as "\"1.5\"" loses its quotes and gives 1.5. The parse must use up the whole text,
    // so "1.5x" or an empty text gives no value rather than a partial one.
    text.erase(std::remove(text.begin(), text.end(), '"'), text.end());
    float parsed = 0.0f;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return parsed;
}
} // namespace

void PaletteObject::Init() {
    IObject::Init();
    SortingGroup = gameObject()->GetComponent<engine::SortingGroup>();
}

bool PaletteObject::OnHandleInteractee(IObject* /*interactee*/) {
    return !inPalette;
}

bool PaletteObject::OnObstructInteractee(IObject* /*interactee*/) {
    return !inPalette;
}

bool PaletteObject::IsReadyToUnload() {
    engine::Log::Info("Refused to unload " + ToString());
    return false;
}

// Without an own system nothing changes, not even inPalette, so the flag and the registration stay
// in step.
void PaletteObject::EnableTouchCollider(bool enable) {
    InteractiveSystem* system = OwnSystem();
    if (!system)
        return;
    inPalette = !enable;
    if (enable)
        system->RegisterTouchCollider(TouchCollider(), this);
    else
        system->UnRegisterTouchCollider(TouchCollider());
}

void PaletteObject::ScaleInPalette() {
    SetLocalScale({1, 1, 1});
}

void PaletteObject::PlaceInsideScene(const engine::Json& node) {
    if (const engine::Json* pos = engine::FindMember(node, "pos")) {
        if (std::optional<engine::Vector3> at = engine::Vector3FromJson(*pos)) {
            transform()->SetPosition(*at);
            return;
        }
    }
    // A node with no saved place at all is normal and leaves the character where it is without a
    // warning. One or two legacy keys out of three count as a damaged place and are logged below.
    if (!engine::FindMember(node, "pos_x") && !engine::FindMember(node, "pos_y") && !engine::FindMember(node, "pos_z"))
        return;
    const std::optional<float> x = LegacyCoordinate(node, "pos_x");
    const std::optional<float> y = LegacyCoordinate(node, "pos_y");
    const std::optional<float> z = LegacyCoordinate(node, "pos_z");
    if (!x || !y || !z) {
        engine::Log::Warning("PaletteObject: " + ToString() + " has a saved place that is not three numbers; it stays");
        return;
    }
    transform()->SetPosition({*x, *y, *z});
}

engine::Json PaletteObject::GetSceneStateData(ISystemTab* /*systemTab*/) {
    return engine::Json{{"pos", engine::ToJson(transform()->position())}};
}

// The save comes first, while the character is still active and belongs to its room; leaving the
// room or destroying it earlier would change what the save can read.
void PaletteObject::UnloadObject() {
    SceneBuilder* builder = SceneBuilder::Instance();
    CharacterPalette* palette = builder ? builder->characterPalette.Get() : nullptr;
    if (palette && palette->database)
        palette->database->SaveCharacterState(this);
    gameObject()->SetActive(false);
    if (OwnSystem())
        SetISystem(nullptr);
    engine::Destroy(gameObject());
}

} // namespace wobo
