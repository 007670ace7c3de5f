#pragma once

#include "engine/base/Json.h"
#include "engine/base/Vector2.h"
#include "engine/base/Vector3.h"
#include "engine/object/AssetRef.h"
#include "engine/object/Ref.h"
#include "game/core/game/CharacterType.h"
#include "game/world/room/InteractiveSystem.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class RecyclableList;
class RectTransform;
class Transform;
} // namespace engine

namespace wobo {

class CharacterCreator;
class CharacterSlotCell;
class IMannequin;
class RecyclableCharacterSlotDataSource;

// The stored "slotTypeName" record: the creator types a new character was started in.
struct StringListDataSlot {
    std::vector<std::string> slotTypeNames;
};

// The character creator's scene: a grid of 50 slots of one character type, each a saved character on its
// mannequin or a plus sign. A tap opens the slot on the creator panel; a save or back brings the mannequin
// back into its slot. It registers no room objects and reads no room file.
class CharacterCreatorInteractiveSystem : public InteractiveSystem {
public:
    static constexpr int kTotalCharacterSlots = 50;
    static constexpr const char* kSlotPrefix = "SLOT_";
    static constexpr const char* kSlotTypeNameKey = "slotTypeName";

    // Set in the scene.
    engine::Ref<engine::RectTransform> canvasTransform;
    engine::Ref<engine::RectTransform> creatorPanel;
    engine::Ref<engine::RectTransform> buttonsPanel;
    engine::AssetRef slotPlusSprite;
    engine::Ref<CharacterCreator> characterCreator;
    engine::Ref<engine::RecyclableList> characterScrollRect;
    engine::Ref<engine::Transform> characterSlotCache;
    engine::Ref<engine::Transform> mannequinCache;

    float characterSlotScale = 0.8f;
    float characterDisplayScale = 1.8f;
    engine::Vector3 characterSlotPos{2.0f, -3.75f, -2.0f};
    engine::Vector3 characterDisplayPos{0.1f, 1.7f, -5.0f};
    // The height, in the display's own units above characterDisplayPos, that a figure on display has to itself:
    // a figure shorter than it is lifted to stand in its middle, so a pet or a baby clears the button bar.
    float characterDisplayHeight = 7.6f;
    int totalCharacterSlots = kTotalCharacterSlots;

    // Where the open figure stands on display (local to the display parent), at characterDisplayScale.
    engine::Vector3 DisplayPositionOf(const IMannequin& mannequin) const;

    // Run state.
    std::unique_ptr<RecyclableCharacterSlotDataSource> recyclableCharacterSlotDataSource;
    std::map<CharacterType, engine::Ref<IMannequin>> mannequinCacheDictionary;
    std::vector<engine::Ref<IMannequin>> mannequinsArray;
    engine::Ref<CharacterSlotCell> currOpenedCharacterSlot;
    bool isCreatorOpen = false;
    engine::Json characterStatesData = engine::Json::object();
    std::string CharacterTypeName;
    std::vector<std::string> CharacterSlotName;
    int petCharacter = 0;
    int adultCharacter = 0;
    engine::Vector2 cameraSize;
    engine::Vector3 cameraPosition;

    CharacterCreatorInteractiveSystem();
    ~CharacterCreatorInteractiveSystem() override;

    // The folder of the character type the creator last opened; empty until it has opened one in this run.
    static const std::string& CustomCharacterPath();
    static void SetCustomCharacterPath(std::string folder);
    static constexpr const char* CustomBodyWearPath = "BodyWear/";

    // --- the scene's operations ---------------------------------------------------------------
    void SetUp() override;
    engine::Routine OnSceneLoaded(ConfigNode configData) override;
    engine::Routine OnSceneUnload() override;
    void RegisterTouchCollider(engine::Collider2D* collider, IObject* object) override;
    void IUpdate() override {}
    void OnPaused(bool paused) override;
    bool OnBackButton() override;

    // --- called by the slot cells and the panel ------------------------------------------------
    void OnCharacterSlotSelected(CharacterSlotCell* slot);
    void ReverseTransition(IMannequin* mannequin);
    void SaveCharacterState(IMannequin* mannequin);
    IMannequin* GetNewMannequinFromCache();
    void ResetCharacterCache();
    IMannequin* ResetCustomCharacter(IMannequin* mannequin);

    // --- steps, public for the panel and tests --------------------------------------------------
    void SetCanvasWidth();
    void LoadVisitedSlot();
    void SaveVisitedSlot();
    IMannequin* PlaceCharacter(const std::string& path);
    IMannequin* GetNewCharacter();
    IMannequin* GetEmptyCustomCharacter(const std::string& path);
    void OnButtonClick(IMannequin* mannequin);
    void AddCharacterToCache(IMannequin* mannequin);
    int IsNewCharacterSlot() const;

    // The columns of a grid that many wide: the quotient rounded to the nearest, ties to even, at least 1.
    static int GridColumns(double width, double leftPadding, double rightPadding, double cellWidth, double spacingX);
    // The names of the files in a folder under the storage root, as listed; none when it is missing.
    static std::vector<std::string> ListFolder(const std::string& folder);

private:
    engine::Routine LoadPaletteData();
    engine::Routine PlaceSavedCharacters();
    void PetCharacterAchievement(int count);
    void AdultCharacterAchievement(int count);
    void FantasyFusionAchievement();
    void StoreInOpenSlot(IMannequin* mannequin);
    int OpenSlotIndex() const;
};

} // namespace wobo
