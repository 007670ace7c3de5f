#pragma once

#include "engine/object/Ref.h"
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
// expression palette; the room's fixed items keep their state under "SceneItems".
class GameSystemHandler : public ISystemHandler {
public:
    // Content keys of the templates the handler makes its palettes from.
    static constexpr const char* kMannequinPath = "Palettes/BodyWearMannequin.template.json";
    static constexpr const char* kCharacterPalettePath = "Palettes/CharacterPalette.template.json";
    static constexpr const char* kTutorialCharacterPalettePath = "Palettes/TutorialCharacterPalette.template.json";
    static constexpr const char* kAnimationPalettePath = "Palettes/AnimationPalette.template.json";

    engine::Ref<Mannequin> mannequin;
    std::vector<engine::Ref<PaletteObject>> paletteObjects;
    std::vector<engine::Ref<IObject>> sceneItems;
    engine::Ref<CharacterPalette> palette;
    engine::Ref<AnimationPalette> animationPalette;
    ISystemTab* Tab = nullptr;

    engine::Routine OnSceneLoaded(ConfigNode configData, std::shared_ptr<engine::Json> sceneData) override;
    engine::Routine OnSceneUnload(std::shared_ptr<engine::Json> data) override;
    engine::Vector3 UpdateCamera(engine::Vector3 cameraPosition) override;
    engine::Routine OnEnter(ISystemHandler* prev) override;
    engine::Routine OnExit(ISystemHandler* next) override;
    void InitIEntity(IEntity* entity) override;

    void SetCharacterPalette(ISystemTab* tab, CharacterPalette* characterPalette);
    // Stores the records of the room's people and of those on the palette's page, and where each stands.
    void SaveCharacterData();
    // Writes the records and the rooms' tabs ("CharacterPalette.json", "SystemTabs.json").
    void WriteCharacterData();
    void ToggleCharacterPalette();
    void ToggleAnimationPalette();
    // Writes "SceneItems" into data: each item's node under its object name.
    void SaveSceneItems(engine::Json& data);
};

} // namespace wobo
