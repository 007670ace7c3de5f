/*
 * Carries a character between a palette page and a room: it restores and writes its place, opens
 * or closes it to touches and drops, and saves it before it is destroyed. EnableTouchCollider sets
 * inPalette, and the two drop handlers answer from that flag. One routine handle holds the waiting
 * seat restore, so a new restore or a finger that takes the character ends the old one. The
 * database and the pages are reached through the current scene builder's palette, and a gap in
 * that chain gives null or false.
 */
#include "game/characters/behaviour/PaletteObject.h"

#include "engine/anim/Animator.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Strings.h"
#include "engine/data/JsonHelpers.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectWorld.h"
#include "engine/render/SortingGroup.h"
#include "game/characters/palette/BatchPaletteContent.h"
#include "game/characters/palette/CharacterDatabase.h"
#include "game/characters/palette/CharacterPalette.h"
#include "game/characters/states/IState.h"
#include "game/characters/states/StateManager.h"
#include "game/world/room/InteractiveSystem.h"
#include "game/core/scenes/SceneBuilder.h"
#include "game/world/objects/IEBed.h"

#include <charconv>
#include <cmath>
#include <optional>

namespace wobo {

namespace {

// A legacy coordinate: a number, or a text holding one (double quotes and all, as old files wrote it),
// read in the C locale's number form whatever the device's locale.
std::optional<float> LegacyCoordinate(const engine::Json& node, const char* key) {
    const engine::Json* value = engine::FindMember(node, key);
    if (!value)
        return std::nullopt;
    if (value->is_number()) {
        const double d = value->get<double>();
        return std::isfinite(d) ? std::optional<float>(static_cast<float>(d)) : std::nullopt;
    }
    if (!value->is_string())
        return std::nullopt;
    // Old files may hold the quotes inside the text itself, so "1.5" with its quotes still reads
    // as 1.5. They go before the trim, which then also removes blanks that stood inside them.
    std::string text;
    for (char c : value->get<std::string>())
        if (c != '"')
            text.push_back(c);
    const std::string_view trimmed = engine::TrimSpace(text);
    double d = 0.0;
    const char* end = trimmed.data() + trimmed.size();
    // from_chars skips no leading blanks, hence the trim, and it stops quietly at the first
    // character it can't use. Comparing with the end turns down a text such as 1.5m, which would
    // otherwise pass as 1.5.
    const auto [at, error] = std::from_chars(trimmed.data(), end, d);
    if (error != std::errc() || at != end || trimmed.empty() || !std::isfinite(d))
        return std::nullopt;
    return static_cast<float>(d);
}

} // namespace

void PaletteObject::Init() {
    IObject::Init();
    SortingGroup = GetComponent<engine::SortingGroup>();
}

engine::Animator* PaletteObject::Animator() const {
    return animator.Get();
}

StateManager* PaletteObject::GetStateManager() const {
    return stateManager.Get();
}

IEBed* PaletteObject::GetCurrentBed() const {
    return CurrentBed.Get();
}

void PaletteObject::SetCurrentBed(IEBed* bed) {
    CurrentBed = bed;
}

std::string PaletteObject::CurrentStateName() const {
    StateManager* manager = stateManager.Get();
    IState* state = manager ? manager->CurrentState() : nullptr;
    return state ? state->Name() : std::string();
}

// Draws from 0 to 1; a character without an animator is left as it is.
void PaletteObject::RandomiseOffset() {
    if (engine::Animator* a = animator.Get())
        a->SetFloat(Offset, engine::Random::Shared().Range(0.0f, 1.0f));
}

// The customized key wins, and the prefab's key serves a character that was never given one.
std::string PaletteObject::PreferredGuid() const {
    return customizedGuid.empty() ? prefabGuid : customizedGuid;
}

// Without a room neither the flag nor the registration changes, so the character has to be bound
// to its room before this call.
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

bool PaletteObject::OnHandleInteractee(IObject* /*interactee*/) {
    return !inPalette;
}

bool PaletteObject::OnObstructInteractee(IObject* /*interactee*/) {
    return !inPalette;
}

// Refuses every request and logs it. UnloadObject doesn't ask here, so a character leaves by that
// call instead.
bool PaletteObject::IsReadyToUnload() {
    engine::Log::Info("Refused to unload " + ToString());
    return false;
}

// The base class decides first whether the touch is taken; a refused touch leaves a waiting seat
// search running.
IObject* PaletteObject::OnPointerDown(engine::Vector2 worldPoint, int pointerId) {
    IObject* listener = IObject::OnPointerDown(worldPoint, pointerId);
    // A seat search still waiting would take the character out of the child's fingers.
    if (listener)
        StopStateRestore();
    return listener;
}

void PaletteObject::ScaleInPalette() {
    SetLocalScale({1.0f, 1.0f, 1.0f});
}

// Tries "pos" first and falls back to the three older keys when it is missing, malformed or not
// finite. Without a complete place from either form the position isn't touched.
void PaletteObject::PlaceInsideScene(const engine::Json& node) {
    if (const engine::Json* pos = engine::FindMember(node, "pos")) {
        if (std::optional<engine::Vector3> value = engine::Vector3FromJson(*pos);
            value && std::isfinite(value->x) && std::isfinite(value->y) && std::isfinite(value->z)) {
            SetPosition(*value);
            return;
        }
    }
    const std::optional<float> x = LegacyCoordinate(node, "pos_x");
    const std::optional<float> y = LegacyCoordinate(node, "pos_y");
    const std::optional<float> z = LegacyCoordinate(node, "pos_z");
    if (x && y && z) {
        SetPosition({*x, *y, *z});
        return;
    }
    // Half a place would put the character somewhere nobody chose.
    engine::Log::Warning("PaletteObject: the saved place of " + gameObject()->name() + " is not three numbers (" +
                         engine::DumpJson(node) + "); it stays where it is");
}

// Writes only the newer "pos" form, which PlaceInsideScene tries first when the entry is read
// back.
engine::Json PaletteObject::GetSceneStateData(ISystemTab* /*systemTab*/) {
    engine::Json node = engine::Json::object();
    node["pos"] = engine::ToJson(Position());
    return node;
}

CharacterDatabase* PaletteObject::CurrentDatabase() {
    SceneBuilder* builder = SceneBuilder::Instance();
    CharacterPalette* palette = builder ? builder->characterPalette.Get() : nullptr;
    return palette ? palette->database.get() : nullptr;
}

// The order matters: the state is saved while the character is still active and bound to its room,
// then it is switched off, taken out of the room and destroyed. With no database the save is
// skipped and the rest still runs.
void PaletteObject::UnloadObject() {
    if (CharacterDatabase* database = CurrentDatabase())
        database->SaveCharacterState(this);
    gameObject()->SetActive(false);
    if (OwnSystem())
        SetISystem(nullptr);
    engine::Destroy(gameObject());
}

// A missing builder, palette or page counts as a refusal, so on false the character still belongs
// to the caller.
bool PaletteObject::HandToPalettePage() {
    SceneBuilder* builder = SceneBuilder::Instance();
    CharacterPalette* palette = builder ? builder->characterPalette.Get() : nullptr;
    BatchPaletteContent* pages = palette ? palette->content.Get() : nullptr;
    if (pages && pages->OnCharacterDropped(this))
        return true;
    engine::Log::Info("PaletteObject: no palette page takes " + gameObject()->name() + " back");
    return false;
}

// The old routine is stopped before its handle is overwritten; otherwise it would run on with
// nothing left to stop it by.
void PaletteObject::StartStateRestore(engine::Routine routine) {
    StopStateRestore();
    stateRestore_ = StartRoutine(std::move(routine));
}

// The handle is cleared even when the routine has already ended, so calling this twice, or with
// nothing waiting, does no harm.
void PaletteObject::StopStateRestore() {
    if (stateRestore_ && IsRunning(stateRestore_))
        StopRoutine(stateRestore_);
    stateRestore_ = {};
}

} // namespace wobo
