#pragma once

#include "engine/object/Event.h"
#include "engine/object/Ref.h"
#include "game/core/game/State.h"
#include "game/world/room/IPlayPalettes.h"
#include "game/world/room/ISystemHandler.h"

#include <vector>

namespace wobo {

class AnimationPalette;
class CharacterPalette;
class IObject;
class ISystemTab;
class Mannequin;
class PaletteObject;

// Play mode: characters come in from the character palette and change their expressions with the
// expression palette; the room's fixed items keep their state under "SceneItems". The palettes and
// the mannequin join the room's parts when the mode makes them.
class GameSystemHandler : public ISystemHandler, public IPlayPalettes {
public:
    // Makes this the room's play-mode handler (at type registration).
    static void Provide();
    // Content keys of the templates the handler makes its palettes from.
    static constexpr const char* kMannequinPath = "Palettes/BodyWearMannequin.template.json";
    static constexpr const char* kCharacterPalettePath = "Palettes/CharacterPalette.template.json";
    static constexpr const char* kTutorialCharacterPalettePath = "Palettes/TutorialCharacterPalette.template.json";
    static constexpr const char* kAnimationPalettePath = "Palettes/AnimationPalette.template.json";

    // Raised as play mode shows its controls (Visible) and hides them (Hidden); the game manager's photo
    // button follows.
    static engine::Event<State>& OnControlsShown();

    engine::Ref<Mannequin> mannequin;
    std::vector<engine::Ref<PaletteObject>> paletteObjects;
    engine::Ref<CharacterPalette> palette;
    engine::Ref<AnimationPalette> animationPalette;
    ISystemTab* Tab = nullptr;

    engine::Routine OnSceneLoaded(ConfigNode configData, std::shared_ptr<engine::Json> sceneData) override;
    engine::Routine OnSceneUnload(std::shared_ptr<engine::Json> data) override;
    engine::Vector3 UpdateCamera(engine::Vector3 cameraPosition) override;
    engine::Routine OnEnter(ISystemHandler* prev) override;
    engine::Routine OnExit(ISystemHandler* next) override;
    void InitIEntity(IEntity* entity) override;
    void Collect(engine::Json& document) override;
    void WriteCollected() override { WriteCharacterData(); }
    // An open character palette closes, unless the tutorial runs.
    void OnBackgroundTapped() override;

    void SetCharacterPalette(ISystemTab* tab, CharacterPalette* characterPalette);
    // Stores the records of the room's people and of those on the palette's page, and where each stands.
    void SaveCharacterData();
    // Writes the records and the rooms' tabs ("CharacterPalette.json", "SystemTabs.json").
    void WriteCharacterData();
    void ToggleCharacterPalette() override;
    void ToggleAnimationPalette() override;
    // Writes "SceneItems" into data: each item's node under its object name.
    void SaveSceneItems(engine::Json& data);

private:
    // The room's fixed items, authored in its scene.
    const std::vector<engine::Ref<IObject>>& SceneItems() const;
};

} // namespace wobo
